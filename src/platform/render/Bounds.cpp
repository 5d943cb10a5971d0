#include "platform/render/Bounds.h"

namespace gp {

Bounds Bounds::Enclosing(const std::vector<glm::vec3>& points) {
    if (points.empty()) return {};
    glm::vec3 low = points.front(), high = points.front();
    for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

Bounds Bounds::Transformed(const glm::mat4& transform) const {
    // Each world axis reaches as far as the box's three turned and scaled half-sizes add up to.
    const glm::mat3 m(transform);
    return {glm::vec3(transform * glm::vec4(centre, 1.0f)),
            glm::abs(m[0]) * extents.x + glm::abs(m[1]) * extents.y + glm::abs(m[2]) * extents.z};
}

}  // namespace gp
