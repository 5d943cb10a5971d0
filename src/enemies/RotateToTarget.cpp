/*
 * Matches the target's orientation rather than facing its position, and reads it every frame, so a
 * turning target is followed. At speed 90, a 0.02 s frame turns at most 1.8 degrees. Reaching the
 * rotation does not clear the flag.
 */
#include "enemies/RotateToTarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace gp {

void RotateToTarget::Validate(Problems& problems) const {
    if (!target) problems.Error("target", "expected the transform whose rotation to match (\"@/...\")");
    if (speed < 0) problems.Error("speed", "must be 0 or more degrees per second");
}

void RotateToTarget::Update() {
    if (!isRotating || !target) return;
    transform()->SetRotation(
        Math::RotateTowards(transform()->rotation(), target->rotation(), speed * Time::deltaTime));
}

}  // namespace gp
