/*
 * Start builds a curve from field of view to amplifier, and Update gives its value to both heading
 * and pitch while the aim toggle is on. With the toggle off nothing is written, so the controls
 * keep the last amplifier until other code sets one.
 */
#include "weapons/TurretCamera.h"

#include "platform/input/OrientationControls.h"
#include "platform/render/Camera.h"
#include "weapons/AutomaticGunScriptZarn.h"

namespace gp {

void TurretCamera::describe(Fields& f) {
    f("controls", controls);
    f("mainCamera", mainCamera);
    f("automaticGunScriptZarn", automaticGunScriptZarn);
}

void TurretCamera::Validate(Problems& problems) const {
    if (!controls) problems.Error("controls", "needs the orientation controls whose amplifiers it sets");
    if (!mainCamera) problems.Error("mainCamera", "needs the main camera, whose zoom drives the amplifier");
    if (!automaticGunScriptZarn)
        problems.Error("automaticGunScriptZarn", "needs the automatic gun, whose aim toggle it follows");
}

void TurretCamera::Start() {
    // Flat at both ends: 1.1 at a field of view of 20 or less, 1.3 at 60 or more.
    gyroAmplifierCurve = AnimationCurve({{20.0f, 1.1f, 0.0f, 0.0f}, {60.0f, 1.3f, 0.0f, 0.0f}});
}

void TurretCamera::Update() {
    // A field of view of 40 lies halfway between the two keys and gives 1.2.
    const float amplifier = gyroAmplifierCurve.Evaluate(mainCamera->fieldOfView);
    if (!automaticGunScriptZarn->pressedAimBtn) return;
    controls->SetGyroHeadingAmplifier(amplifier);
    controls->SetGyroPitchAmplifier(amplifier);
}

}  // namespace gp
