/*
 * Holds the settings of a limb joint and hands the joint to the PhysicsSystem while the component
 * is enabled. The Bullet constraint belongs to this object but is not made here, so code that
 * touches it must expect null.
 */
#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

CharacterJoint::CharacterJoint() = default;
// Defined here because deleting the constraint needs its full type, which the header just
// declares.
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::describe(Fields& f) {
    f("connectedBody", connectedBody);
    f("anchor", anchor);
    f("axis", axis);
    f("swingAxis", swingAxis);
    f("lowTwistLimit", lowTwistLimit);
    f("highTwistLimit", highTwistLimit);
    f("swing1Limit", swing1Limit);
    f("swing2Limit", swing2Limit);
    f("enableProjection", enableProjection);
}

void CharacterJoint::Validate(Problems& problems) const {
    if (!connectedBody)
        problems.Error("connectedBody", "expected a reference to the limb's parent Rigidbody");
    if (!GetComponent<Rigidbody>())
        problems.Error("", "a CharacterJoint needs a Rigidbody on its own object");
    if (glm::length(axis) < 1e-6f) problems.Error("axis", "expected a direction, not zero");
    // The cross product vanishes for parallel axes as well as for a zero swingAxis.
    if (glm::length(glm::cross(axis, swingAxis)) < 1e-6f)
        problems.Error("swingAxis", "expected a direction across the twist axis");
}

void CharacterJoint::OnEnable() {
    world().GetOrAddSystem<PhysicsSystem>().AddJoint(this);
}

void CharacterJoint::OnDisable() {
    world().GetOrAddSystem<PhysicsSystem>().RemoveJoint(this);
}

void CharacterJoint::SetEnableProjection(bool on) {
    enableProjection = on;
    if (!constraint_) return;
    // ERP is the share of the joint error Bullet tries to correct per step: for an error of 10,
    // about 8 instead of 2.
    constraint_->setParam(BT_CONSTRAINT_ERP, on ? 0.8f : 0.2f);
}

}  // namespace gp
