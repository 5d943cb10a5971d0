/*
 * Runs the helicopter's attack from two flags that its actions set and Update reads each frame.
 * While attacking, it turns the model to the player, winds down the countdown and then fires
 * salvos at the set rate; afterwards it turns the model to the retreat point. Spawning resets the
 * flags and the countdown, and without a player Update does nothing.
 */
#include "enemies/ScoutHeli.h"

#include "enemies/AimedShot.h"
#include "enemies/AircraftAim.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void ScoutHeli::Validate(Problems& problems) const {
    AimedShot::CheckProjectile(problems, "rocket", rocket);
    // Salvo indexes the first two entries directly, so fewer cannot be accepted; extra entries are
    // checked for null but not fired from.
    if (rocketSpawnPoint.size() < 2)
        problems.Error("rocketSpawnPoint",
                       "expected the two launch points, found " + std::to_string(rocketSpawnPoint.size()));
    for (std::size_t i = 0; i < rocketSpawnPoint.size(); ++i)
        if (!rocketSpawnPoint[i])
            problems.Error("rocketSpawnPoint/" + std::to_string(i), "expected a launch point (\"@/...\")");
    if (fireRate <= 0) problems.Error("fireRate", "must be above 0 salvos per second");
}

// Each life starts idle, with its countdown wound up again.
void ScoutHeli::OnSpawned() {
    player = AircraftAim::FindPlayer();
    currentTime2 = startingTime2;
    attacking = false;
    endAttacking = false;
}

void ScoutHeli::Attacking() {
    attacking = true;
}

// Update tests attacking first, so it must be cleared here for the turn back to begin.
void ScoutHeli::EndAttacking() {
    attacking = false;
    endAttacking = true;
}

void ScoutHeli::Update() {
    if (!player) return;
    if (attacking) {
        if (heliObject) AircraftAim::TurnToward(*heliObject, transform()->position(), player->position());
        currentTime2 -= Time::deltaTime;
        // The countdown is tested first, so TakeDue is not called until it has run out. With 2
        // seconds and 0.02 s frames that takes about 100 frames, during which the model already
        // turns. Attacking does not rewind it, so a second attack in the same life skips the wait.
        if (currentTime2 <= 0.0f && AimedShot::TakeDue(nextTimeToFire, fireRate)) Salvo();
    } else if (endAttacking && heliObject && rotBackTransform) {
        AircraftAim::TurnToward(*heliObject, transform()->position(), rotBackTransform->position());
    }
}

void ScoutHeli::Salvo() {
    // Both rockets get the helicopter's own position and the player's for their aim; only the
    // launch point differs.
    for (int i = 0; i < 2; ++i)
        AimedShot::Fire(rocket, *rocketSpawnPoint[static_cast<std::size_t>(i)], transform()->position(),
                        player->position(), kRocketForce, spreadFactor);
}

void ScoutHeli::Despawn() {
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
