/*
 * Runs the timed attack that the aircraft share. OnSpawned finds the player and clears the attack
 * state, and BeginAttack raises the flag. The derived class then calls AttackFrame each frame
 * until the elapsed time reaches the limit and the flag drops.
 */
#include "enemies/AircraftGun.h"

#include "enemies/AimedShot.h"
#include "enemies/AircraftAim.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace gp {

void AircraftGun::Validate(Problems& problems) const {
    AimedShot::CheckProjectile(problems, "bulletPrefab", bulletPrefab);
    if (!bulletSpawnPoint) problems.Error("bulletSpawnPoint", "expected the muzzle point (\"@/...\")");
    if (fireRate <= 0) problems.Error("fireRate", "must be above 0 shots per second");
}

void AircraftGun::OnSpawned() {
    player = AircraftAim::FindPlayer();
    attacking = false;
    currentTime = 0.0f;
    nextTimeToFire = 0.0f;
}

void AircraftGun::BeginAttack() {
    // A repeated call during an attack leaves the timer alone, so it does not prolong the attack.
    if (!attacking) currentTime = 0.0f;
    attacking = true;
}

// Dereferences player, so the caller must check it first, as AttackHeli::Update does.
void AircraftGun::AttackFrame(bool rearm) {
    if (currentTime >= totalAttackTime) {
        attacking = false;
        currentTime = 0.0f;
        if (rearm) nextTimeToFire = 0.0f;
    }
    currentTime += Time::deltaTime;
    if (AimedShot::TakeDue(nextTimeToFire, fireRate))
        AimedShot::Fire(bulletPrefab, *bulletSpawnPoint, transform()->position(), player->position(),
                        bulletForce, spreadFactor);
}

}  // namespace gp
