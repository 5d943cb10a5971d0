/*
 * Exercises the screen between battles: the strip of battle cards, the cash and supply drop
 * counters, the achievement marks, the two sliding panels, rewarded ads and the clearing of
 * progress. Each test seeds the save through Open, calls the menu's handlers and compares the
 * widgets with PlayerStats. Slides need RunFor before a position is read, while texts change
 * within the handler's call.
 */
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "menus/MenuChooseWave.h"
#include "menus/PlayerSettings.h"
#include "platform/core/World.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gp {
namespace {

class MenuChooseWaveTest : public test::MenuScene {
  protected:
    // Looked up anew on each call, because Open replaces the whole world and a reference kept
    // across it would dangle.
    MenuChooseWave& menu() { return *Get<MenuChooseWave>("ShopCanvas"); }
    // The method hides the component type of the same name inside this class, hence the qualified
    // gp::Text.
    std::string Text(const std::string& path) { return Get<gp::Text>("ShopCanvas/MainPanel/" + path)->text; }
    bool Marked(int i) { return menu().clearImages[static_cast<std::size_t>(i)]->activeSelf(); }
    // Raises the ad service's completion event directly, so the payout can be tested with no ad on
    // screen.
    void CompleteRewardedAd() {
        Ads::Get().onRewardedAdCompleted.Raise(Ads::kAdNetwork, Ads::kRewardedPlacement);
    }
};

TEST_F(MenuChooseWaveTest, OpensTheBattlesReachedAndScrollsTheStripToTheNext) {
    struct Case {
        int currentWaveMain;
        float stripX;
    };
    // With 3 reached, locks 0 to 2 are off and those from 3 on stay on. The strip moves 720 a
    // card, so it rests at 3 * -720 = -2160.
    for (const Case c : {Case{0, 0.0f}, Case{3, -2160.0f}}) {
        SCOPED_TRACE(c.currentWaveMain);
        Open("Shop1", {{"CurrentWaveMain", c.currentWaveMain}});
        tw().RunFor(1.2f);
        for (int i = 0; i < static_cast<int>(menu().lockImages.size()); ++i)
            EXPECT_EQ(menu().lockImages[static_cast<std::size_t>(i)]->enabled(), i >= c.currentWaveMain) << i;
        EXPECT_FLOAT_EQ(menu().waveImgContainer->anchoredPosition.x, c.stripX);
        auto* play = menu().playButtons[static_cast<std::size_t>(c.currentWaveMain)]->gameObject();
        // The button for the next battle stays hidden until ShowActiveBtn, even after the strip
        // has stopped moving.
        EXPECT_FALSE(play->activeSelf());
        menu().ShowActiveBtn();
        EXPECT_TRUE(play->activeSelf());
        EXPECT_FALSE(
            menu().playButtons[static_cast<std::size_t>(c.currentWaveMain) + 1]->gameObject()->activeSelf());
    }
}

TEST_F(MenuChooseWaveTest, ACampaignPositionWithoutACardShowsTheFirst) {
    // 40 lies past the last card, and the menu falls back to index 0 rather than to the nearest
    // card. Using the stored number as an index would read beyond playButtons.
    Open("Shop1", {{"CurrentWaveMain", 40}});
    EXPECT_EQ(menu().currentWaveCount, 0);
    menu().ShowActiveBtn();
    EXPECT_TRUE(menu().playButtons[0]->gameObject()->activeSelf());
}

TEST_F(MenuChooseWaveTest, ShowsCashAndSupplyDrops) {
    Open("Shop1", {{"Cash", 1234}, {"SupplyDrops", 2}});
    EXPECT_EQ(Text("Cash"), "$ 1234");
    EXPECT_EQ(Text("SupplyDrops"), "2");
}

TEST_F(MenuChooseWaveTest, ASupplyDropCostsFiveHundred) {
    struct Case {
        int cash, cashAfter, dropsAfter;
    };
    // The price itself is enough: 500 - 500 leaves 0 and the drops go from 1 to 2. At 499 the
    // purchase is refused and both numbers stay as they were.
    for (const Case c : {Case{500, 0, 2}, Case{499, 499, 1}}) {
        SCOPED_TRACE(c.cash);
        Open("Shop1", {{"Cash", c.cash}, {"SupplyDrops", 1}});
        menu().BuySupplyDrops();
        EXPECT_EQ(stats().Cash(), c.cashAfter);
        EXPECT_EQ(stats().SupplyDrops(), c.dropsAfter);
        EXPECT_EQ(Text("Cash"), "$ " + std::to_string(c.cashAfter));
        EXPECT_EQ(Text("SupplyDrops"), std::to_string(c.dropsAfter));
    }
}

TEST_F(MenuChooseWaveTest, MarksTheAchievementsEarned) {
    Open("Shop1", {{"HeadShots", 24}, {"SoldiersKilled", 200}, {"DestroyPlaneWithRocket", true}});
    EXPECT_EQ(menu().clearImages.size(), 12u);
    const bool expected[12] = {true,  true,  false, false, false, false,
                               false, false, true,  false, false, false};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Marked(i), expected[i]) << i;

    // Open writes just the keys it is given, so the other two values are still in the save and the
    // headshots alone change. Mark 9 was off at 24 and is on at 25, which pins its threshold; mark
    // 10 needs more.
    Open("Shop1", {{"HeadShots", 25}});
    EXPECT_TRUE(Marked(9));
    EXPECT_FALSE(Marked(10));
}

