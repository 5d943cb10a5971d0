#include "platform/render/Frustum.h"

namespace gp {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // A point is in view when -w <= x, y, z <= w in clip space: each bound is the sum or the
    // difference of the matrix's last row and one of the others.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& p : planes_)
        p /= glm::length(glm::vec3(p));
}

bool Frustum::MaySee(const Bounds& world) const {
    for (const glm::vec4& p : planes_) {
        const glm::vec3 normal(p);
        // How far the box reaches towards the plane's inside from its centre.
        const float reach = glm::dot(glm::abs(normal), world.extents);
        if (glm::dot(normal, world.centre) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace gp
