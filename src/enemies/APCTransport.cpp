#include "enemies/APCTransport.h"

#include "enemies/TroopRelease.h"
#include "enemies/UnitExit.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/paths/NavPathMover.h"
#include "platform/pool/PoolLife.h"
#include "platform/routines/Scheduler.h"

namespace gp {

void APCTransport::Validate(Problems& problems) const {
    TroopRelease::CheckCarrier(soldier, "soldier", soldiersSpawn, "soldiersSpawn", problems);
}

void APCTransport::OnSpawned() {
    navObstacle = GetComponentInParent<NavMeshObstacle>();
    navAgent = GetComponentInParent<NavMeshAgent>();
}

// Bound to the APC: destroyed while unloading, it unloads no more soldiers.
void APCTransport::DeployTroops() {
    Scheduler::Run(_DeployTroops(), this).CancelWith(gameObject());
}

void APCTransport::ActivateCarve() {
    if (navAgent) navAgent->SetEnabled(false);
    if (navObstacle) navObstacle->SetEnabled(true);
}

// Not bound to the object: the unit leaves even if it is switched off meanwhile.
void APCTransport::Despawn() {
    Scheduler::Run(_Leave(), this);
}

Routine APCTransport::_DeployTroops() {
    co_await Wait(2.0f);
    for (int i = 0; i < totalSoldiers; ++i) {
        TroopRelease::Release(soldier, soldiersSpawn->position(), *gameObject());
        co_await Wait(1.0f);
    }
}

// The unit's life when it reached its end: returned and lent again meanwhile, the later
// life is left alone.
Routine APCTransport::_Leave() {
    UnitExit::HidePath(GetComponentInParent<NavPathMover>());
    const PoolLife life = PoolLife::Of(UnitExit::Ancestor(gameObject(), 1));
    co_await Wait(12.0f);
    life.End();
}

}  // namespace gp
