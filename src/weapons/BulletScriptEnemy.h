#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

class Prefab;
struct Collision;

// An enemy's bullet: hurts the player, or leaves an impact effect picked from the list of
// the surface it struck, or knocks down a practice target; it lives 3 seconds.
class BulletScriptEnemy : public Component {
  public:
    int bulletDamage = 0;
    std::vector<Prefab*> bloodImpactPrefabs;
    std::vector<Prefab*> metalImpactPrefabs;
    std::vector<Prefab*> dirtImpactPrefabs;
    std::vector<Prefab*> concreteImpactPrefabs;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void OnCollisionEnter(const Collision& collision) override;

    Routine _DestroyAfter();

  private:
    void PlaceImpact(const std::vector<Prefab*>& effects, const Collision& collision);
    PoolLife life_;
};

}  // namespace gp
