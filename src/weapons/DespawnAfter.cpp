/*
 * Starts a wait at each spawn and returns the object to the pool when it runs out; Validate
 * demands a wait above 0.
 */
#include "weapons/DespawnAfter.h"

#include "platform/pool/ObjectPool.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

void DespawnAfter::Validate(Problems& problems) const {
    if (seconds <= 0.0f) problems.Error("seconds", "must be above 0");
}

void DespawnAfter::OnSpawned() {
    StartRoutine(_Despawn());
}

Routine DespawnAfter::_Despawn() {
    co_await Wait(seconds);
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
