/*
 * Keeps one Bullet body per component, with settings in plain fields and motion in Bullet.
 * Enabling and disabling only report to the PhysicsSystem; later calls reach the body through
 * Live(), which first brings the physics world up to date and gives null while the body has not
 * entered it. A changed setting is stored first, then, where Bullet must know, set on the live
 * body or passed on through Reconfigure. Without a live body, reads fall back to zero motion or
 * the transform's pose, and forces and velocities are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsSystem.h"

namespace gp {

// The Bullet body exists from construction, with no motion state and no shape yet. The user
// pointer leads from a Bullet object back to this component.
Rigidbody::Rigidbody() {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(2);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::describe(Fields& f) {
    f("mass", mass_);
    f("isKinematic", isKinematic_);
    f("useGravity", useGravity_);
    f("detectCollisions", detectCollisions_);
    f("continuousCollision", continuousCollision_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("friction", friction_);
    f("rollingFriction", rollingFriction_);
    f("sleepDelay", sleepDelay_);
}

void Rigidbody::Validate(Problems& problems) const {
    // Written as a negated comparison so that NaN, which fails every ordering test, is reported
    // too.
    if (!(mass_ > 0.0f)) problems.Error("mass", "expected a mass above 0");
    if (drag_ < 0.0f) problems.Error("drag", "expected 0 or more");
    if (angularDrag_ < 0.0f) problems.Error("angularDrag", "expected 0 or more");
    if (!(friction_ >= 0.0f)) problems.Error("friction", "expected 0 or more");
    if (!(rollingFriction_ >= 0.0f)) problems.Error("rollingFriction", "expected 0 or more");
    if (!(sleepDelay_ > 0.0f)) problems.Error("sleepDelay", "expected a time above 0");
}

PhysicsSystem& Rigidbody::system() const {
    return world().GetOrAddSystem<PhysicsSystem>();
}

void Rigidbody::OnEnable() {
    system().AddBody(this);
}

void Rigidbody::OnDisable() {
    system().RemoveBody(this);
}

// Gives the body ready for use, or null. Sync must come before the inWorld_ test, because a body
// enabled a moment ago may still be waiting to enter. Pose then brings a lazily posed limb up to
// its transform, so even a const getter can do work in the physics system.
btRigidBody* Rigidbody::Live() const {
    if (!isActiveAndEnabled()) return nullptr;
    PhysicsSystem& physics = system();
    physics.Sync();
    if (!inWorld_) return nullptr;
    physics.Pose(body_.get());
    return body_.get();
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0.0f) || mass == mass_) return;
    // Stored before Live(), whose Sync may already put the body in and should find the new mass.
    mass_ = mass;
    if (Live()) system().Reconfigure(this, false);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // A body let go starts from rest: it had only the motion its transform was given.
    if (Live()) system().Reconfigure(this, true);
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (gravity == useGravity_) return;
    useGravity_ = gravity;
    if (btRigidBody* b = Live()) {
        // setFlags replaces the whole flag set, so a gravity of 0 also clears other flags. The
        // disabling flag stops Bullet's world from giving the body its own gravity again.
        b->setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(gravity ? ToBt(world().project().gravity) : btVector3(0, 0, 0));
        // Bullet does not move a sleeping body, so without this one at rest would ignore the
        // change.
        b->activate(true);
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    if (Live()) system().Reconfigure(this, false);
}

void Rigidbody::SetContinuousCollision(bool continuous) {
    if (continuous == continuousCollision_) return;
    continuousCollision_ = continuous;
    if (Live()) system().Reconfigure(this, false);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    // Bullet scales velocity by (1 - damping)^dt, so this damping yields exp(-drag * dt) whatever
    // the step length. A drag of 1 gives about 0.632, leaving some 37% of the speed after a
    // second. setDamping takes both values, so the angular one is passed again.
    if (btRigidBody* b = Live()) b->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (btRigidBody* b = Live()) b->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
}

void Rigidbody::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    if (btRigidBody* b = Live()) b->setFriction(friction_);
}

void Rigidbody::SetRollingFriction(float friction) {
    rollingFriction_ = std::max(0.0f, friction);
    if (btRigidBody* b = Live()) b->setRollingFriction(rollingFriction_);
}

void Rigidbody::SetSleepDelay(float seconds) {
    // Zero, negative and NaN delays leave the old value in place.
    if (seconds > 0.0f) sleepDelay_ = seconds;
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = Live();
    // A flying body is outside Bullet's world, so its activation state says nothing about rest.
    return b && !isKinematic_ && !flying_ && !b->isActive();
}

glm::vec3 Rigidbody::velocity() const {
    const btRigidBody* b = Live();
    return b ? FromBt(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    btRigidBody* b = Live();
    if (!b || isKinematic_) return;
    b->setLinearVelocity(ToBt(v));
    b->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = Live();
    // Bullet works in radians per second, this interface in degrees.
    return b ? FromBt(b->getAngularVelocity()) * Math::Rad2Deg : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& degreesPerSecond) {
    btRigidBody* b = Live();
    if (!b || isKinematic_) return;
    b->setAngularVelocity(ToBt(degreesPerSecond * Math::Deg2Rad));
    b->activate(true);
}

glm::vec3 Rigidbody::position() const {
    const btRigidBody* b = Live();
    return b ? FromBt(b->getWorldTransform().getOrigin()) : transform()->position();
}

glm::quat Rigidbody::rotation() const {
    const btRigidBody* b = Live();
    return b ? FromBt(b->getWorldTransform().getRotation()) : transform()->rotation();
}

// Uses body_ directly, so callers must have had a non-null Live() first. Bullet wants the point as
// an offset from the centre of mass, not as a world position.
void Rigidbody::ApplyImpulse(const glm::vec3& impulse, const glm::vec3* worldPoint) {
    btRigidBody* b = body_.get();
    if (worldPoint)
        b->applyImpulse(ToBt(impulse), ToBt(*worldPoint) - b->getCenterOfMassPosition());
    else
        b->applyCentralImpulse(ToBt(impulse));
    b->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = Live();
    if (!b || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            b->activate(true);
            break;
        case ForceMode::Impulse:
            ApplyImpulse(force, nullptr);
            break;
        case ForceMode::VelocityChange:
            // Bullet divides an impulse by mass, so multiplying first cancels it: a change of 2 on
            // a mass of 3 is an impulse of 6 and adds 2 to the velocity.
            ApplyImpulse(force * mass_, nullptr);
            break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* b = Live();
    if (!b || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(ToBt(force), ToBt(worldPoint) - b->getCenterOfMassPosition());
            b->activate(true);
            break;
        case ForceMode::Impulse:
            ApplyImpulse(force, &worldPoint);
            break;
        case ForceMode::VelocityChange:
            ApplyImpulse(force * mass_, &worldPoint);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = Live();
    if (!b || isKinematic_) return;
    const glm::vec3 at = FromBt(b->getCenterOfMassPosition());
    const float distance = glm::distance(at, centre);
    if (radius > 0.0f && distance > radius) return;
    // Falls off linearly to zero at the radius: force 100, radius 10 and distance 4 give 60. A
    // radius of 0 or less means no limit and no falloff.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Lowering the centre tilts the push upwards; strength still uses the true distance. A body
    // right at the lowered centre has no direction and is pushed straight up.
    glm::vec3 away = at - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float len = glm::length(away);
    away = len > 1e-6f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(away * strength, mode);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    // Written before Live(), so the turn holds even when no body is in the world.
    transform()->SetRotation(rotation);
    btRigidBody* b = Live();
    if (!b || isKinematic_) return;
    // A dynamic body turns at once; a kinematic one on the next step, from its transform.
    btTransform t = b->getWorldTransform();
    t.setRotation(ToBt(glm::normalize(rotation)));
    b->setWorldTransform(t);
    // Kept equal to the world transform, so Bullet does not interpolate from the old rotation.
    b->setInterpolationWorldTransform(t);
    // Records the transform version that the body now matches, the write above included.
    poseVersion_ = transform()->version();
}

}  // namespace gp
