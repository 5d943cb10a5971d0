/*
 * Times an object's life from its spawn hook.
 */
#include "platform/pool/DespawnAfter.h"

#include "platform/pool/PoolLife.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

void DespawnAfter::OnSpawned() {
    StartRoutine(_Despawn());
}

Routine DespawnAfter::_Despawn() {
    // Taken before the wait: a later life has another spawn count.
    const PoolLife life = PoolLife::Of(gameObject());
    co_await Wait(seconds);
    life.End();
}

}  // namespace gp
