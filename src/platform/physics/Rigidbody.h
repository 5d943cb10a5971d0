#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace gp {

class Collider;
class Fields;
class PhysicsSystem;

// How a force is applied: Force over the coming step (mass counts), Impulse at once (mass
// counts), VelocityChange at once (mass ignored).
enum class ForceMode { Force, Impulse, VelocityChange };

// A rigid body made of the colliders on its object and on descendants without a body of
// their own. Kinematic bodies follow their transform; dynamic ones write their pose back
// after each physics step. Angles are degrees.
class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool gravity);
    // Off: the body takes part in no contact (queries still find its colliders).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    // On: the body tests its path each step, so it cannot pass through thin things at speed.
    // While nothing lies ahead it flies outside the physics world: queries do not find it then.
    bool continuousCollision() const { return continuousCollision_; }
    void SetContinuousCollision(bool continuous);
    float drag() const { return drag_; }
    float angularDrag() const { return angularDrag_; }
    // How much its surface resists sliding: a contact takes the product of both sides', and
    // a static collider's is Bullet's 0.5.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Resistance to rolling, a length (m): on a surface of friction f, the body's weight acts
    // against its rolling f times this far from its contact. A ball with none rolls on level
    // ground for ever.
    float rollingFriction() const { return rollingFriction_; }
    void SetRollingFriction(float friction);
    // Seconds a body must be nearly still before it sleeps, costing the step nothing until
    // something wakes it.
    float sleepDelay() const { return sleepDelay_; }
    void SetSleepDelay(float seconds);
    bool IsSleeping() const;
    void SetDrag(float drag);
    void SetAngularDrag(float drag);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Degrees per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& degreesPerSecond);
    glm::vec3 position() const;
    glm::quat rotation() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // At a world point: off the centre of mass it also spins the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Pushes away from `centre`, fading linearly to nothing at `radius` (no fading when the
    // radius is 0). The centre is taken `upwardsModifier` lower, which lifts the push.
    void AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void MoveRotation(const glm::quat& rotation);

  private:
    friend class PhysicsSystem;
    PhysicsSystem& system() const;
    // The Bullet body once it is in the world (pending changes applied first).
    btRigidBody* Live() const;
    void ApplyImpulse(const glm::vec3& impulse, const glm::vec3* worldPoint);

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    bool continuousCollision_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float friction_ = 0.5f;  // Bullet's own
    float rollingFriction_ = 0.0f;
    float sleepDelay_ = 2.0f;  // Bullet's own

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> colliders_;  // the usable ones first, in compound child order
    std::size_t parts_ = 0;             // how many of them make the shape
    std::uint64_t poseVersion_ = 0;
    bool inWorld_ = false;     // among the physics system's bodies
    bool flying_ = false;      // a fast body in free flight, outside Bullet's world for now
    bool inContact_ = false;   // touched something in the last step
    bool freshStart_ = false;  // next entry into the world starts at rest
    glm::vec3 keptVelocity_{0.0f};
    glm::vec3 keptAngular_{0.0f};
    glm::vec3 preStepVelocity_{0.0f};
    float sweepRadius_ = 0.0f;  // half the smallest extent: how far a fast body may move unchecked
    // A kinematic limb, carried by its parent, with its colliders on its own object, and held
    // by no joint, takes its transform's pose only when something may reach it.
    bool ownShape_ = false;  // every collider on its own object
    bool lazy_ = false;
    float reach_ = 0.0f;           // how far its shape reaches from its origin
    std::uint64_t seenStamp_ = 0;  // its transform's change stamp at the last step
    std::uint64_t posedStep_ = 0, firstMoveStep_ = 0, lastMoveStep_ = 0;
};

}  // namespace gp
