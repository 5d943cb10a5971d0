/*
 * Records the starting state of a group of rigid bodies and writes it back on request; the bodies
 * are kept as plain pointers, so they must outlive the record.
 */
#include "damage/BodyPoses.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

void BodyPoses::Capture(GameObject* root) {
    // A second capture replaces the first instead of adding to it.
    poses_.clear();
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true)) {
        const Transform* t = body->transform();
        poses_.push_back({body, t->localPosition(), t->localRotation(), body->isKinematic(),
                          body->useGravity(), body->gameObject() != root});
    }
}

void BodyPoses::Restore() const {
    for (const Pose& p : poses_) {
        p.body->SetKinematic(p.kinematic);
        p.body->SetUseGravity(p.gravity);
        if (!p.placed) continue;
        p.body->transform()->SetLocalPosition(p.localPosition);
        p.body->transform()->SetLocalRotation(p.localRotation);
    }
}

}  // namespace gp
