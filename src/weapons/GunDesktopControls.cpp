/*
 * Turns mouse and key state into the same calls the on-screen buttons make. Update combines the
 * left button and Space into one held state, compares it with firing_, and tells the gun only when
 * it changes. OnDisable gives up a held press.
 */
#include "weapons/GunDesktopControls.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "weapons/AutomaticGunScriptZarn.h"
#include "weapons/HeavyGuns.h"

namespace gp {

namespace {
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
}  // namespace

void GunDesktopControls::Validate(Problems& problems) const {
    if (!gun) problems.Error("gun", "needs the automatic gun it controls");
}

bool GunDesktopControls::PointerOnButton() const {
    const InputSystem& input = world().GetOrAddSystem<InputSystem>();
    // A grabbed mouse presses no button.
    if (input.mouseGrabbed()) return false;
    for (const Pointer& p : input.pointers())
        if (p.id == Pointer::kMouse)
            return world().GetOrAddSystem<UiSystem>().ButtonAt(p.position) != nullptr;
    return false;
}

void GunDesktopControls::Update() {
    // Where the press began decides for the whole hold: dragging onto a button later does not stop
    // the fire, and dragging off one does not start it.
    if (Input::GetMouseButtonDown(kLeftButton)) mouseFiring_ = !PointerOnButton();
    if (!Input::GetMouseButton(kLeftButton)) mouseFiring_ = false;
    const bool fireHeld = mouseFiring_ || Input::GetKey("Space");
    // Mouse and Space count as one hold, so letting go of one while the other is down sends no
    // release.
    if (fireHeld && !firing_) gun->PressFireButton();
    if (!fireHeld && firing_) gun->ReleaseFireButton();
    firing_ = fireHeld;
    if (Input::GetMouseButtonDown(kRightButton)) gun->PressAimButton();
    if (Input::GetKeyDown("R")) gun->Reload();
    if (heavyGuns && Input::GetKeyDown("Q")) heavyGuns->FireRocket();
    if (heavyGuns && Input::GetKeyDown("E")) heavyGuns->FireMissile();
}

void GunDesktopControls::OnDisable() {
    // A button held while the controls go away must not keep the gun firing.
    if (firing_) gun->ReleaseFireButton();
    firing_ = false;
    mouseFiring_ = false;
}

}  // namespace gp
