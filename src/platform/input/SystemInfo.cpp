#include "platform/input/SystemInfo.h"

#include <cstdlib>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace gp {

namespace {
// GUNPOST_STAND_INS=0 in the environment switches the stand-ins off for the whole run.
bool StandInsFromEnvironment() {
    const char* v = std::getenv("GUNPOST_STAND_INS");
    // Only the exact text 0 switches them off; an unset variable or any other text leaves them on.
    return !(v && std::string_view(v) == "0");
}
ClassWide<bool> gStandIns(StandInsFromEnvironment());
ClassWide<std::optional<bool>> gGyroOverride;
ClassWide<std::optional<bool>> gAccelOverride;
}  // namespace

bool SystemInfo::supportsGyroscope() {
    // Tests whether an override is present, not its value, so a forced false is returned too.
    if (gGyroOverride.value()) return *gGyroOverride.value();
    return gStandIns.value() || World::Current().GetOrAddSystem<InputSystem>().hasGyroscope();
}

bool SystemInfo::supportsAccelerometer() {
    if (gAccelOverride.value()) return *gAccelOverride.value();
    return gStandIns.value() || World::Current().GetOrAddSystem<InputSystem>().hasAccelerometer();
}

void SystemInfo::SetDesktopStandIns(bool on) {
    gStandIns = on;
}

bool SystemInfo::desktopStandIns() {
    return gStandIns.value();
}

void SystemInfo::OverrideSupport(std::optional<bool> gyroscope, std::optional<bool> accelerometer) {
    gGyroOverride = gyroscope;
    gAccelOverride = accelerometer;
}

}  // namespace gp
