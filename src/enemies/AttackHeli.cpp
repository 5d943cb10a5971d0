#include "enemies/AttackHeli.h"

#include "common/Vocabulary.h"
#include "enemies/AimedShot.h"
#include "enemies/AircraftAim.h"
#include "enemies/UnitExit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

void AttackHeli::Validate(Problems& problems) const {
    AimedShot::CheckProjectile(problems, "bulletPrefab", bulletPrefab);
    if (!bulletSpawnPoint) problems.Error("bulletSpawnPoint", "expected the muzzle point (\"@/...\")");
    if (fireRate <= 0) problems.Error("fireRate", "must be above 0 shots per second");
}

// Each life starts idle: a helicopter shot down in the middle of an attack must not resume it.
void AttackHeli::OnSpawned() {
    player = AircraftAim::FindPlayer();
    attacking = false;
    currentTime = 0.0f;
    nextTimeToFire = 0.0f;
}

void AttackHeli::Attacking() {
    StartRoutine(_BeginAttack());
}

Routine AttackHeli::_BeginAttack() {
    co_await Wait(5.0f);
    if (!attacking) currentTime = 0.0f;
    attacking = true;
}

void AttackHeli::Update() {
    if (!attacking || !player) return;
    // The frame that ends the attack still turns and fires once more.
    if (currentTime >= totalAttackTime) {
        attacking = false;
        currentTime = 0.0f;
    }
    currentTime += Time::deltaTime;
    const glm::vec3 target = player->position();
    if (heliGun) AircraftAim::TurnToward(*heliGun, transform()->position(), target);
    if (AimedShot::TakeDue(nextTimeToFire, fireRate))
        AimedShot::Fire(bulletPrefab, *bulletSpawnPoint, transform()->position(), target, bulletForce,
                        spreadFactor);
}

void AttackHeli::Despawn() {
    UnitExit::HidePath(GetComponent<SplinePathMover>());
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
