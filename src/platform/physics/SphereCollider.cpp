/*
 * Gives a collider the form of a ball: checks its radius, builds the Bullet shape at scale and
 * reports the unscaled box round it.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/data/Fields.h"

namespace gp {

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f("radius", radius);
}

void SphereCollider::Validate(Problems& problems) const {
    // Written as a negated test so that NaN fails too.
    if (!(radius > 0.0f)) problems.Error("radius", "expected a radius above 0");
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) {
    // A sphere stays round, so the largest axis counts: radius 0.5 at scale (1, 2, 3) gives 1.5.
    return std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
}

std::pair<glm::vec3, glm::vec3> SphereCollider::LocalBounds() const {
    return {center - glm::vec3(radius), center + glm::vec3(radius)};
}

}  // namespace gp
