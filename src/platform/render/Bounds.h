#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gp {

// An axis-aligned box: where a mesh lies, in its own space or, moved, in the world's.
struct Bounds {
    glm::vec3 centre{0.0f};
    glm::vec3 extents{0.0f};  // half the size along each axis

    // The smallest box round `points` (an empty box at the origin for none).
    static Bounds Enclosing(const std::vector<glm::vec3>& points);
    // The box round this one once `transform` has moved, turned and scaled it.
    Bounds Transformed(const glm::mat4& transform) const;
};

}  // namespace gp
