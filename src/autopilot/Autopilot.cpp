#include "autopilot/Autopilot.h"

#include "platform/core/Time.h"

namespace gp {

Autopilot::Autopilot(World& world, AutopilotLevel level, std::uint64_t seed,
                     std::span<const std::string> skip)
    // A person takes the screen in about as often as they can react to it.
    : view_(world, AutopilotSkill::For(level).reactionSeconds),
      hands_(world),
      gunner_(AutopilotSkill::For(level), seed),
      menus_(AutopilotSkill::For(level), skip) {}

void Autopilot::ReadInput() {
    hands_.NextFrame();
    view_.Look(Time::unscaledDeltaTime);
    // Menus are read in real time, also while the battle is paused.
    if (menus_.Play(view_, hands_, Time::unscaledDeltaTime)) {
        gunner_.Rest(hands_);
        return;
    }
    gunner_.Play(view_, hands_, Time::deltaTime);
}

void Autopilot::SceneUnloading() {
    hands_.LetGoOfEverything();
    view_.Forget();
    gunner_.Forget();
    menus_.Forget();
}

}  // namespace gp
