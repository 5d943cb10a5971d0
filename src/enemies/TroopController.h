#pragma once

#include "platform/core/Component.h"

namespace gp {

class Prefab;
class Routine;

// A troop group: from the moment it is taken from the pool it releases its riflemen and then
// its rocket soldiers where it stands, one a second.
class TroopController : public Component {
  public:
    Prefab* soldiersGun = nullptr;
    int soldiersGunNumber = 0;
    Prefab* soldiersRockets = nullptr;
    int soldiersRocketNumber = 0;

    void describe(Fields& f) {
        f("soldiersGun", soldiersGun);
        f("soldiersGunNumber", soldiersGunNumber);
        f("soldiersRockets", soldiersRockets);
        f("soldiersRocketNumber", soldiersRocketNumber);
    }
    void Validate(Problems& problems) const override;
    void OnSpawned() override;

  private:
    Routine _ReleaseTroops();
    Routine _ReleaseGroup(Prefab* soldier, int count);
};

}  // namespace gp
