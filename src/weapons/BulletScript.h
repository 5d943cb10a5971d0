#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

struct Collision;
class GameObject;
class HeavyGuns;
class Image;
class Prefab;
class UIManager;

// The player's bullet: on its first contact it reacts by the tag it touched (soldiers' heads
// and bodies, vehicles, surfaces, supply crates, practice targets) and leaves play; it passes
// through the player's own colliders. Untouched, it leaves when its lifetime runs out.
class BulletScript : public Component {
  public:
    float destroyAfter = 3.0f;
    std::vector<Prefab*> bloodImpactPrefabs;  // 0 a body hit, 1 a head hit
    std::vector<Prefab*> metalImpactPrefabs;  // 0 on plain metal, any at random on vehicles
    std::vector<Prefab*> dirtImpactPrefabs;
    std::vector<Prefab*> concreteImpactPrefabs;
    Prefab* metalSound = nullptr;
    Prefab* particle_ = nullptr;  // the crate pick-up effect, created anew
    int bulletDamage = 0;
    HeavyGuns* heavyGuns = nullptr;
    UIManager* uiManager = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void OnCollisionEnter(const Collision& collision) override;

    Routine _DestroyAfter(PoolLife life);

  private:
    void PlaceImpact(Prefab* effect, const Collision& collision) const;
    void HeadShot(GameObject* head, const Collision& collision);
    void RefillFromCrate(GameObject* crate, bool missiles);
    void ReturnToPool() const;

    PoolLife life_;
};

}  // namespace gp
