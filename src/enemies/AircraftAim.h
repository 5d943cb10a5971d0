#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gp {

class Transform;

// What the attack aircraft share besides the shot itself.
namespace AircraftAim {

// The gun post's transform, or null when the scene has none.
Transform* FindPlayer();
// Turns `part` a step toward `wanted`: a spherical interpolation with factor 2 × frame time.
void TurnToward(Transform& part, const glm::quat& wanted);
// The same toward looking from `from` at `target`.
void TurnToward(Transform& part, const glm::vec3& from, const glm::vec3& target);

}  // namespace AircraftAim
}  // namespace gp
