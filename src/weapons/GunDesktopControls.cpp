#include "weapons/GunDesktopControls.h"

#include "platform/input/Input.h"
#include "weapons/AutomaticGunScriptZarn.h"

namespace gp {

namespace {
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
}  // namespace

void GunDesktopControls::Validate(Problems& problems) const {
    if (!gun) problems.Error("gun", "needs the automatic gun it controls");
}

void GunDesktopControls::Update() {
    const bool fireHeld = Input::GetMouseButton(kLeftButton) || Input::GetKey("Space");
    if (fireHeld && !firing_) gun->PressFireButton();
    if (!fireHeld && firing_) gun->ReleaseFireButton();
    firing_ = fireHeld;
    if (Input::GetMouseButtonDown(kRightButton)) gun->PressAimButton();
    if (Input::GetKeyDown("R")) gun->Reload();
}

void GunDesktopControls::OnDisable() {
    // A button held while the controls go away must not keep the gun firing.
    if (firing_) gun->ReleaseFireButton();
    firing_ = false;
}

}  // namespace gp
