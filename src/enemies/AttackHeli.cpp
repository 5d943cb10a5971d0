/*
 * Waits after the attack order, then turns the gun toward the player and fires each time a shot is
 * due until the attack time runs out.
 */
#include "enemies/AttackHeli.h"

#include "enemies/AircraftAim.h"
#include "enemies/UnitExit.h"
#include "platform/core/GameObject.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

// The wait is the unit's own: it ends with the unit's life.
void AttackHeli::Attacking() {
    StartRoutine(_BeginAttack());
}

Routine AttackHeli::_BeginAttack() {
    co_await Wait(kSecondsBeforeFiring);
    BeginAttack();
}

void AttackHeli::Update() {
    if (!attacking || !player) return;
    // This turns only the gun part; the shot's direction is computed from positions, so firing
    // does not wait for the gun to come round.
    if (heliGun) AircraftAim::TurnToward(*heliGun, transform()->position(), player->position());
    AttackFrame(false);
}

void AttackHeli::Despawn() {
    UnitExit::HidePath(GetComponent<SplinePathMover>());
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
