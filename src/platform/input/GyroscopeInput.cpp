#include "platform/input/GyroscopeInput.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OrientationControls.h"
#include "platform/input/SystemInfo.h"

namespace gp {

void GyroscopeInput::describe(Fields& f) {
    f("controls", controls);
    f("degreesPerPixel", degreesPerPixel);
    f("holdToLook", holdToLook);
}

void GyroscopeInput::Awake() {
    if (!controls) controls = GetComponentInParent<OrientationControls>();
}

void GyroscopeInput::Update() {
    // A zero time step leaves the view alone, even if the mouse moved.
    if (!controls || Time::deltaTime <= 0.0f) return;
    InputSystem& in = world().GetOrAddSystem<InputSystem>();
    if (in.hasGyroscope()) {
        // Held in landscape: the device's x axis is the vertical, y the horizontal, z the view.
        const glm::vec3 rate = in.gyroscope() * Time::deltaTime;
        controls->Turn(-rate.x * controls->headingGain(), rate.y * controls->pitchGain());
        // Roll follows the device one to one, without a gain.
        controls->AddRoll(rate.z);
        return;
    }
    if (!SystemInfo::desktopStandIns()) return;
    bool looking = true;
    // Headless runs skip the button, so mouse motion alone turns the view.
    if (holdToLook && !Application::isHeadless) {
        looking = in.MouseButton(1);
        in.SetMouseGrab(looking);
    }
    if (!looking) return;
    // Mouse motion is already a per-frame amount, so it is not multiplied by the time step: 20
    // pixels at 0.15 give 3 degrees.
    const glm::vec2 d = in.mouseDelta() * degreesPerPixel;
    controls->Turn(d.x * controls->headingGain(), d.y * controls->pitchGain());
}

void GyroscopeInput::OnDisable() {
    // Update no longer runs to release the mouse if the button is still held now.
    if (InputSystem* in = world().GetSystem<InputSystem>()) in->SetMouseGrab(false);
}

}  // namespace gp
