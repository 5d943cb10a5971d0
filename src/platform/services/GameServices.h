#pragma once

#include <memory>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/services/AchievementFile.h"

namespace gp {

class World;
class AchievementToast;

// The running world's game-services client. There is no services account on a server:
// revealed achievements are kept in their own file beside the save, and each new one
// shows a toast ("Achievement unlocked" and its name) over the HUD.
class GameServices : public EngineSystem {
  public:
    explicit GameServices(World& world);
    ~GameServices() override;

    // Of World::Current(), made on first use.
    static GameServices& Get();

    // Reads the achievement file beside the world's save (any query reads it too).
    void ManagedInitialization();
    bool isInitialized() const { return initialized_; }

    // A name of kAchievementNames: kept with the time of its first reveal, and a toast shown.
    // An unknown name logs one line and does nothing; a second reveal changes nothing.
    void RevealAchievement(std::string_view name);
    bool IsRevealed(std::string_view name) const;

    const AchievementFile& file() const;
    // The toast on screen (null before the first reveal).
    AchievementToast* toast() const { return toast_.get(); }

  private:
    World& world_;
    bool initialized_ = false;
    mutable std::unique_ptr<AchievementFile> file_;
    Ref<AchievementToast> toast_;
};

}  // namespace gp
