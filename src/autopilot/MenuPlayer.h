#pragma once

#include <string_view>

#include "autopilot/AutopilotSkill.h"

namespace gp {

class ScreenView;
class Hands;

// The autopilot between battles and on the battle screen's panels: reads which buttons are
// shown and presses the one a player would, after a look at the screen.
class MenuPlayer {
  public:
    explicit MenuPlayer(AutopilotSkill skill) : skill_(skill) {}

    // One frame: true when a menu's choice is on screen (and the gun should rest).
    bool Play(const ScreenView& view, Hands& hands, float dt);
    // A new scene: a fresh look, and the aiming scheme is chosen again.
    void Forget();

  private:
    AutopilotSkill skill_;
    float lookedFor_ = 0.0f;  // seconds the current choice has been on screen
    std::string_view lastChoice_;
    bool schemeChosen_ = false;
};

}  // namespace gp
