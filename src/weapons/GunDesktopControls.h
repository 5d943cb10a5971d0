#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class AutomaticGunScriptZarn;
class HeavyGuns;

// The automatic gun's controls without a touch screen: hold the left mouse button or Space
// to fire, the right button toggles the aim, R reloads, Q fires a rocket and E a missile. They
// press the same operations as the on-screen buttons; a click that lands on one of those is
// the button's alone.
class GunDesktopControls : public Component {
  public:
    AutomaticGunScriptZarn* gun = nullptr;
    HeavyGuns* heavyGuns = nullptr;  // the launchers, when the post has them

    void describe(Fields& f) {
        f("gun", gun);
        f("heavyGuns", heavyGuns);
    }
    void Validate(Problems& problems) const override;
    void Update() override;
    void OnDisable() override;

  private:
    bool PointerOnButton() const;

    bool mouseFiring_ = false;  // the left button went down away from the on-screen buttons
    bool firing_ = false;       // this component holds the fire button
};

}  // namespace gp
