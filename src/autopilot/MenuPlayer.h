#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "autopilot/AutopilotSkill.h"
#include "autopilot/ScreenView.h"

namespace gp {

class Hands;

// The autopilot between battles and on the battle screen's panels: reads which buttons are
// shown and presses the one a player would, after a look at the screen: the aiming scheme
// (turning the device), the tutorial's steps, upgrades by what its plan says they are worth
// against their prices while the cash it has seen allows (but the lines it is told to skip), a
// supply drop, play, and after the results the same battle again after a defeat or the menu
// after a victory.
class MenuPlayer {
  public:
    // `skip`: shop lines never bought, whatever the plan says.
    MenuPlayer(AutopilotSkill skill, std::span<const std::string> skip);

    // One frame: true when a menu's choice is on screen (and the gun should rest).
    bool Play(const ScreenView& view, Hands& hands, float dt);
    // A new scene: a fresh look; the choices made once a scene may be made again.
    void Forget();

  private:
    static constexpr std::size_t kNone = ~std::size_t{0};
    struct Pick {
        const ScreenView::ShownButton* button;
        std::size_t id;  // the same choice from frame to frame
        int price;
        bool oncePerScene;
    };
    std::optional<Pick> Choose(const ScreenView& view) const;
    std::optional<Pick> Upgrade(const ScreenView& view) const;
    bool Affordable(int price) const { return price <= cash_.value_or(0); }

    AutopilotSkill skill_;
    std::vector<ShopWish> plan_;  // the skill's upgrade plan less the lines skipped
    float lookedFor_ = 0.0f;      // seconds the current choice has been on screen
    std::size_t lastChoice_ = kNone;
    unsigned chosenOnce_ = 0;                   // one bit per choice made once a scene
    std::optional<int> cash_;                   // as last seen, less what was spent since
    std::uint64_t readAt_ = ~std::uint64_t{0};  // the view's glance the choice was made at
    std::optional<Pick> pick_;                  // and the choice
    bool pressed_ = false;                      // since that glance
};

}  // namespace gp
