/*
 * Switches the rigid bodies and colliders beneath the object between simulated and frozen; freeing
 * them also starts a timed routine that freezes them again through DeactivateRagdoll.
 */
#include "damage/RagdollCharacter.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

namespace {
constexpr float kFreeFor = 5.0f;
}  // namespace

void RagdollCharacter::ActivateRagdoll() {
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) {
        body->SetKinematic(false);
        body->SetDetectCollisions(true);
    }
    for (Collider* c : GetComponentsInChildren<Collider>())
        c->SetEnabled(true);
    StartRoutine(_Restore());
}

void RagdollCharacter::DeactivateRagdoll() {
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) {
        Debug::LogVerbose(body->gameObject()->name());
        // A kinematic body ignores gravity and forces, so each limb holds the pose it has at this
        // moment.
        body->SetKinematic(true);
    }
    for (CharacterJoint* joint : GetComponentsInChildren<CharacterJoint>())
        joint->SetEnableProjection(true);
    // With its colliders off, the frozen body neither blocks anything nor registers hits.
    for (Collider* c : GetComponentsInChildren<Collider>())
        c->SetEnabled(false);
}

Routine RagdollCharacter::_Restore() {
    co_await Wait(kFreeFor);
    DeactivateRagdoll();
}

}  // namespace gp
