/*
 * Describes a capsule by radius, full height and axis, and converts it to Bullet's form, which
 * counts height between the cap centres.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/data/Fields.h"

namespace gp {

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
}

void CapsuleCollider::Validate(Problems& problems) const {
    if (!(radius > 0.0f)) problems.Error("radius", "expected a radius above 0");
    if (!(height > 0.0f)) problems.Error("height", "expected a height above 0");
    if (direction < 0 || direction > 2) problems.Error("direction", "expected 0 (X), 1 (Y) or 2 (Z)");
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) {
    // Clamped because Validate just reports a bad direction, and it is used as an index here.
    const int axis = std::clamp(direction, 0, 2);
    const float along = scale[axis];
    // A capsule's cross-section stays round, so the larger of the two sideways scales applies.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = radius * across;
    // Radius 0.5 and height 2 at scale 1 leave 1 between the centres; a capsule shorter than its
    // caps becomes a sphere.
    const float between = std::max(0.0f, height * along - 2.0f * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, between);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, between);
    return std::make_unique<btCapsuleShape>(r, between);
}

std::pair<glm::vec3, glm::vec3> CapsuleCollider::LocalBounds() const {
    glm::vec3 half(radius);
    half[std::clamp(direction, 0, 2)] = std::max(radius, height * 0.5f);
    return {center - half, center + half};
}

}  // namespace gp
