#pragma once

#include <cstddef>

#include "autopilot/AutopilotSkill.h"

namespace gp {

class ScreenView;
class Hands;

// The autopilot between battles and on the battle screen's panels: reads which buttons are
// shown and presses the one a player would, after a look at the screen: the aiming scheme
// (turning the device), the tutorial's steps, play, and after the results the same battle again
// after a defeat or the menu after a victory.
class MenuPlayer {
  public:
    explicit MenuPlayer(AutopilotSkill skill) : skill_(skill) {}

    // One frame: true when a menu's choice is on screen (and the gun should rest).
    bool Play(const ScreenView& view, Hands& hands, float dt);
    // A new scene: a fresh look, and the aiming scheme is chosen again.
    void Forget();

  private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    AutopilotSkill skill_;
    float lookedFor_ = 0.0f;  // seconds the current choice has been on screen
    std::size_t lastChoice_ = kNone;
    unsigned chosenOnce_ = 0;  // one bit per choice made once a scene
};

}  // namespace gp
