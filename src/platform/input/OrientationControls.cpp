/*
 * Accumulates reported turns into one heading, pitch and roll, from which the rotation is computed
 * on demand. No device is read here: input objects call Turn and AddRoll, and Reset sets a new
 * starting direction. Heading and roll wrap around, while pitch stops at its limits.
 */
#include "platform/input/OrientationControls.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/input/AccelerometerInput.h"
#include "platform/input/GyroscopeInput.h"

namespace gp {

namespace {
// In (-180, 180].
float WrapDegrees(float a) {
    // The shortest turn from zero to a: 190 becomes -170.
    return Math::DeltaAngle(0.0f, a);
}
}  // namespace

void OrientationControls::describe(Fields& f) {
    f("minPitch", minPitch);
    f("maxPitch", maxPitch);
    f("gyroHeadingAmplifier", gyroHeadingAmplifier);
    f("gyroPitchAmplifier", gyroPitchAmplifier);
    f("gyroInput", gyroInput);
    f("accelInput", accelInput);
}

void OrientationControls::Validate(Problems& problems) const {
    if (minPitch > maxPitch) problems.Error("minPitch", "expected minPitch no greater than maxPitch");
    if (minPitch < -89.0f || maxPitch > 89.0f)
        problems.Error("maxPitch", "expected a pitch range within -89 to 89 degrees");
    if (gyroInput && !gyroInput->GetComponent<GyroscopeInput>())
        problems.Error("gyroInput", "expected an object with a GyroscopeInput");
    if (accelInput && !accelInput->GetComponent<AccelerometerInput>())
        problems.Error("accelInput", "expected an object with an AccelerometerInput");
}

// Pitch counts upwards as positive, opposite to the first Euler angle, hence the minus sign.
glm::quat OrientationControls::RotationFor(float heading, float pitch, float roll) {
    return Math::Euler(-pitch, heading, roll);
}

// From heading 170 and pitch 50, a turn of 20 each gives -170 and, at the default limit, 60. The
// clamp needs minPitch no greater than maxPitch, which Validate checks.
void OrientationControls::Turn(float headingDegrees, float pitchDegrees) {
    heading_ = WrapDegrees(heading_ + headingDegrees);
    pitch_ = std::clamp(pitch_ + pitchDegrees, minPitch, maxPitch);
}

void OrientationControls::AddRoll(float degrees) {
    roll_ = WrapDegrees(roll_ + degrees);
}

void OrientationControls::Reset(float heading, float pitch) {
    heading_ = WrapDegrees(heading);
    pitch_ = std::clamp(pitch, minPitch, maxPitch);
    roll_ = 0.0f;
}

}  // namespace gp
