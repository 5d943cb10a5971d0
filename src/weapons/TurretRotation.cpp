/*
 * Reads the heading once per frame and builds every rotation from it, so the turret, gun and
 * cameras agree.
 */
#include "weapons/TurretRotation.h"

#include "platform/core/Transform.h"
#include "platform/input/OrientationControls.h"

namespace gp {

void TurretRotation::describe(Fields& f) {
    f("controls", controls);
    f("playerCamera", playerCamera);
    f("gunCamera", gunCamera);
    f("turret", turret);
    f("gun", gun);
}

// Update uses all five pointers without a check.
void TurretRotation::Validate(Problems& problems) const {
    if (!controls) problems.Error("controls", "needs the orientation controls that aim the post");
    if (!playerCamera) problems.Error("playerCamera", "needs the main camera's transform");
    if (!gunCamera) problems.Error("gunCamera", "needs the gun camera's transform");
    if (!turret) problems.Error("turret", "needs the turret's transform");
    if (!gun) problems.Error("gun", "needs the gun's transform");
}

void TurretRotation::Update() {
    const float heading = controls->heading();
    // Zero pitch keeps the turret upright. It is set before the others: if any of them hangs below
    // it, turning it afterwards would carry that one off its aim.
    turret->SetRotation(OrientationControls::RotationFor(heading, 0.0f, 0.0f));
    const glm::quat aim = OrientationControls::RotationFor(heading, controls->pitch(), 0.0f);
    gun->SetRotation(aim);
    playerCamera->SetRotation(aim);
    gunCamera->SetRotation(aim);
}

}  // namespace gp
