#include "enemies/TroopController.h"

#include "enemies/TroopRelease.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Scheduler.h"

namespace gp {

void TroopController::Validate(Problems& problems) const {
    if (soldiersGunNumber > 0 && !soldiersGun)
        problems.Error("soldiersGun", "needs the template of the group's riflemen");
    if (soldiersRocketNumber > 0 && !soldiersRockets)
        problems.Error("soldiersRockets", "needs the template of the group's rocket soldiers");
}

// Not bound to the group: it releases every soldier even if it leaves the battle meanwhile.
void TroopController::OnSpawned() {
    Scheduler::Run(_ReleaseTroops(), this);
}

Routine TroopController::_ReleaseTroops() {
    co_await _ReleaseGroup(soldiersGun, soldiersGunNumber);
    co_await _ReleaseGroup(soldiersRockets, soldiersRocketNumber);
}

Routine TroopController::_ReleaseGroup(Prefab* soldier, int count) {
    for (int i = 0; i < count; ++i) {
        TroopRelease::Release(soldier, transform()->position(), *gameObject());
        co_await Wait(1.0f);
    }
}

}  // namespace gp
