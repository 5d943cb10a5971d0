/*
 * Plays the shipped battle scene through its buttons and scripted keys, and checks what the
 * screen, the spawner and the stored record do in answer. A test starts with Open, which writes
 * the record, loads the scene and finds the screen and the spawner; the other helpers rely on that
 * scene. Clicks go through a helper that insists the button takes input, then steps the world so
 * that the effect can be seen.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/Health.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "damage/EnemieSoldier.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SystemInfo.h"
#include "platform/render/HudMarker.h"
#include "platform/render/HudMarkers.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The shipped battle screen, pressed as a player (or the autopilot) presses it: through its
// buttons, which must be shown and take input before they do anything.
class BattleScreenSceneTest : public ::testing::Test {
  protected:
    BattleScreenSceneTest() { RegisterGameTypes(); }

    void Open(bool tutorial, int supplyDrops = 0, int radar = 0) {
        {
            // The store lives in its own scope, so it is closed again before the scene load reads
            // the record.
            SaveStore store(tw.savePath());
            store.SetBool("Tutorial", tutorial);
            store.SetInt("SupplyDrops", supplyDrops);
            store.SetInt("Radar", radar);
        }
        // Both sensors are reported as present, so the choice of schemes does not depend on the
        // machine that runs the test.
        SystemInfo::OverrideSupport(true, true);
        ASSERT_TRUE(tw->LoadSceneNow("dune_fort"));
        // One step lets the scene's components start before they are looked up and used.
        tw.Step();
        ui = FindObjectOfType<UIManager>();
        spawner = FindObjectOfType<WaveSpawner>();
        ASSERT_NE(ui, nullptr);
    }
    // Uses EXPECT because the fatal ASSERT macros work only in functions that return void. Callers
    // must therefore cope with null, which also comes back when the object has no Button.
    Button* ButtonAt(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<Button>() : nullptr;
    }
    // Clicks a button that a player can reach; fails the test if it is hidden or shut.
    void Click(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_NE(b, nullptr);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // a bad click still run.
        ASSERT_TRUE(b->TakesInput()) << path;
        b->Click();
        tw.Step();
    }
    InputScript& Input() { return tw->GetOrAddSystem<InputSystem>().Script(); }

    test::TestWorld tw;
    // Plain pointers into the scene that Open loaded. They are stale once a button loads another
    // scene.
    UIManager* ui = nullptr;
    WaveSpawner* spawner = nullptr;
};

TEST_F(BattleScreenSceneTest, TheFirstBattleGoesThroughTheSchemeAndSevenStepsBeforeAnythingSpawns) {
    Open(true);
    EXPECT_FALSE(ButtonAt("GunControls/FireButton")->TakesInput());
    Click("PlayerCanvas/SchemePanel/AccelButton");
    EXPECT_EQ(PlayerStats::Instance()->ControlScheme(), 1);
    EXPECT_TRUE(GameObject::Find("OrientationControls/AccelerometerInput")->activeSelf());
    // Six presses for seven texts: press 1 leaves text 0 and press 6 brings up text 6. The last
    // step has no Next press and is closed by key instead.
    for (int step = 1; step <= 6; ++step) {
        EXPECT_EQ(ui->text_->text, ui->tutText[step - 1]);
        Click("PlayerCanvas/TutorialPanel/Box/NextButton");
    }
    EXPECT_EQ(ui->text_->text, ui->tutText[6]);
    EXPECT_FALSE(spawner->canSpawn);
    // Enter, the desktop's way, closes it.
    Input().PressKey("Return").Then().ReleaseKey("Return");
    tw.Step(2);
    EXPECT_TRUE(spawner->canSpawn);
    EXPECT_FALSE(PlayerStats::Instance()->Tutorial());
    EXPECT_TRUE(ButtonAt("GunControls/FireButton")->TakesInput());
}

TEST_F(BattleScreenSceneTest, TheBattleControlsWorkTheirOperationsOnceAwake) {
    Open(false, 1);
    EXPECT_FALSE(ButtonAt("GunControls/SupplyButton")->TakesInput());
    // Without the tutorial the controls take input ten seconds after the start; before that the
    // click below would fail.
    tw.RunFor(10.1f);
    EXPECT_EQ(ui->supplyDropsText->text, "1");
    Click("GunControls/SupplyButton");
    EXPECT_EQ(PlayerStats::Instance()->SupplyDrops(), 0);
    EXPECT_EQ(ui->supplyDropsText->text, "0");

    Input().PressKey("P").Then().ReleaseKey("P");
    tw.Step(2);
    EXPECT_TRUE(ui->isPaused);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    Input().PressKey("Escape").Then().ReleaseKey("Escape");
    // Keys must still be read while the time scale is 0, or a paused battle could not be resumed.
    tw.Step(2);
    EXPECT_FALSE(ui->isPaused);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// Retry plays what the stored campaign position says: the next battle after a win.
TEST_F(BattleScreenSceneTest, AWonBattleShowsVictoryEvenIfALateHitKillsThePostAndRetryPlaysTheNextBattle) {
    Open(false);
    const int cash = PlayerStats::Instance()->Cash();
    // Puts the spawner at the end of the fifth wave, which has index 4: its units are counted as
    // spawned and the spawner waits for them to be gone. None are alive, so the battle is won
    // within the next second or so.
    spawner->nextWave = 4;
    spawner->currentWaveNumber = 4;
    spawner->enemyCountPerWave = static_cast<int>(spawner->waves[4].enemy.size());
    spawner->state = SpawnState::WAITING;
    tw.RunFor(1.1f);
    ASSERT_TRUE(ui->victoryObject->activeSelf());
    EXPECT_EQ(PlayerStats::Instance()->CurrentWave(), 5);
    EXPECT_FALSE(ButtonAt("GunControls/FireButton")->TakesInput());

    FindObjectOfType<Health>()->Damage(5000.0f);  // a rocket already in flight
    EXPECT_FALSE(ui->skullObject->activeSelf());
    // The results put up their buttons six seconds after the end, and Retry cannot be clicked
    // earlier.
    tw.RunFor(6.1f);
    EXPECT_EQ(ui->healthRemaining->text, "100 %");
    // No units were paid for, so the gain is the health bonus alone: 100 per cent times 10 at
    // enemy level 1. The late hit must not lower it.
    EXPECT_EQ(PlayerStats::Instance()->Cash(), cash + 1000);
    Click("PlayerCanvas/ResultsPanel/Buttons/RetryButton");
    tw.Step();
    UIManager* fresh = FindObjectOfType<UIManager>();
    ASSERT_NE(fresh, nullptr);
    // The old pointer is only compared here, not followed, because Retry has loaded the scene
    // anew.
    EXPECT_NE(fresh, ui);
    EXPECT_FALSE(fresh->battleOver());
    // Waves count from 0, so after waves 0 to 4 the next battle opens at 5.
    EXPECT_EQ(FindObjectOfType<WaveSpawner>()->currentWaveNumber, 5);
}

TEST_F(BattleScreenSceneTest, AHitSplashesBloodAndALostBattleKeepsItsPlaceInTheCampaign) {
    Open(false);
    auto* health = FindObjectOfType<Health>();
    // 100 of 1000 leaves the 90 per cent expected below.
    health->Damage(100.0f);
    tw.RunFor(0.3f);
    EXPECT_GT(ui->bloodImage->color.a, 0.5f);
    EXPECT_EQ(ui->healthPercent->text, "90 %");
    health->Damage(5000.0f);
    EXPECT_TRUE(ui->skullObject->activeSelf());
    EXPECT_FALSE(ui->victoryObject->activeSelf());
    tw.RunFor(6.1f);
    // The position moves on with a win alone, so a loss in the first battle leaves it at 0.
    EXPECT_EQ(PlayerStats::Instance()->CurrentWave(), 0);
    Click("PlayerCanvas/ResultsPanel/Buttons/MenuButton");
    tw.Step(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop1");
}

TEST_F(BattleScreenSceneTest, ABoughtRadarMarksTheLivingUnitsAndNotTheDead) {
    Open(false, 0, 1);
    ASSERT_NE(HudMarkers::Instance(), nullptr);
    EXPECT_TRUE(HudMarkers::Instance()->isActiveAndEnabled());
    EnemieSoldier* soldier = nullptr;
    // Waits up to 3720 frames for a soldier. Empty entries, inactive objects and dead soldiers are
    // passed over, since a marker on those would prove nothing.
    for (int frame = 0; frame < 31 * 120 && !soldier; ++frame) {
        tw.Step();
        for (GameObject* g : tw->objects())
            if (auto* s = g ? g->GetComponent<EnemieSoldier>() : nullptr;
                s && g->activeInHierarchy() && s->IsAlive())
                soldier = s;
    }
    ASSERT_NE(soldier, nullptr) << "the first wave brings soldiers";
    const HudMarker* marker = soldier->GetComponent<HudMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isActiveAndEnabled());
    soldier->Damage(1000.0f);
    // There is no step between the hit and this check: the marker must go off within the Damage
    // call itself.
    EXPECT_FALSE(marker->isActiveAndEnabled()) << "a dead soldier lying in the sand is not marked";
}

TEST_F(BattleScreenSceneTest, WithoutTheRadarTheMarkersStayOff) {
    Open(false);
    // The markers exist in the scene either way; the upgrade decides whether they are switched on.
    ASSERT_NE(HudMarkers::Instance(), nullptr);
    EXPECT_FALSE(HudMarkers::Instance()->isActiveAndEnabled());
}

}  // namespace
}  // namespace gp
