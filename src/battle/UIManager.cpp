#include "battle/UIManager.h"

#include "platform/core/GameObject.h"
#include "platform/routines/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gp {

void UIManager::describe(Fields& f) {
    f("currentWaveText", currentWaveText);
    f("unitsUpgradeTxt", unitsUpgradeTxt);
    f("currentAmmoText", currentAmmoText);
    f("currentRockets", currentRockets);
    f("currentMissile", currentMissile);
}

void UIManager::Validate(Problems& problems) const {
    // The shop sells up to this many rockets and missiles; every one needs its icon.
    constexpr std::size_t kLargestCapacity = 10;
    const auto row = [&](const char* field, const std::vector<Image*>& images) {
        if (!images.empty() && images.size() < kLargestCapacity)
            problems.Error(field, "needs " + std::to_string(kLargestCapacity) +
                                      " icons, one for each that can be carried");
        for (std::size_t i = 0; i < images.size(); ++i)
            if (!images[i]) problems.Error(std::string(field) + "/" + std::to_string(i), "needs an image");
    };
    row("currentRockets", currentRockets);
    row("currentMissile", currentMissile);
}

void UIManager::ActivateImage(std::vector<Image*>& images, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < images.size())
        images[static_cast<std::size_t>(index)]->SetEnabled(true);
}

void UIManager::DeactivateImage(std::vector<Image*>& images, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < images.size())
        images[static_cast<std::size_t>(index)]->SetEnabled(false);
}

void UIManager::FadeOut() {
    Scheduler::Run(_FadeOutRoutine(), this);
}

Routine UIManager::_FadeOutRoutine() {
    GameObject* banner = currentWaveText ? currentWaveText->gameObject() : nullptr;
    if (banner) banner->SetActive(true);
    co_await Wait(4.0f);
    if (banner) banner->SetActive(false);
}

}  // namespace gp
