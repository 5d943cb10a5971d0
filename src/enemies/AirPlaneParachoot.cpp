/*
 * Releases a set number of soldiers one by one from a drop point, and returns the plane to the
 * pool when told to leave.
 */
#include "enemies/AirPlaneParachoot.h"

#include "enemies/TroopRelease.h"
#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"

namespace gp {

void AirPlaneParachoot::Validate(Problems& problems) const {
    TroopRelease::CheckCarrier(parashooter, "parashooter", spawnPosition, "spawnPosition", problems);
}

// Bound to the plane: shot down during the drop, it drops no more.
void AirPlaneParachoot::CallParaCR() {
    Scheduler::Run(_DropParatroopers(), this).CancelWith(gameObject());
}

void AirPlaneParachoot::Despawn() {
    ObjectPool::Despawn(gameObject());
}

Routine AirPlaneParachoot::_DropParatroopers() {
    for (int i = 0; i < totalTroopNumbers; ++i) {
        // The position is read anew for each soldier, so the drops follow the moving plane.
        TroopRelease::Release(parashooter, spawnPosition->position(), *gameObject());
        // The first soldier leaves at once; six need five waits, 2 seconds from first to last.
        co_await Wait(0.4f);
    }
}

}  // namespace gp
