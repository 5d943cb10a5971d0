#include "enemies/TurretWeapon.h"

#include <cmath>

#include "enemies/AircraftAim.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace gp {

void TurretWeapon::Validate(Problems& problems) const {
    AimedShot::CheckProjectile(problems, "bulletPrefab", bulletPrefab);
    if (!bulletSpawnPoint) problems.Error("bulletSpawnPoint", "expected the muzzle point (\"@/...\")");
    if (fireRate <= 0) problems.Error("fireRate", "must be above 0 shots per second");
    if (speed < 0) problems.Error("speed", "must be 0 or more radians per second");
}

// Found once and kept across pool lives: the post does not move.
void TurretWeapon::Start() {
    target = AircraftAim::FindPlayer();
}

void TurretWeapon::Update() {
    if (!target) return;
    const glm::vec3 own = transform()->position();
    distance = glm::distance(own, target->position());
    const glm::vec3 aim = target->position() + glm::vec3(0.0f, kAimLift, 0.0f) - own;
    transform()->SetRotation(
        Math::LookRotation(TurnToward(transform()->forward(), aim, speed * Time::deltaTime)));
    if (distance <= attackDistance && AimedShot::TakeDue(nextTimeToFire, fireRate)) Fire();
}

void TurretWeapon::Shoot(AimedShot::Source source) {
    AimedShot::Fire(bulletPrefab, *bulletSpawnPoint, transform()->position(), target->position(), bulletForce,
                    spreadFactor, source);
}

glm::vec3 TurretWeapon::TurnToward(const glm::vec3& forward, const glm::vec3& wanted, float maxRadians) {
    const float length = glm::length(forward);
    if (length < 1e-6f || glm::length(wanted) < 1e-6f) return forward;
    const glm::vec3 from = forward / length;
    const glm::vec3 to = glm::normalize(wanted);
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians) return to * length;
    glm::vec3 axis = glm::cross(from, to);
    // Facing straight away: any axis across the forward will do; the turret turns about up.
    if (glm::length(axis) < 1e-6f) axis = glm::abs(from.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from * length;
}

}  // namespace gp
