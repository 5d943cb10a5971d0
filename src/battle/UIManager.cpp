#include "battle/UIManager.h"

#include "platform/core/GameObject.h"
#include "platform/routines/Scheduler.h"
#include "platform/ui/Text.h"

namespace gp {

void UIManager::describe(Fields& f) {
    f("currentWaveText", currentWaveText);
    f("unitsUpgradeTxt", unitsUpgradeTxt);
    f("currentAmmoText", currentAmmoText);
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
