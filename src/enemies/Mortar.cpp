/*
 * Throws shells on a ballistic arc at a scattered point around the player. Each throw finds the
 * player afresh, solves for the launch velocity at the fixed elevation, and only then takes a
 * shell from the pool, so a throw without a solution uses none up. Awake must have run first,
 * since the launch position is read through the transform stored there. Continuous fire is a
 * routine that repeats the single throw.
 */
#include "enemies/Mortar.h"

#include "common/Ballistics.h"
#include "common/Vocabulary.h"
#include "enemies/APC.h"
#include "enemies/AimedShot.h"
#include "enemies/DamageSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"

namespace gp {

void Mortar::Validate(Problems& problems) const {
    AimedShot::CheckProjectile(problems, "Projectile", Projectile);
    // Written as a negated range so that NaN, which fails every comparison, is reported too.
    if (!(firingAngle > 0.0f && firingAngle < 90.0f))
        problems.Error("firingAngle", "expected an elevation between 0 and 90 degrees, both excluded");
    if (aimErrorX < 0) problems.Error("aimErrorX", "must be 0 or more units");
    if (aimErrorZ < 0) problems.Error("aimErrorZ", "must be 0 or more units");
}

void Mortar::Awake() {
    myTransform = transform();
}

void Mortar::ActivateCarve() {
    APC::Park(navAgent, navObstacle);
}

void Mortar::FireCannonAtPoint() {
    GameObject* player = GameObject::FindWithTag(Tags::Player);
    if (!player) return;
    const int errorX = Random::Range(-aimErrorX, aimErrorX);
    const int errorZ = Random::Range(-aimErrorZ, aimErrorZ);
    const glm::vec3 aim = player->transform()->position() + glm::vec3(errorX, 0, errorZ);
    const glm::vec3 from = myTransform->position();
    // The elevation is fixed, so the speed is what gets solved. At 45 degrees, a point 10 units
    // away and 12 up lies above the launch line and no speed reaches it.
    const std::optional<glm::vec3> velocity =
        Ballistics::LaunchVelocity(from, aim, firingAngle, glm::length(Physics::gravity()));
    if (!velocity) {
        Debug::LogOnce("Mortar no solution " + gameObject()->name(),
                       gameObject()->name() + ": no mortar throw at " + std::to_string(firingAngle) +
                           " degrees reaches the post from here; holding fire");
        return;
    }
    GameObject* shell = ObjectPool::Spawn(Projectile, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!shell) return;
    DamageSource::Mark(*shell, *gameObject());
    if (auto* body = shell->GetComponent<Rigidbody>()) body->SetVelocity(*velocity);
}

// Bound to the unit's root: it ends when the unit goes back to the pool.
void Mortar::ShootMortarContinuous() {
    Scheduler::Run(_ShootContinuous(), this).CancelWith(transform()->root()->gameObject());
}

// The first shell goes at once and the next after the wait. A throw that is held back does not end
// the loop; only cancelling the routine does.
Routine Mortar::_ShootContinuous() {
    for (;;) {
        FireCannonAtPoint();
        co_await Wait(kSecondsBetweenShells);
    }
}

}  // namespace gp
