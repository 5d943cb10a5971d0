/*
 * Turns device tilt into a turning rate for the orientation controls. Each frame Update takes the
 * tilt from Tilt, limits it to full tilt, removes the dead zone and passes on degrees for that
 * frame. Tilt reads the accelerometer if there is one, and otherwise the desktop keys or stick.
 */
#include "platform/input/AccelerometerInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OrientationControls.h"
#include "platform/input/SystemInfo.h"

namespace gp {

void AccelerometerInput::describe(Fields& f) {
    f("controls", controls);
    f("headingSpeed", headingSpeed);
    f("pitchSpeed", pitchSpeed);
    f("fullTilt", fullTilt);
    f("deadZone", deadZone);
}

void AccelerometerInput::Validate(Problems& problems) const {
    if (fullTilt <= 0.0f || fullTilt > 90.0f)
        problems.Error("fullTilt", "expected a tilt above 0 and up to 90 degrees");
    // Update divides by one minus the dead zone, so 1 itself is excluded.
    if (deadZone < 0.0f || deadZone >= 1.0f)
        problems.Error("deadZone", "expected a dead zone from 0 to below 1");
}

void AccelerometerInput::Awake() {
    // Controls already set by the data win over the search.
    if (!controls) controls = GetComponentInParent<OrientationControls>();
}

glm::vec2 AccelerometerInput::Tilt() {
    const InputSystem& in = world().GetOrAddSystem<InputSystem>();
    if (in.hasAccelerometer()) {
        // Held in landscape, gravity runs along the device's x axis; tilting moves it into y
        // (sideways) and z (forward or back).
        const glm::vec3 g = in.acceleration();
        // A shaken device can read more than 1 g, and asin of that would be NaN.
        const float side = std::asin(std::clamp(g.y, -1.0f, 1.0f)) * Math::Rad2Deg;
        const float forward = std::asin(std::clamp(g.z, -1.0f, 1.0f)) * Math::Rad2Deg;
        // The roll is the measured angle itself, free of the dead zone and the limit at full tilt.
        controls->SetRoll(-side);
        return glm::vec2(side, forward) / fullTilt;
    }
    if (!SystemInfo::desktopStandIns()) return glm::vec2(0.0f);
    glm::vec2 keys(0.0f);
    if (in.Key(SDL_SCANCODE_LEFT)) keys.x -= 1.0f;
    if (in.Key(SDL_SCANCODE_RIGHT)) keys.x += 1.0f;
    if (in.Key(SDL_SCANCODE_DOWN)) keys.y -= 1.0f;
    if (in.Key(SDL_SCANCODE_UP)) keys.y += 1.0f;
    // Opposite keys cancel to zero, which hands over to the stick.
    return glm::length(keys) > 0.0f ? keys : in.stick();
}

void AccelerometerInput::Update() {
    if (!controls) return;
    const glm::vec2 raw = glm::clamp(Tilt(), glm::vec2(-1.0f), glm::vec2(1.0f));
    auto shape = [this](float v) {
        const float a = std::abs(v);
        // Rescaling lets the rate grow from zero at the dead zone's edge instead of jumping. With
        // the defaults, 15 degrees is 0.5 of full tilt, shaped to 0.4 / 0.9 = 0.44, or about 40
        // degrees of heading per second.
        return a <= deadZone ? 0.0f : std::copysign((a - deadZone) / (1.0f - deadZone), v);
    };
    controls->Turn(shape(raw.x) * headingSpeed * Time::deltaTime,
                   shape(raw.y) * pitchSpeed * Time::deltaTime);
}

}  // namespace gp
