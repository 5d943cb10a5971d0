#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

class Collider;
struct Collision;
class GameObject;
class Prefab;

// The player's rocket: explodes on hard surfaces, hits vehicles hard (with bonuses for
// aircraft), tears away a soldier it hits, and on the ground sets off a blast of the bought
// radius that pays bonuses for the units it catches.
class ProjectileRocket : public Component {
  public:
    Prefab* explosionPrefab = nullptr;
    Prefab* boneExplosion = nullptr;
    float radius = 25.0f;
    glm::vec3 explosionPoint{0.0f};
    int speed = 0;

    // Soldiers, vehicles and aircraft: the only layers a ground blast reaches.
    static constexpr std::uint32_t kBlastLayers = (1u << 21) | (1u << 23) | (1u << 31);
    static constexpr float kHeavyHit = 1000.0f;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void OnCollisionEnter(const Collision& collision) override;

    Routine _DestroySelf(PoolLife life);

  private:
    void PlaceExplosion(const Collision& collision);
    void DirectHitOnAircraft(GameObject* aircraft);
    void GroundBlast(const Collision& collision);
    static void Bonus(int amount, const char* achievement);

    PoolLife life_;
    std::vector<Collider*> caught_;  // reused, so that a blast allocates nothing
};

}  // namespace gp
