/*
 * Copies the controls' rotation to the transform every frame, with no smoothing or limit.
 */
#include "weapons/PlayerControl.h"

#include "platform/core/Transform.h"
#include "platform/input/OrientationControls.h"

namespace gp {

void PlayerControl::describe(Fields& f) {
    f("controls", controls);
    f("someTransform", someTransform);
}

// Update uses both pointers without a check, so both must be set before the first frame.
void PlayerControl::Validate(Problems& problems) const {
    if (!controls) problems.Error("controls", "needs the orientation controls it follows");
    if (!someTransform) problems.Error("someTransform", "needs the transform that follows the device");
}

void PlayerControl::Update() {
    someTransform->SetRotation(controls->rotation());
}

}  // namespace gp
