#pragma once

#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

class Prefab;
struct Collision;

// A soldier's rocket: explodes on the player (hurting it) or on dirt; it lives `destroyTime` seconds.
class SoldierRockProjectile : public Component {
  public:
    float damageAmount = 25.0f;
    Prefab* explosion = nullptr;
    Prefab* groundExplosion = nullptr;
    int destroyTime = 10;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void OnCollisionEnter(const Collision& collision) override;

    Routine _DestroyAfter();

  private:
    PoolLife life_;
};

}  // namespace gp
