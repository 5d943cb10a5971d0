/*
 * Covers the player's settings from file to effect: they are read at start, applied to static
 * values such as the listener's volume, changed through the SettingsPanel and written back. Tests
 * either seed settings.db before Open or press the panel's handlers and open again to see what
 * lasted. The file lies beside the save in the test's own directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MenuScene.h"
#include "menus/PlayerSettings.h"
#include "menus/SettingsPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/OrientationControls.h"
#include "platform/ui/Text.h"

namespace gp {
namespace {

class PlayerSettingsTest : public test::MenuScene {
  protected:
    std::filesystem::path settingsPath() const { return savePath().parent_path() / "settings.db"; }
    // The store is closed when this returns, before Open starts a world that reads the same file.
    // Calling it after Open would be too late for that start.
    void StoreSettings(const std::function<void(SaveStore&)>& write) {
        SaveStore s(settingsPath());
        write(s);
    }
    PlayerSettings& settings() { return *PlayerSettings::Instance(); }
    SettingsPanel& panel() { return *Get<SettingsPanel>("MenuCanvas"); }
    bool FpsShown() { return Find("PlayerSettings/FpsCounter")->activeSelf(); }
};

TEST_F(PlayerSettingsTest, LiveInAFileOfTheirOwnBesideTheSave) {
    EXPECT_EQ(PlayerSettings::PathFor("/somewhere/save.db"), "/somewhere/settings.db");
    EXPECT_EQ(PlayerSettings::PathFor(SaveStore::DefaultPath()), SaveStore::DefaultSettingsPath());
    const char* was = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned. After that
    // the pointer is just tested for null, which tells an unset variable from an empty one when
    // the environment is put back.
    const std::string saved = was ? was : "";
    setenv("XDG_CONFIG_HOME", "/config", 1);
    EXPECT_EQ(SaveStore::DefaultSettingsPath(), "/config/gunpost/settings.db");
    if (was)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(PlayerSettingsTest, StoredSettingsApplyAtStart) {
    StoreSettings([](SaveStore& s) {
        s.SetFloat("LookSensitivity", 1.5f);
        s.SetFloat("Volume", 0.4f);
        s.SetBool("FpsCounter", true);
        s.SetInt("FrameRateCap", 60);
    });
    Open("Main_Menu");
    EXPECT_FLOAT_EQ(OrientationControls::lookSensitivity, 1.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.4f);
    EXPECT_TRUE(FpsShown());
    EXPECT_EQ(settings().frameRateCap(), 60);
    // The panel formats the stored numbers: 1.5 becomes "1.50x" with two decimals, and 0.4 becomes
    // "40%".
    EXPECT_EQ(panel().sensitivityTxt->text, "1.50x");
    EXPECT_EQ(panel().volumeTxt->text, "40%");
    EXPECT_EQ(panel().frameRateTxt->text, "60 fps");
    EXPECT_EQ(panel().fpsCounterTxt->text, "On");
}

TEST_F(PlayerSettingsTest, ThePanelChangesApplyAtOnceAndLast) {
    Open("Main_Menu");
    panel().SensitivityUp();
    panel().VolumeDown();
    panel().ToggleFpsCounter();
    // One press is a step of 0.25 in sensitivity and 0.1 in volume, both starting from 1: 1 + 0.25
    // and 1 - 0.1.
    EXPECT_FLOAT_EQ(OrientationControls::lookSensitivity, 1.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.9f);
    EXPECT_TRUE(FpsShown());
    Open("Main_Menu");
    EXPECT_FLOAT_EQ(settings().lookSensitivity(), 1.25f);
    EXPECT_FLOAT_EQ(settings().volume(), 0.9f);
    EXPECT_TRUE(settings().fpsCounterShown());
}

TEST_F(PlayerSettingsTest, StepsStopAtTheEndsAndComeBackToRoundValues) {
    Open("Main_Menu");
    // Ten steps of 0.1 reach 0 and the other five must be dropped. If they counted, the ten steps
    // up would end at 0.5 and not at 1.
    for (int i = 0; i < 15; ++i)
        panel().VolumeDown();
    EXPECT_FLOAT_EQ(settings().volume(), 0.0f);
    EXPECT_EQ(panel().volumeTxt->text, "0%");
    for (int i = 0; i < 10; ++i)
        panel().VolumeUp();
    EXPECT_FLOAT_EQ(settings().volume(), 1.0f);
    for (int i = 0; i < 20; ++i)
        panel().SensitivityDown();
    EXPECT_FLOAT_EQ(settings().lookSensitivity(), PlayerSettings::kMinSensitivity);
}

TEST_F(PlayerSettingsTest, TheFrameRateCapCyclesAndGoesOverTheGunsRate) {
    Open("Main_Menu");
    Application::isHeadless = false;
    std::vector<int> seen;
    // The cap is read before each press, so the list holds 31, 60, 0, 31 and the fourth press
    // leaves it at 60. That is the cap the checks below expect.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(settings().frameRateCap());
        panel().NextFrameRate();
    }
    EXPECT_EQ(seen, (std::vector<int>{31, 60, 0, 31}));
    // A battle's gun sets the game's own rate when it starts; the player's cap wins.
    Application::targetFrameRate = 31;
    // One frame is enough for the player's 60 to replace the 31 set above.
    tw().Step();
    EXPECT_EQ(Application::targetFrameRate, 60);
    // Moves from 60 to 0, the choice that follows the display. The text names the rate this comes
    // to, and the target is that rate and not 0.
    panel().NextFrameRate();
    EXPECT_EQ(panel().frameRateTxt->text, "Display (60 fps)");
    EXPECT_EQ(Application::targetFrameRate, 60);
}

TEST_F(PlayerSettingsTest, ABadStoredValueIsReportedAndLeftForThePlayerToReplace) {
    StoreSettings([](SaveStore& s) {
        // 7 is above the volume's top of 1, and 45 is not one of the caps in the cycle. Both fall
        // back to their defaults, 1 and 31.
        s.SetFloat("Volume", 7.0f);
        s.SetInt("FrameRateCap", 45);
    });
    std::vector<std::string> log;
    // The sink is in place before Open because the settings are read during it. It holds a
    // reference to the local log, so it is removed straight afterwards.
    Debug::SetSink([&](Debug::Level, std::string_view m) { log.emplace_back(m); });
    Open("Main_Menu");
    Debug::SetSink(nullptr);
    EXPECT_FLOAT_EQ(settings().volume(), 1.0f);
    EXPECT_EQ(settings().frameRateCap(), 31);
    bool named = false;
    for (const std::string& line : log)
        named = named || (line.find("settings.db") != std::string::npos &&
                          line.find("\"Volume\" holds 7") != std::string::npos);
    EXPECT_TRUE(named);
    // The file still holds the 7: falling back to the default doesn't overwrite what was stored.
    EXPECT_FLOAT_EQ(SaveStore(settingsPath()).GetFloat("Volume"), 7.0f);
}

}  // namespace
}  // namespace gp
