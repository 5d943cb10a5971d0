/*
 * Drives the title screen through the handlers its buttons use and checks what the player would
 * see and what is kept in the save. A test opens Main_Menu, calls a handler, lets frames run and
 * then reads the scene or the stats. Opening the scene again in the same test is a restart on the
 * same save, which shows what was really stored.
 */
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "menus/MainMenu.h"
#include "platform/core/World.h"
#include "platform/input/SystemInfo.h"
#include "platform/services/Ads.h"
#include "platform/services/GameServices.h"
#include "platform/ui/RectTransform.h"

namespace gp {
namespace {

class MainMenuTest : public test::MenuScene {
  protected:
    MainMenu& menu() { return *Get<MainMenu>("MenuCanvas"); }
    bool Shown(const char* scheme) { return Find(std::string("MenuCanvas/Aiming/") + scheme)->activeSelf(); }
};

TEST_F(MainMenuTest, OffersOnlyTheSchemesTheDeviceCanSense) {
    struct Case {
        bool gyroscope, accelerometer;
    };
    // The stored scheme is 1 in all four cases and must still be 1 afterwards, so hiding a button
    // for a sensor the device lacks doesn't rewrite the player's choice.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "gyroscope " << c.gyroscope << ", accelerometer " << c.accelerometer);
        Open("Main_Menu", {{"ControlScheme", 1}},
             [&] { SystemInfo::OverrideSupport(c.gyroscope, c.accelerometer); });
        EXPECT_EQ(Shown("Gyroscope"), c.gyroscope);
        EXPECT_EQ(Shown("Accelerometer"), c.accelerometer);
        EXPECT_EQ(stats().ControlScheme(), 1);
    }
}

TEST_F(MainMenuTest, StartsTheGameServicesAndTheAds) {
    Open("Main_Menu");
    EXPECT_TRUE(Ads::Get().isInitialized());
    EXPECT_TRUE(GameServices::Get().isInitialized());
}

TEST_F(MainMenuTest, TheSettingsPanelSlidesInAndBackToWhereItStarted) {
    Open("Main_Menu");
    auto* panel = Get<RectTransform>("MenuCanvas/Settings");
    const glm::vec2 parked = panel->anchoredPosition;
    // A panel parked at the origin would meet both position checks without moving at all.
    ASSERT_NE(parked, glm::vec2(0.0f));
    menu().SettingsBtn();
    // The positions are compared exactly, so the run has to outlast the slide and the slide has to
    // end right on its target.
    tw().RunFor(1.2f);
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(0.0f));
    EXPECT_TRUE(menu().settingsMenuOpen);
    menu().SettingsBtn();
    tw().RunFor(1.2f);
    EXPECT_EQ(panel->anchoredPosition, parked);
    EXPECT_FALSE(menu().settingsMenuOpen);
}

TEST_F(MainMenuTest, AChosenSchemeIsMarkedAndKeptAcrossARestart) {
    Open("Main_Menu");
    menu().EnableAccel();
    // Nothing is passed to store here, so the 1 read below comes from what EnableAccel saved. The
    // second half expects 0 the same way, and no single default could satisfy both.
    Open("Main_Menu");
    EXPECT_EQ(stats().ControlScheme(), 1);
    EXPECT_TRUE(Find("MenuCanvas/Aiming/Accelerometer/Chosen")->activeSelf());
    EXPECT_FALSE(Find("MenuCanvas/Aiming/Gyroscope/Chosen")->activeSelf());
    menu().EnableGyro();
    tw().Step();
    EXPECT_TRUE(Find("MenuCanvas/Aiming/Gyroscope/Chosen")->activeSelf());
    Open("Main_Menu");
    EXPECT_EQ(stats().ControlScheme(), 0);
}

TEST_F(MainMenuTest, PlayOpensTheMenuBetweenBattles) {
    Open("Main_Menu");
    menu().LoadScene();
    tw().Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop1");
}

}  // namespace
}  // namespace gp
