#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "autopilot/AutopilotSkill.h"
#include "autopilot/Gunner.h"
#include "autopilot/Hands.h"
#include "autopilot/MenuPlayer.h"
#include "autopilot/ScreenView.h"
#include "platform/core/EngineSystem.h"

namespace gp {

class World;

// A player program: each frame it looks at the screen and answers with the device's turn and
// fingers on the touch screen, as a person with this skill would, in menus and in battle. It
// reaches the game only through the screen and the input system.
class Autopilot final : public EngineSystem {
  public:
    // `skip`: shop lines it never buys.
    Autopilot(World& world, AutopilotLevel level, std::uint64_t seed, std::span<const std::string> skip = {});

    void ReadInput() override;
    void SceneUnloading() override;

    const Gunner& gunner() const { return gunner_; }

  private:
    ScreenView view_;
    Hands hands_;
    Gunner gunner_;
    MenuPlayer menus_;
};

}  // namespace gp