TEST_F(MenuChooseWaveTest, TheMainPanelHidesWhileEitherPanelIsOut) {
    for (const bool closeShopFirst : {true, false}) {
        SCOPED_TRACE(closeShopFirst);
        Open("Shop1");
        CanvasGroup* main = menu().mainPanel;
        const glm::vec2 shopParked = menu().shopContainer->anchoredPosition;
        // Both panels are brought out, so the checks after the next press show what closing one
        // does while the other is still out.
        menu().ShopBtn();
        menu().AchievmentsBtn();
        tw().RunFor(1.2f);
        EXPECT_EQ(menu().shopContainer->anchoredPosition, glm::vec2(0.0f));
        EXPECT_EQ(menu().achievmentsContainer->anchoredPosition, glm::vec2(0.0f));
        EXPECT_EQ(main->alpha, 0.0f);
        EXPECT_FALSE(main->interactable);
        EXPECT_FALSE(main->blocksRaycasts);
        // The handlers toggle, so the same call that opened a panel closes it. Closing one brings
        // the main panel back even though the other is still out: when the achievements close
        // first, the shop stays at the origin.
        closeShopFirst ? menu().ShopBtn() : menu().AchievmentsBtn();
        tw().RunFor(1.2f);
        EXPECT_EQ(main->alpha, 1.0f);
        EXPECT_TRUE(main->interactable);
        EXPECT_TRUE(main->blocksRaycasts);
        EXPECT_EQ(menu().shopContainer->anchoredPosition, closeShopFirst ? shopParked : glm::vec2(0.0f));
    }
}

TEST_F(MenuChooseWaveTest, ACompletedRewardedAdPaysOnlyWhileTheScreenIsEnabled) {
    Open("Shop1", {{"Cash", 100}});
    CompleteRewardedAd();
    EXPECT_EQ(stats().Cash(), 1100);
    EXPECT_EQ(Text("Cash"), "$ 1100");
    // A skipped ad raises its own event and pays nothing, so the cash stays at 100 + 1000 = 1100.
    Ads::Get().onRewardedAdSkipped.Raise(Ads::kAdNetwork, Ads::kRewardedPlacement);
    EXPECT_EQ(stats().Cash(), 1100);
    menu().SetEnabled(false);
    CompleteRewardedAd();
    EXPECT_EQ(stats().Cash(), 1100);
    // Enabling again must leave a single subscription to the event: 2100 is one payment of 1000,
    // and a doubled handler would give 3100.
    menu().SetEnabled(true);
    CompleteRewardedAd();
    EXPECT_EQ(stats().Cash(), 2100);
}

TEST_F(MenuChooseWaveTest, FreeCashShowsARewardedAdOnlyWhenOneIsReady) {
    Open("Shop1");
    Ads::Get().Initialize();
    tw().RunFor(0.5f);
    // The flag is static and would outlast this test, so it is set back below before the second
    // half relies on it.
    Ads::neverReady = true;
    menu().EarnCash();
    EXPECT_EQ(Ads::Get().card(), nullptr);
    Ads::neverReady = false;
    ASSERT_TRUE(Ads::Get().IsRewardedReady());
    menu().EarnCash();
    EXPECT_NE(Ads::Get().card(), nullptr);
}

TEST_F(MenuChooseWaveTest, ClearingAsksFirstThenStartsAFreshRecordAndKeepsTheSettings) {
    Open("Shop1", {{"Cash", 7777}, {"CurrentWaveMain", 5}, {"FireRate", 12}});
    // The volume is changed before clearing to show that it survives: settings have a file of
    // their own, apart from the record that is cleared.
    PlayerSettings::Instance()->SetVolume(0.3f);
    menu().ClearDataAsk();
    EXPECT_TRUE(menu().clearDataConfirm->activeSelf());
    EXPECT_FALSE(menu().mainPanel->interactable);
    menu().ClearDataCancel();
    EXPECT_FALSE(menu().clearDataConfirm->activeSelf());
    EXPECT_EQ(stats().Cash(), 7777);

    menu().ClearDataAsk();
    menu().ClearData();
    EXPECT_FALSE(menu().clearDataConfirm->activeSelf());
    EXPECT_TRUE(menu().mainPanel->interactable);
    // These are the first-launch values, not zeros: a fresh record starts with 1000 cash and a
    // fire rate of 8. The store is read as well, which proves that the reset reached the save and
    // not just the stats in memory.
    EXPECT_EQ(stats().Cash(), 1000);
    EXPECT_EQ(stats().CurrentWaveMain(), 0);
    EXPECT_EQ(stats().FireRate(), 8);
    EXPECT_EQ(store().GetInt("Cash"), 1000);
    EXPECT_EQ(Text("Cash"), "$ 7777");  // the screen changes when it is opened again

    Open("Shop1");
    EXPECT_EQ(Text("Cash"), "$ 1000");
    EXPECT_FLOAT_EQ(PlayerSettings::Instance()->volume(), 0.3f);
}

TEST_F(MenuChooseWaveTest, PlayLoadsTheBattleBehindTheLoadingBar) {
    Open("Shop1");
    EXPECT_EQ(menu().loadingBar->fillAmount, 0.0f);
    menu().LoadScene();
    EXPECT_EQ(menu().loadingPanel->alpha, 1.0f);
    // Two steps show the bar moving while Shop1 is still the live scene. menu() finds its object
    // there, so the bar can't be read once the battle has replaced it.
    tw().Step(2);
    EXPECT_GT(menu().loadingBar->fillAmount, 0.0f);
    tw().Step(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "dune_fort");
}

TEST_F(MenuChooseWaveTest, BackGoesToTheTitleScreen) {
    Open("Shop1");
    menu().BackToMain();
    tw().Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main_Menu");
}

}  // namespace
}  // namespace gp
