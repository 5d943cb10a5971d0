#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace gp {

class Rigidbody;
class Fields;

// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody on its
// object or an ancestor; without one it is static. Enabling and disabling takes it in and
// out of the physics world.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    glm::vec3 center{0.0f};  // offset of the shape in the object's local space

    void OnEnable() override;
    void OnDisable() override;

    Rigidbody* attachedRigidbody() const;
    // The collider's surface as world-space triangles (navigation mesh building).
    virtual void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

  protected:
    void describe(Fields& f);
    // The shape at the object's current scale, centre excluded.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) = 0;
    // Local bounds of the shape (centre included), for the default triangles.
    virtual std::pair<glm::vec3, glm::vec3> LocalBounds() const = 0;
    // A shape that cannot be built (a mesh with no triangles) leaves the world out.
    virtual bool HasShape() const { return true; }

  private:
    friend class PhysicsSystem;
    btCollisionShape* Shape();
    // A shape can be built and the object is not scaled flat (a hidden head is not hit).
    bool Usable() const;
    bool ScaleChanged() const;
    // Its body's shape must be made again: the collider became usable or unusable, or grew.
    bool ShapeOutOfDate() const { return Usable() != inShape_ || (inShape_ && ScaleChanged()); }
    bool Ignores(const Collider* other) const;

    std::unique_ptr<btCollisionShape> shape_;
    glm::vec3 shapeScale_{0.0f};
    std::unique_ptr<btCollisionObject> static_;  // when the collider has no body
    Rigidbody* attached_ = nullptr;
    std::uint64_t poseVersion_ = 0;
    bool registered_ = false;
    bool inShape_ = false;         // its shape is in the world now
    Collider* const self_ = this;  // lets a static collider be seen as a list of one
    // The colliders it does not touch (IgnoreCollision); each is in the other's list too, and
    // a collider that goes takes itself out of its partners' lists.
    std::vector<Collider*> ignoring_;
};

}  // namespace gp
