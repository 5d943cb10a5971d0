/*
 * Connects a collider to the physics world and keeps the Bullet shape its subclass builds.
 * Enabling and disabling go through the PhysicsSystem, while Shape rebuilds the cached shape when
 * the object's scale differs. Scales are taken as absolute values, so mirroring an object does not
 * yield negative sizes.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

Collider::Collider() = default;
Collider::~Collider() {
    for (Collider* other : ignoring_)
        std::erase(other->ignoring_, this);
}

void Collider::describe(Fields& f) {
    f("center", center);
}

void Collider::OnEnable() {
    world().GetOrAddSystem<PhysicsSystem>().AddCollider(this);
}

void Collider::OnDisable() {
    world().GetOrAddSystem<PhysicsSystem>().RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (registered_) {
        // Sync runs before attached_ is read, so pending changes can be taken in first; an
        // unregistered collider searches its ancestors instead.
        world().GetOrAddSystem<PhysicsSystem>().Sync();
        return attached_;
    }
    return GetComponentInParent<Rigidbody>();
}

// The collider owns the result, and a rebuild destroys the previous shape, so pointers from
// earlier calls must not be used after a scale change.
btCollisionShape* Collider::Shape() {
    const glm::vec3 scale = glm::abs(transform()->lossyScale());
    if (!shape_ || scale != shapeScale_) {
        shape_ = BuildShape(scale);
        shapeScale_ = scale;
    }
    return shape_.get();
}

bool Collider::Usable() const {
    const glm::vec3 scale = glm::abs(transform()->lossyScale());
    return HasShape() && std::min({scale.x, scale.y, scale.z}) > 1e-4f;
}

bool Collider::Ignores(const Collider* other) const {
    return std::find(ignoring_.begin(), ignoring_.end(), other) != ignoring_.end();
}

bool Collider::ScaleChanged() const {
    const glm::vec3 now = glm::abs(transform()->lossyScale());
    // The tolerance is relative to the larger scale: at scale 100, differences up to about 0.01
    // are ignored.
    return glm::any(glm::greaterThan(glm::abs(now - shapeScale_), 1e-4f * glm::max(now, shapeScale_)));
}

void Collider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    const auto [lo, hi] = LocalBounds();
    const glm::mat4& m = transform()->localToWorldMatrix();
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: 5 is binary 101, giving high x, low y, high z. The face
        // table relies on this numbering.
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        vertices.push_back(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    // Two triangles per face, wound outwards.
    static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& tri : kFaces)
        for (int k : tri)
            indices.push_back(base + k);
}

}  // namespace gp
