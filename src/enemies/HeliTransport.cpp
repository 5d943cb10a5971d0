#include "enemies/HeliTransport.h"

#include "enemies/TroopRelease.h"
#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"

namespace gp {

void HeliTransport::Validate(Problems& problems) const {
    TroopRelease::CheckCarrier(soldier, "soldier", soldiersSpawn, "soldiersSpawn", problems);
}

// Bound to the helicopter: shot down while unloading, it sets down no more soldiers.
void HeliTransport::DeployTroops() {
    Scheduler::Run(_DeployTroops(), this).CancelWith(gameObject());
}

void HeliTransport::Despawn() {
    ObjectPool::Despawn(gameObject());
}

Routine HeliTransport::_DeployTroops() {
    for (int i = 0; i <= totalSoldiers; ++i) {
        TroopRelease::Release(soldier, soldiersSpawn->position(), *gameObject());
        co_await Wait(1.0f);
    }
}

}  // namespace gp
