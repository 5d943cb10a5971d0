#include "common/Ballistics.h"

#include <cmath>

namespace gp::Ballistics {

std::optional<glm::vec3> LaunchVelocity(const glm::vec3& from, const glm::vec3& to, float elevationDegrees,
                                        float gravity) {
    if (!(elevationDegrees > 0.0f && elevationDegrees < 90.0f) || !(gravity > 0.0f)) return std::nullopt;
    const glm::vec3 across(to.x - from.x, 0.0f, to.z - from.z);
    const float distance = glm::length(across);
    if (!(distance > 1e-4f)) return std::nullopt;
    const float angle = glm::radians(elevationDegrees);
    const float tanA = std::tan(angle);
    const float cosA = std::cos(angle);
    // The exact throw: rise = d tan a - g d^2 / (2 v^2 cos^2 a), solved for v. The point must lie
    // below the straight line of the throw, or no speed gets there.
    const float drop = distance * tanA - (to.y - from.y);
    if (!(drop > 1e-4f)) return std::nullopt;
    const float speed = std::sqrt(gravity * distance * distance / (2.0f * cosA * cosA * drop));
    const glm::vec3 direction = glm::normalize(glm::vec3(across.x, distance * tanA, across.z));
    return speed * direction;
}

}  // namespace gp::Ballistics
