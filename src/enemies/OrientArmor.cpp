/*
 * Probes the ground each frame and swings the body's up axis part of the way toward the last
 * normal found. When the ray misses, the earlier normal stays in force.
 */
#include "enemies/OrientArmor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace gp {

namespace {
// Spherical interpolation between two unit directions.
glm::vec3 SlerpDirection(const glm::vec3& from, const glm::vec3& to, float t) {
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
    // Nearly equal directions have a cross product close to zero, which cannot be normalised into
    // an axis.
    if (angle < 1e-5f) return to;
    return glm::normalize(glm::angleAxis(angle * t, glm::normalize(glm::cross(from, to))) * from);
}
}  // namespace

void OrientArmor::Validate(Problems& problems) const {
    if (!thisTransform) problems.Error("thisTransform", "expected the transform to tilt (\"@/...\")");
}

void OrientArmor::Update() {
    if (!thisTransform) return;
    RaycastHit hit;
    if (Physics::Raycast(thisTransform->position() + glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), hit))
        destUp = hit.normal;
    if (glm::length(destUp) < 1e-6f) return;
    const glm::vec3 up = thisTransform->up();
    // The step is a share of the remaining angle: speed 5 over 0.02 s closes a tenth of it, so the
    // tilt eases in. The cap at 1 stops a long frame from overshooting.
    const glm::vec3 newUp =
        SlerpDirection(up, glm::normalize(destUp), std::min(1.0f, angleSpeed * Time::deltaTime));
    // Tilting the up axis only: the heading stays the agent's.
    thisTransform->SetRotation(Math::FromToRotation(up, newUp) * thisTransform->rotation());
}

}  // namespace gp
