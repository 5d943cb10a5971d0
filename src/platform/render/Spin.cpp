/*
 * Turns a transform a little each frame and reports an axis too short to normalize.
 */
#include "platform/render/Spin.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace gp {

void Spin::Validate(Problems& p) const {
    if (glm::length(axis) < 1e-6f) p.Error("axis", "must not be zero");
}

void Spin::Update() {
    Transform* t = transform();
    // Multiplying on the right keeps the axis local.
    t->SetLocalRotation(t->localRotation() * Math::AngleAxis(speed * Time::deltaTime, glm::normalize(axis)));
}

}  // namespace gp
