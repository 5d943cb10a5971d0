/*
 * Records achievements for the world and announces new ones. RevealAchievement checks the name,
 * lets the file decide whether it is new, and only then queues a toast, so a repeat shows nothing.
 */
#include "platform/services/GameServices.h"

#include <ctime>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/services/AchievementToast.h"
#include "platform/services/Achievements.h"
#include "platform/store/SaveStore.h"

namespace gp {

GameServices::GameServices(World& world) : world_(world) {}

GameServices::~GameServices() = default;

GameServices& GameServices::Get() {
    return World::Current().GetOrAddSystem<GameServices>();
}

void GameServices::ManagedInitialization() {
    file();
    initialized_ = true;
}

// The file is created and loaded on the first call, from const queries too, which is why `file_`
// is mutable. Nothing needs ManagedInitialization to have run first.
const AchievementFile& GameServices::file() const {
    if (!file_) {
        file_ = std::make_unique<AchievementFile>(AchievementFile::BesideSave(world_.saveStore().Path()));
        file_->Load();
    }
    return *file_;
}

void GameServices::RevealAchievement(std::string_view name) {
    if (AchievementIndex(name) < 0) {
        Debug::LogWarning("game services: no achievement \"" + std::string(name) + "\"");
        return;
    }
    // Called for its effect: it makes sure `file_` is set, as the reference it returns is const
    // and cannot be used for Add.
    file();
    if (!file_->Add(name, static_cast<std::int64_t>(std::time(nullptr)))) return;
    if (!toast_) toast_.reset(AchievementToast::Create(world_));
    toast_->Enqueue(std::string(name));
}

bool GameServices::IsRevealed(std::string_view name) const {
    return file().Find(name) != nullptr;
}

}  // namespace gp
