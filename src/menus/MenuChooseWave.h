#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/Fields.h"
#include "platform/routines/Routine.h"

namespace gp {

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
struct AsyncOperation;

// The menu between battles: the strip of battle cards with those reached unlocked, cash and
// supply drops, the achievements and shop panels that slide over it, supply drops for cash,
// cash for a rewarded ad, clearing the save, and play.
class MenuChooseWave : public Component {
  public:
    static constexpr int kBattles = 22;  // the campaign's 110 waves, five a battle
    static constexpr int kAchievements = 12;
    static constexpr int kSupplyDropPrice = 500;
    static constexpr int kRewardedAdCash = 1000;

    int currentWaveCount = 0;
    RectTransform* waveImgContainer = nullptr;
    // Entry i covers the card of battle i + 2: the first battle is always open, and each
    // battle won opens the next.
    std::vector<Image*> lockImages;
    std::vector<Button*> playButtons;
    Text* moneyTxt = nullptr;
    Text* supplyDropsTxt = nullptr;
    CanvasGroup* mainPanel = nullptr;
    RectTransform* shopContainer = nullptr;
    RectTransform* achievmentsContainer = nullptr;
    glm::vec2 shopPanelPos{0.0f};
    glm::vec2 achievmentsPanelPos{0.0f};
    bool shopMenuOpen = false;
    bool achievmentsMenuOpen = false;
    std::vector<GameObject*> clearImages;
    CanvasGroup* loadingPanel = nullptr;
    Image* loadingBar = nullptr;
    // Asks before ClearData wipes the save: its Yes calls ClearData, its No ClearDataCancel.
    GameObject* clearDataConfirm = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void LoadScene();
    void BackToMain();
    void ClearDataAsk();
    void ClearData();
    void ClearDataCancel();
    void ShopBtn();
    void AchievmentsBtn();
    void BuySupplyDrops();
    void EarnCash();
    void ShowActiveBtn();

  private:
    void ShowCashAndDrops();
    void UnlockWaveImages();
    void CheckAchievements();
    void TogglePanel(RectTransform* panel, glm::vec2 parked, bool& open);
    void ShowMainPanel(bool shown);
    void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);
    Routine LoadScene_();

    Event<std::string, std::string>::Token completedToken_ = 0;
    Event<std::string, std::string>::Token skippedToken_ = 0;
};

}  // namespace gp
