#pragma once

#include <optional>

namespace gp {

// What the device can sense. A real sensor counts; so do the desktop stand-ins (relative
// mouse motion for the gyroscope, arrow keys or a game pad stick for the accelerometer)
// unless they are switched off.
struct SystemInfo {
    static bool supportsGyroscope();
    static bool supportsAccelerometer();

    // Whether the desktop stand-ins count and feed the orientation controls: on unless the
    // environment has GUNPOST_STAND_INS=0 or this turns them off (until the world ends).
    static void SetDesktopStandIns(bool on);
    static bool desktopStandIns();

    // Forces the answers (tests); empty restores the device's own. Reset with the world.
    static void OverrideSupport(std::optional<bool> gyroscope, std::optional<bool> accelerometer);
};

}  // namespace gp
