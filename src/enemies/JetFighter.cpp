#include "enemies/JetFighter.h"

#include "enemies/AimedShot.h"
#include "enemies/AircraftAim.h"
#include "enemies/UnitExit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void JetFighter::Validate(Problems& problems) const {
    AimedShot::CheckProjectile(problems, "bulletPrefab", bulletPrefab);
    if (!bulletSpawnPoint) problems.Error("bulletSpawnPoint", "expected the muzzle point (\"@/...\")");
    if (fireRate <= 0) problems.Error("fireRate", "must be above 0 shots per second");
}

// Each life starts idle: a jet shot down in the middle of a burst must not resume it.
void JetFighter::OnSpawned() {
    player = AircraftAim::FindPlayer();
    initRot = Math::Euler(rotVector);
    attacking = false;
    rotating = false;
    currentTime = 0.0f;
    nextTimeToFire = 0.0f;
}

// A new burst starts its timer afresh: the frame that ended the last one left it running.
void JetFighter::Attacking() {
    if (!attacking) currentTime = 0.0f;
    attacking = true;
}

void JetFighter::Rotating() {
    rotating = true;
}

void JetFighter::Update() {
    if (rotating && jetObject) AircraftAim::TurnToward(*jetObject, initRot);
    if (!attacking || !player) return;
    // The frame that ends the burst fires one last shot.
    if (currentTime >= totalAttackTime) {
        attacking = false;
        nextTimeToFire = 0.0f;
        currentTime = 0.0f;
    }
    currentTime += Time::deltaTime;
    if (AimedShot::TakeDue(nextTimeToFire, fireRate))
        AimedShot::Fire(bulletPrefab, *bulletSpawnPoint, transform()->position(), player->position(),
                        bulletForce, spreadFactor);
}

void JetFighter::Despawn() {
    UnitExit::HidePath(GetComponent<SplinePathMover>());
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
