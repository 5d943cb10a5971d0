#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace gp::Ballistics {

// The launch velocity that carries a shell from `from` to `to` when it leaves at
// `elevationDegrees` above the horizontal, under gravity of strength `gravity`. Nothing when
// no throw at that elevation reaches the point: an elevation outside (0, 90), a point straight
// above or below, or one above the line of the throw.
std::optional<glm::vec3> LaunchVelocity(const glm::vec3& from, const glm::vec3& to, float elevationDegrees,
                                        float gravity);

}  // namespace gp::Ballistics
