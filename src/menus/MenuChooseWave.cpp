/*
 * Runs the screen between battles from the progress record. Start reads PlayerStats to fill the
 * labels, open the cards reached, slide the strip and mark achievements; purchases and ad rewards
 * write back to the record and refresh the labels. The shop and achievements panels share one
 * toggle that swaps them with the main panel. Ad results arrive through events held from OnEnable
 * to OnDisable, apart from the action that asks for the ad. Start has to run before the other
 * actions, because it sets the card index and the parked panel positions they use.
 */
#include "menus/MenuChooseWave.h"

#include <algorithm>
#include <array>
#include <functional>

#include "menus/MenuSlide.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/services/Ads.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"

namespace gp {

namespace {
constexpr float kCardSpacing = 720.0f;  // one battle card's width in the strip, with its gap

// When each achievement's mark shows, in the order of the panel's marks.
using Condition = std::function<bool(const PlayerStats&)>;
// Entry i decides clearImages[i], so the two orders must stay in step. The list is built once, on
// first use. Raising kAchievements without adding a condition would leave an empty function at the
// end, which throws when called. Kill steps are cumulative: 200 soldiers satisfy both the 100 and
// the 200 entry.
const std::array<Condition, MenuChooseWave::kAchievements>& AchievementConditions() {
    static const std::array<Condition, MenuChooseWave::kAchievements> conditions = {
        [](const PlayerStats& s) { return s.SoldiersKilled() >= 100; },
        [](const PlayerStats& s) { return s.SoldiersKilled() >= 200; },
        [](const PlayerStats& s) { return s.SoldiersKilled() >= 350; },
        [](const PlayerStats& s) { return s.KillParaAir(); },
        [](const PlayerStats& s) { return s.Destroy2Armor(); },
        [](const PlayerStats& s) { return s.Destroy3Armor(); },
        [](const PlayerStats& s) { return s.Destroy5Soldiers(); },
        [](const PlayerStats& s) { return s.DestroyAttHeliWithRocket(); },
        [](const PlayerStats& s) { return s.DestroyPlaneWithRocket(); },
        [](const PlayerStats& s) { return s.HeadShots() >= 25; },
        [](const PlayerStats& s) { return s.HeadShots() >= 50; },
        [](const PlayerStats& s) { return s.HeadShots() >= 100; },
    };
    return conditions;
}

std::string Money(int amount) {
    return "$ " + std::to_string(amount);
}
}  // namespace

void MenuChooseWave::describe(Fields& f) {
    f("currentWaveCount", currentWaveCount);
    f("waveImgContainer", waveImgContainer);
    f("lockImages", lockImages);
    f("playButtons", playButtons);
    f("moneyTxt", moneyTxt);
    f("supplyDropsTxt", supplyDropsTxt);
    f("mainPanel", mainPanel);
    f("shopContainer", shopContainer);
    f("achievmentsContainer", achievmentsContainer);
    f("shopPanelPos", shopPanelPos);
    f("achievmentsPanelPos", achievmentsPanelPos);
    f("shopMenuOpen", shopMenuOpen);
    f("achievmentsMenuOpen", achievmentsMenuOpen);
    f("clearImages", clearImages);
    f("loadingPanel", loadingPanel);
    f("loadingBar", loadingBar);
    f("clearDataConfirm", clearDataConfirm);
    f.action("LoadScene", &MenuChooseWave::LoadScene);
    f.action("BackToMain", &MenuChooseWave::BackToMain);
    f.action("ClearDataAsk", &MenuChooseWave::ClearDataAsk);
    f.action("ClearData", &MenuChooseWave::ClearData);
    f.action("ClearDataCancel", &MenuChooseWave::ClearDataCancel);
    f.action("ShopBtn", &MenuChooseWave::ShopBtn);
    f.action("AchievmentsBtn", &MenuChooseWave::AchievmentsBtn);
    f.action("BuySupplyDrops", &MenuChooseWave::BuySupplyDrops);
    f.action("EarnCash", &MenuChooseWave::EarnCash);
    f.action("ShowActiveBtn", &MenuChooseWave::ShowActiveBtn);
}

void MenuChooseWave::Validate(Problems& problems) const {
    // Reports a short list once and then each null entry under its own path, such as
    // "lockImages/4". Longer lists pass, because the code that reads them stops at its own bounds.
    auto list = [&](const char* name, const auto& items, std::size_t needed, const char* what) {
        if (items.size() < needed)
            problems.Error(name, "expected " + std::to_string(needed) + " " + what + ", found " +
                                     std::to_string(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!items[i])
                problems.Error(std::string(name) + "/" + std::to_string(i), std::string("expected ") + what);
    };
    list("lockImages", lockImages, kBattles - 1, "lock images, one per battle card after the first");
    list("playButtons", playButtons, kBattles, "play buttons, one per battle card");
    list("clearImages", clearImages, kAchievements, "achievement marks");
    // clearDataConfirm is left out on purpose: without it ClearDataAsk clears at once.
    auto needs = [&](const char* name, const void* v, const char* what) {
        if (!v) problems.Error(name, std::string("expected ") + what);
    };
    needs("waveImgContainer", waveImgContainer, "the wave strip's RectTransform");
    needs("moneyTxt", moneyTxt, "a Text");
    needs("supplyDropsTxt", supplyDropsTxt, "a Text");
    needs("mainPanel", mainPanel, "a CanvasGroup");
    needs("shopContainer", shopContainer, "the shop panel's RectTransform");
    needs("achievmentsContainer", achievmentsContainer, "the achievements panel's RectTransform");
    needs("loadingPanel", loadingPanel, "a CanvasGroup");
    needs("loadingBar", loadingBar, "an Image");
}

void MenuChooseWave::OnEnable() {
    Ads& ads = Ads::Get();
    // The lambdas capture this, so both tokens must be given back in OnDisable, or an ad finishing
    // later would call into a screen that is gone.
    completedToken_ =
        ads.onRewardedAdCompleted.Subscribe([this](const std::string& network, const std::string& placement) {
            RewardedAdCompletedHandler(network, placement);
        });
    skippedToken_ =
        ads.onRewardedAdSkipped.Subscribe([this](const std::string& network, const std::string& placement) {
            RewardedAdSkippedHandler(network, placement);
        });
}

void MenuChooseWave::OnDisable() {
    Ads& ads = Ads::Get();
    ads.onRewardedAdCompleted.Unsubscribe(completedToken_);
    ads.onRewardedAdSkipped.Unsubscribe(skippedToken_);
}

void MenuChooseWave::Start() {
    const PlayerStats& stats = *PlayerStats::Instance();
    loadingBar->SetFillAmount(0.0f);
    ShowCashAndDrops();
    // Both resting places are read before any panel has moved, and they replace whatever values
    // the fields were given. TogglePanel slides a closing panel back to them.
    shopPanelPos = shopContainer->anchoredPosition;
    achievmentsPanelPos = achievmentsContainer->anchoredPosition;
    currentWaveCount = stats.CurrentWaveMain();
    // From here on the index is within playButtons, which ShowActiveBtn relies on when it indexes
    // without a check of its own.
    if (currentWaveCount < 0 || currentWaveCount >= static_cast<int>(playButtons.size())) {
        // Only a damaged or hand-edited save gets here: show the first battle rather than none.
        Debug::LogWarning(world().saveStore().Path().string() + ": \"CurrentWaveMain\" holds " +
                          std::to_string(currentWaveCount) + "; expected 0 to " +
                          std::to_string(static_cast<int>(playButtons.size()) - 1) +
                          ", a battle card; showing the first");
        currentWaveCount = 0;
    }
    UnlockWaveImages();
    const float x = waveImgContainer->anchoredPosition.x;
    // With the strip at x 0 and currentWaveCount 3, the target is (0 - 720) * 3 = -2160, three
    // cards to the left; at count 0 it is 0.
    SlideMenuPanel(waveImgContainer, {(x - kCardSpacing) * static_cast<float>(currentWaveCount), 0.0f});
    CheckAchievements();
}

void MenuChooseWave::ShowCashAndDrops() {
    const PlayerStats& stats = *PlayerStats::Instance();
    supplyDropsTxt->text = std::to_string(stats.SupplyDrops());
    moneyTxt->text = Money(stats.Cash());
}

// Clears the lock from every card up to the one reached. A count of 3 disables entries 0 to 2,
// which opens battles 2, 3 and 4; a count of 0 leaves only the first battle open. The smaller of
// the two sizes keeps the loop inside lockImages.
void MenuChooseWave::UnlockWaveImages() {
    for (int i = 0; i < std::min(currentWaveCount, static_cast<int>(lockImages.size())); ++i)
        lockImages[i]->SetEnabled(false);
}

void MenuChooseWave::CheckAchievements() {
    const PlayerStats& stats = *PlayerStats::Instance();
    const auto& conditions = AchievementConditions();
    // Marks are only ever switched on here, so they have to start hidden.
    for (std::size_t i = 0; i < conditions.size(); ++i)
        if (conditions[i](stats)) clearImages[i]->SetActive(true);
}

void MenuChooseWave::ShowActiveBtn() {
    playButtons[currentWaveCount]->gameObject()->SetActive(true);
}

void MenuChooseWave::LoadScene() {
    loadingPanel->alpha = 1.0f;
    // Nothing else starts while the battle loads.
    mainPanel->interactable = false;
    // Run as a routine so that frames keep being drawn and the bar can move while the scene loads.
    StartRoutine(LoadScene_());
}

// The local shared pointer keeps the operation alive across each wait. A failed load ends the loop
// just as a finished one does, so the routine never polls an operation that has given up.
Routine MenuChooseWave::LoadScene_() {
    const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("dune_fort");
    while (!load->isDone && !load->failed) {
        loadingBar->SetFillAmount(load->progress);
        co_await NextFrame();
    }
}

void MenuChooseWave::BackToMain() {
    SceneManager::LoadScene("Main_Menu");
}

void MenuChooseWave::ClearDataAsk() {
    if (!clearDataConfirm) {
        ClearData();
        return;
    }
    clearDataConfirm->SetActive(true);
    // The main panel stays visible behind the question but takes no input until ClearDataCancel
    // restores it; ClearData ends by calling that too.
    mainPanel->interactable = false;
}

void MenuChooseWave::ClearDataCancel() {
    if (clearDataConfirm) clearDataConfirm->SetActive(false);
    mainPanel->interactable = true;
}

void MenuChooseWave::ClearData() {
    // Deletion must come first: in the other order it would remove the values PopulateValues has
    // just written.
    world().saveStore().DeleteFile();
    // The record writes its first-launch values again at once, so every later screen reads a
    // fresh start; this one changes only when it is opened again.
    PlayerStats::Instance()->PopulateValues();
    ClearDataCancel();
}

void MenuChooseWave::ShopBtn() {
    TogglePanel(shopContainer, shopPanelPos, shopMenuOpen);
}

void MenuChooseWave::AchievmentsBtn() {
    TogglePanel(achievmentsContainer, achievmentsPanelPos, achievmentsMenuOpen);
}

// The parameter open refers to the caller's own flag and holds the old state until the last line.
// Opening therefore hides the main panel and slides this one to (0, 0); closing shows the main
// panel, refreshes the labels and slides this one to its parked position.
void MenuChooseWave::TogglePanel(RectTransform* panel, glm::vec2 parked, bool& open) {
    ShowMainPanel(open);
    // What the shop spent shows on the screen the panel uncovers.
    if (open) ShowCashAndDrops();
    SlideMenuPanel(panel, open ? parked : glm::vec2(0.0f));
    open = !open;
}

// Alpha only changes how the panel looks, so input is switched along with it; otherwise the
// invisible buttons could still be pressed.
void MenuChooseWave::ShowMainPanel(bool shown) {
    mainPanel->alpha = shown ? 1.0f : 0.0f;
    mainPanel->interactable = shown;
    mainPanel->blocksRaycasts = shown;
}

void MenuChooseWave::BuySupplyDrops() {
    PlayerStats& stats = *PlayerStats::Instance();
    // Exactly 500 is enough and leaves 0; with 499 nothing changes, so a purchase never takes the
    // cash below zero.
    if (stats.Cash() < kSupplyDropPrice) return;
    stats.SetSupplyDrops(stats.SupplyDrops() + 1);
    stats.SetCash(stats.Cash() - kSupplyDropPrice);
    ShowCashAndDrops();
}

// Only asks for the ad and credits nothing. The cash comes from RewardedAdCompletedHandler, and
// when no ad is ready the press does nothing.
void MenuChooseWave::EarnCash() {
    Ads& ads = Ads::Get();
    if (ads.IsRewardedReady()) ads.ShowRewarded();
}

// Neither argument is looked at, so a completed ad pays the same 1000 whatever its network or
// placement.
void MenuChooseWave::RewardedAdCompletedHandler(const std::string&, const std::string&) {
    PlayerStats& stats = *PlayerStats::Instance();
    stats.SetCash(stats.Cash() + kRewardedAdCash);
    moneyTxt->text = Money(stats.Cash());
}

// A skipped ad pays nothing.
void MenuChooseWave::RewardedAdSkippedHandler(const std::string&, const std::string&) {}

}  // namespace gp
