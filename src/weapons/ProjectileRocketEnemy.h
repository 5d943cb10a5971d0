#pragma once

#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

class Prefab;
struct Collision;

// An enemy vehicle's rocket: hurts the player, or bursts on dirt or concrete (one explosion
// a frame however many ground contacts it reports); it lives 4 seconds.
class ProjectileRocketEnemy : public Component {
  public:
    int damage = 0;
    Prefab* explosionPrefab = nullptr;
    bool hasCollide = false;  // the ground explosion of this frame is placed

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    Routine _DestroyAfter();

  private:
    PoolLife life_;
};

}  // namespace gp
