#include "enemies/RotateTransformTowards.h"

#include <cmath>

#include "common/Vocabulary.h"
#include "platform/core/Math.h"

namespace gp {

void RotateTransformTowards::OnAwake() {
    target = Ref<GameObject>(GameObject::FindWithTag(Tags::Player));
    if (!t) t = transform();
}

// The angle is measured on the soldier himself, the turn made on `t`: a tree that turns a
// part that does not carry him keeps running.
TaskStatus RotateTransformTowards::OnUpdate() {
    const glm::quat wanted = Wanted(*t);
    const float angle = Math::Angle(transform()->rotation(), wanted);
    if (angle < rotationEpsilon) return TaskStatus::Success;
    t->SetRotation(Math::RotateTowards(t->rotation(), wanted, maxLookAtRotationDelta));
    return TaskStatus::Running;
}

void RotateTransformTowards::OnReset() {
    usePhysics2D = false;
    rotationEpsilon = 0.5f;
    maxLookAtRotationDelta = 1.0f;
    onlyY = false;
    target = Ref<GameObject>();
    targetRotation = glm::vec3(0.0f);
}

glm::quat RotateTransformTowards::Wanted(const Transform& turned) const {
    const GameObject* object = target.value().get();
    if (!object) return Math::Euler(targetRotation);
    glm::vec3 v = object->transform()->position() - turned.position();
    if (onlyY) v.y = 0.0f;
    // Standing on the target there is nowhere to turn.
    if (glm::dot(v, v) < 1e-8f) return transform()->rotation();
    if (usePhysics2D)
        return Math::AngleAxis(std::atan2(v.y, v.x) * Math::Rad2Deg, glm::vec3(0.0f, 0.0f, 1.0f));
    return Math::LookRotation(v);
}

}  // namespace gp
