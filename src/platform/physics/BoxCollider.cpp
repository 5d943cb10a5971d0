/*
 * Describes a box by its full edge lengths and turns it into a Bullet shape or local bounds.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/data/Fields.h"

namespace gp {

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f("size", size);
}

void BoxCollider::Validate(Problems& problems) const {
    // Written as a negated test so that NaN sizes are rejected too.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
        problems.Error("size", "expected three sizes above 0");
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) {
    // Bullet takes half extents: size 2 at scale 3 gives 3.
    const glm::vec3 half = size * scale * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

std::pair<glm::vec3, glm::vec3> BoxCollider::LocalBounds() const {
    return {center - size * 0.5f, center + size * 0.5f};
}

}  // namespace gp
