#include "battle/UIManager.h"

#include <cstdio>
#include <string>

#include "battle/Health.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gp {

void UIManager::describe(Fields& f) {
    f("currentWaveText", currentWaveText);
    f("unitsUpgradeTxt", unitsUpgradeTxt);
    f("currentAmmoText", currentAmmoText);
    f("currentRockets", currentRockets);
    f("currentMissile", currentMissile);
    f("slider", slider);
    f("healthScript", healthScript);
    f("healthPercent", healthPercent);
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

namespace {
// "0.##": at most two decimals, without trailing zeros.
std::string UpToTwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}
}  // namespace

void UIManager::SetMaxHealth(float value) {
    if (!slider) return;
    slider->SetMaxValue(value);
    slider->SetValue(value);
}

void UIManager::SetHealth(float value) {
    if (slider) slider->SetValue(value);
    if (healthPercent && healthScript && healthScript->startHealth > 0)
        healthPercent->text =
            UpToTwoDecimals(healthScript->currentHealth / healthScript->startHealth * 100.0f) + " %";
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
