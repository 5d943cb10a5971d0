#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gp {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point where two colliders touch, seen from the object that receives the contact:
// the point lies on the other collider and the normal points out of it, towards this one.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float separation = 0.0f;  // negative while the colliders overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter hands to the components of each object of a new touching pair.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the body the other collider belongs to, if any
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    // The object of the other rigid body, or the other collider's own object when it has none.
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace gp
