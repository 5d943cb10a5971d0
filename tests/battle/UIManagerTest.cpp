/*
 * Tests the battle screen apart from the shipped scene, on objects built in code. The fixture
 * makes the stored record first, so that a test can change it; Build then assembles the screen and
 * starts it, and what it shows at the start depends on that record and on the sensors reported.
 * The tests call the screen's own methods or raise the two events that end a battle, then step
 * time to watch the tutorial, the blood splash and the count of the results. Because the end
 * events are static, they are emptied after being raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Health.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/input/SystemInfo.h"
#include "platform/render/HudMarkers.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"
#include "weapons/TurretCamera.h"
#include "weapons/TurretRotation.h"

namespace gp {
namespace {

// The battle screen built in code: every text, panel and button it drives, a player's
// health, a spawner held back, and the record of a first launch unless a test changes it.
class UIManagerTest : public ::testing::Test {
  protected:
    UIManagerTest() {
        RegisterGameTypes();
        // Made and started ahead of the screen. Values set between this and Build are there when
        // the screen starts; values set later test how it follows a change.
        stats = tw.Create("PlayerStats")->AddComponent<PlayerStats>();
        tw.Step();
    }

    Text* Label(const std::string& name) { return tw.Create(name)->AddComponent<Text>(); }
    // The three values are separate on purpose: a panel can be visible and interactable and still
    // let presses through because it does not block raycasts.
    CanvasGroup* Panel(const std::string& name, float alpha, bool interactable, bool blocks) {
        auto* g = tw.Create(name)->AddComponent<CanvasGroup>();
        g->alpha = alpha;
        g->interactable = interactable;
        g->blocksRaycasts = blocks;
        return g;
    }
    // The button is added while its object is active and then hidden, so a test can tell whether
    // the screen brought it up.
    Button* HiddenButton(const std::string& name) {
        GameObject* g = tw.Create(name);
        auto* b = g->AddComponent<Button>();
        g->SetActive(false);
        return b;
    }
    // The icons start switched off, so an icon found on later was switched on by the screen.
    std::vector<Image*> Icons(const std::string& row, int count) {
        std::vector<Image*> icons;
        for (int i = 0; i < count; ++i) {
            auto* image = tw.Create(row + std::to_string(i))->AddComponent<Image>();
            image->SetEnabled(false);
            icons.push_back(image);
        }
        return icons;
    }

    // The screen starts at the next step, with the panels as the battle scene has them.
    void Build() {
        GameObject* spawnerObject = tw.Create("SpawnManager");
        spawnerObject->SetActive(false);  // only its flags are read here
        spawner = spawnerObject->AddComponent<WaveSpawner>();
        GameObject* post = tw.Create("Player");
        post->SetActive(false);  // its health is set by hand
        health = post->AddComponent<Health>();
        health->startHealth = 1000.0f;
        health->currentHealth = 1000.0f;

        GameObject* canvas = tw.Create("PlayerCanvas");
        // Kept inactive while the fields are filled in. The screen starts when the canvas is
        // activated at the end, and by then nothing it refers to may be missing.
        canvas->SetActive(false);
        ui = canvas->AddComponent<UIManager>();
        ui->healthScript = health;
        ui->waveSpawner = spawner;
        ui->slider = tw.Create("HealthBar")->AddComponent<Slider>();
        // The loop runs over the addresses of the fields, so each field gets a Text of its own and
        // a check on one cannot pass because of another.
        for (Text** t : {&ui->currentAmmoText, &ui->totalAmmoText, &ui->healthPercent, &ui->text_,
                         &ui->unitsDestroyed, &ui->unitsDestroyedMoney, &ui->healthRemaining,
                         &ui->healthRemainingMoney, &ui->CashEarnedText, &ui->supplyDropsText})
            *t = Label("Text");
        ui->currentRockets = Icons("Rocket", 10);
        ui->currentMissile = Icons("Missile", 10);
        // The controls are visible but do not block raycasts, which keeps them from taking
        // presses. The tests watch blocksRaycasts to see when they wake.
        ui->gameControlsPanel = Panel("GameControls", 1, true, false);
        ui->tutPanel = Panel("Tutorial", 0, true, true);
        ui->controlsPanel = Panel("Schemes", 0, true, true);
        ui->finalGamePanel = Panel("Results", 0, false, false);
        // The order matters: index 0 is the gyroscope and index 1 the accelerometer, as in the
        // stored scheme.
        ui->controlButtons = {HiddenButton("Gyro"), HiddenButton("Accel")};
        ui->gyroInputObject = tw.Create("GyroscopeInput");
        ui->accelInputObject = tw.Create("AccelerometerInput");
        ui->accelInputObject->SetActive(false);
        for (GameObject** cam : {&ui->cam1Object, &ui->cam2Object}) {
            *cam = tw.Create("Camera");
            (*cam)->SetActive(false);  // their behaviours need a whole gun post to run
        }
        // The cameras' objects stay inactive, so these never run; the tests read just their
        // enabled flags, which the choice of scheme changes.
        ui->cam1Object->AddComponent<TurretCamera>();
        ui->cam2Object->AddComponent<TurretRotation>();
        for (int i = 0; i < UIManager::kTutorialSteps; ++i) {
            auto* image = tw.Create("Step" + std::to_string(i))->AddComponent<Image>();
            // The picture and its outline are switched separately: a step that is over loses its
            // outline.
            image->gameObject()->AddComponent<Outline>();
            image->SetEnabled(false);
            ui->tutImgs.push_back(image);
            ui->tutText.push_back("step " + std::to_string(i));
        }
        ui->nextBtn = tw.Create("Next")->AddComponent<Button>();
        ui->closeBtn = HiddenButton("Close");
        ui->skullObject = tw.Create("Skull");
        ui->victoryObject = tw.Create("Victory");
        ui->skullObject->SetActive(false);
        ui->victoryObject->SetActive(false);
        ui->buttonsHolderLoose = tw.Create("Buttons");
        ui->buttonsHolderLoose->SetActive(false);
        // Everything above must be set by now. The step that follows lets the screen start before
        // Build returns.
        canvas->SetActive(true);
        tw.Step();
    }

    // The battle ends as the spawner and the health end it.
    static void Win() { RaiseAndEmpty(WaveSpawner::onWavesFinishid); }
    static void Die() { RaiseAndEmpty(Health::onDeath); }
    // Clearing after the raise matches what the spawner and the health do. Without it the screen
    // of an earlier Build in the same test would still be listening at the next end.
    static void RaiseAndEmpty(Event<>& event) {
        event.Raise();
        event.Clear();
    }

    test::TestWorld tw;
    PlayerStats* stats = nullptr;
    UIManager* ui = nullptr;
    WaveSpawner* spawner = nullptr;
    Health* health = nullptr;
};

TEST_F(UIManagerTest, TheFirstBattleOffersTheSchemesTheDeviceCanSense) {
    struct Case {
        bool gyroscope, accelerometer;
        bool gyroOffered, accelOffered;
    };
    // Neither sensed: both offered, or the battle could never start.
    for (const Case c : {Case{true, true, true, true}, Case{false, true, false, true},
                         Case{true, false, true, false}, Case{false, false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.gyroscope) + " " + std::to_string(c.accelerometer));
        // Set before Build, because the offer is made when the screen starts.
        SystemInfo::OverrideSupport(c.gyroscope, c.accelerometer);
        Build();
        EXPECT_FLOAT_EQ(ui->controlsPanel->alpha, 1.0f);
        EXPECT_EQ(ui->controlButtons[0]->gameObject()->activeSelf(), c.gyroOffered);
        EXPECT_EQ(ui->controlButtons[1]->gameObject()->activeSelf(), c.accelOffered);
        EXPECT_FALSE(spawner->canSpawn);
    }
}

TEST_F(UIManagerTest, PickingTheAccelerometerStoresItThenSevenStepsHoldTheSpawnerBack) {
    Build();
    // Picking a scheme stores it, swaps the input objects, turns both camera behaviours off and
    // goes straight on to the first tutorial step.
    ui->EnableAccel();
    EXPECT_EQ(stats->ControlScheme(), 1);
    EXPECT_TRUE(ui->accelInputObject->activeSelf());
    EXPECT_FALSE(ui->gyroInputObject->activeSelf());
    EXPECT_FALSE(ui->cam1Object->GetComponent<TurretCamera>()->enabled());
    EXPECT_FALSE(ui->cam2Object->GetComponent<TurretRotation>()->enabled());
    EXPECT_FLOAT_EQ(ui->controlsPanel->alpha, 0.0f);
    EXPECT_FALSE(ui->controlsPanel->blocksRaycasts);
    EXPECT_FLOAT_EQ(ui->tutPanel->alpha, 1.0f);
    EXPECT_TRUE(ui->tutPanel->blocksRaycasts);
    EXPECT_EQ(ui->text_->text, "step 0");
    EXPECT_TRUE(ui->tutImgs[0]->enabled());
    EXPECT_FALSE(ui->tutImgs[1]->enabled());

    // Six presses lead from step 0 to step 6. After each the outline of the step left behind is
    // off and the new picture is on.
    for (int step = 1; step <= 6; ++step) {
        tw.RunFor(10.0f);  // however long the player reads, nothing spawns
        EXPECT_FALSE(spawner->canSpawn);
        ASSERT_TRUE(ui->nextBtn->gameObject()->activeSelf());
        ui->NextButton();
        tw.Step();
        EXPECT_EQ(ui->text_->text, "step " + std::to_string(step));
        EXPECT_FALSE(ui->tutImgs[step - 1]->GetComponent<Outline>()->enabled()) << step;
        EXPECT_TRUE(ui->tutImgs[step]->enabled()) << step;
    }
    // On the last step Next gives way to Close, so the tutorial cannot be run past its end by
    // pressing on.
    EXPECT_FALSE(ui->nextBtn->gameObject()->activeSelf());
    EXPECT_TRUE(ui->closeBtn->gameObject()->activeSelf());
    ui->NextButton();  // a stray press past the last step
    // The count stays at 6, the last valid index into the seven texts and pictures.
    EXPECT_EQ(ui->tutCount, 6);

    ui->CloseTutPanel();
    // Closing is what lets the spawner go, and it clears the tutorial flag in the record so that
    // the next battle starts without it.
    EXPECT_TRUE(spawner->canSpawn);
    EXPECT_FALSE(stats->Tutorial());
    EXPECT_FALSE(ui->fadeImg);
    EXPECT_TRUE(ui->gameControlsPanel->blocksRaycasts);
    EXPECT_FLOAT_EQ(ui->tutPanel->alpha, 0.0f);
    // The last step has no Next press to switch its outline off, so closing has to do it.
    EXPECT_FALSE(ui->tutImgs[6]->GetComponent<Outline>()->enabled());
}

TEST_F(UIManagerTest, TheHighlightBlinksOnceASecondUntilTheTutorialCloses) {
    Build();
    Outline* outline = ui->tutImgs[0]->GetComponent<Outline>();
    // Full at the start, so the values below measure the fade alone.
    outline->effectColor.a = 1.0f;
    ui->EnableGyro();
    EXPECT_EQ(stats->ControlScheme(), 0);
    EXPECT_TRUE(ui->gyroInputObject->activeSelf());
    // The times add up from the pick: half faded at 0.5 seconds, nearly gone at 0.95 and back near
    // full at 1.05.
    tw.RunFor(0.5f);
    EXPECT_GT(outline->effectColor.a, 0.1f);
    EXPECT_LT(outline->effectColor.a, 0.5f);
    tw.RunFor(0.45f);
    EXPECT_LT(outline->effectColor.a, 0.05f);
    tw.RunFor(0.1f);
    EXPECT_GT(outline->effectColor.a, 0.8f);  // back to full, and fading again
    ui->CloseTutPanel();
    // The blink does not stop at the moment of closing. It runs to its next check, which leaves
    // the outline at full, and the half second after that shows that no new fade begins.
    tw.RunFor(1.0f);
    EXPECT_FLOAT_EQ(outline->effectColor.a, 1.0f);  // stopped at its next check
    tw.RunFor(0.5f);
    EXPECT_FLOAT_EQ(outline->effectColor.a, 1.0f);
}

TEST_F(UIManagerTest, AnOrdinaryBattleAppliesTheStoredSchemeAndWakesTheControlsAfterTenSeconds) {
    // The record must say this before Build, since the screen chooses between tutorial and
    // ordinary start only once.
    stats->SetTutorial(false);
    stats->SetControlScheme(1);
    Build();
    EXPECT_TRUE(ui->accelInputObject->activeSelf());
    // Off under the accelerometer scheme, here taken from the record with no button pressed.
    EXPECT_FALSE(ui->cam1Object->GetComponent<TurretCamera>()->enabled());
    EXPECT_FALSE(ui->tutPanel->interactable);
    EXPECT_FLOAT_EQ(ui->controlsPanel->alpha, 0.0f);
    // 9.5 seconds is too early and 10.1 is past the mark, so the wait is pinned to about ten
    // seconds.
    tw.RunFor(9.5f);
    EXPECT_FALSE(ui->gameControlsPanel->blocksRaycasts);
    tw.RunFor(0.6f);
    EXPECT_TRUE(ui->gameControlsPanel->blocksRaycasts);
    EXPECT_FALSE(ui->controlsPanel->blocksRaycasts);
}

TEST_F(UIManagerTest, TheHudStartsFromTheRecordAndShowsOneIconPerRocketAndMissile) {
    // A capacity of 5 lights icons 0 to 4 and leaves the other five of the row dark.
    stats->SetRocketsCapacity(5);
    stats->SetMissilesCapacity(5);
    stats->SetSupplyDrops(2);
    Build();
    EXPECT_EQ(ui->currentAmmoText->text, std::to_string(stats->AmmoCapacity()));
    EXPECT_EQ(ui->supplyDropsText->text, "2");
    for (const std::vector<Image*>* row : {&ui->currentRockets, &ui->currentMissile})
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ((*row)[i]->enabled(), i < 5) << i;

    // Switching off index 4 leaves four icons on. Indexes outside the row, here -1 and 10, must be
    // ignored and not reach past the list.
    ui->DeactivateImage(ui->currentRockets, 4);
    ui->DeactivateImage(ui->currentRockets, -1);
    ui->ActivateImage(ui->currentRockets, 10);  // past the row
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ui->currentRockets[i]->enabled(), i < 4) << i;

    // Changed in the record and not through the screen, which has to pick the new number up by
    // itself at the next step.
    stats->SetSupplyDrops(1);
    tw.Step();
    EXPECT_EQ(ui->supplyDropsText->text, "1");
}

TEST_F(UIManagerTest, TheRadarSwitchesTheMarkersOnOnlyWhenOwned) {
    for (int radar : {0, 1}) {
        SCOPED_TRACE(radar);
        stats->SetRadar(radar);
        // The markers have to exist before Build, because the screen looks for them when it
        // starts. They begin switched off, so that an owned radar has something to change.
        auto* markers = tw.Create("HudMarkers")->AddComponent<HudMarkers>();
        markers->SetEnabled(false);
        Build();
        EXPECT_EQ(markers->enabled(), radar == 1);
        // Puts this round's markers out of the way, so that the next round's screen finds the new
        // ones.
        markers->gameObject()->SetActive(false);
    }
}

TEST_F(UIManagerTest, TheHealthTextShowsUpToTwoDecimalsAndAHitSplashesBloodOnceASecond) {
    Build();
    // Build leaves the blood picture out, so it is supplied here, fully clear, before the first
    // hit.
    ui->bloodImage = tw.Create("Blood")->AddComponent<Image>();
    ui->bloodImage->color.a = 0.0f;
    ui->SetMaxHealth(1000.0f);
    struct Case {
        float health;
        const char* text;
    };
    for (const Case c :
         {Case{1000.0f, "100 %"}, Case{333.333f, "33.33 %"}, Case{500.0f, "50 %"}, Case{0.0f, "0 %"}}) {
        // The health and the value handed to the screen are kept equal, as they are after a real
        // hit.
        health->currentHealth = c.health;
        ui->SetHealth(c.health);
        EXPECT_EQ(ui->healthPercent->text, c.text);
        EXPECT_FLOAT_EQ(ui->slider->value(), c.health);
    }

    ui->SetMaxHealth(1000.0f);
    // The cases above contain falls in health, which count as hits. Two seconds let their splash
    // run out, so the next hit starts from a clear picture.
    tw.RunFor(2.0f);
    ui->SetHealth(900.0f);
    tw.RunFor(0.3f);
    EXPECT_NEAR(ui->bloodImage->color.a, 0.6f, 1e-4f);
    tw.RunFor(0.2f);
    // Half a second after the first hit. A splash begun anew here would still be showing at the
    // check 0.75 seconds later; the first one has ended by then, 1.25 seconds after it began.
    ui->SetHealth(850.0f);  // within the second: the splash goes on as it was
    ui->SetHealth(950.0f);  // healing splashes nothing
    tw.RunFor(0.75f);
    EXPECT_NEAR(ui->bloodImage->color.a, 0.0f, 1e-4f);
    // More than a second after the first splash began, so this hit is free to start a new one.
    ui->SetHealth(800.0f);
    tw.RunFor(0.2f);
    EXPECT_NEAR(ui->bloodImage->color.a, 0.6f, 1e-4f);

    // Hits every second keep the splash up: the last one's fading out does not cut the next short.
    for (int hit = 0; hit < 3; ++hit) {
        // With the 0.2 below, the hits come 1.05 seconds apart, just over the one-second limit, so
        // each starts its own splash. The health falls 700, 650, 600, so none of them counts as
        // healing.
        tw.RunFor(0.85f);
        ui->SetHealth(700.0f - 50.0f * static_cast<float>(hit));
        tw.RunFor(0.2f);
        EXPECT_NEAR(ui->bloodImage->color.a, 0.6f, 1e-4f) << hit;
    }
}

TEST_F(UIManagerTest, PausingFreezesTimeAndSoundAndPausingAgainResumes) {
    Build();
    ui->pausePanel = tw.Create("Paused");
    ui->pausePanel->SetActive(false);
    // One method does both: the first call pauses and the second resumes, and the second must undo
    // all four changes.
    ui->PauseGame();
    EXPECT_TRUE(ui->isPaused);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    ui->PauseGame();
    EXPECT_FALSE(ui->isPaused);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
}

// The results count, second by second: units, then the health bonus, then the total credited.
TEST_F(UIManagerTest, ALostBattlePaysTheUnitsDestroyedAndNoHealthBonus) {
    stats->SetCash(100);
    Build();
    // No advertisement may come up here, so that the buttons appear on the plain six-second count.
    Ads::neverReady = true;
    // The spawner's totals are static and the spawner here never runs, so the test writes them
    // itself just before the end.
    WaveSpawner::enemiesDestroyed = 12;
    WaveSpawner::cashEarned = 650;
    // Set before the event is raised, because the result reads the health left at that moment.
    health->currentHealth = 0.0f;
    Die();
    EXPECT_TRUE(ui->skullObject->activeSelf());
    EXPECT_FALSE(ui->victoryObject->activeSelf());
    EXPECT_FLOAT_EQ(ui->finalGamePanel->alpha, 1.0f);
    EXPECT_TRUE(ui->finalGamePanel->blocksRaycasts);
    EXPECT_FLOAT_EQ(ui->gameControlsPanel->alpha, 0.0f);
    EXPECT_FALSE(ui->gameControlsPanel->interactable);
    EXPECT_EQ(ui->unitsDestroyed->text, "12");
    EXPECT_EQ(ui->healthRemaining->text, "0 %");
    EXPECT_EQ(ui->unitsDestroyedMoney->text, "650 $");
    // The units and their money are shown at once, while the bonus is still blank: it is due a
    // second later.
    EXPECT_EQ(ui->healthRemainingMoney->text, "");
    tw.RunFor(1.05f);
    EXPECT_EQ(ui->healthRemainingMoney->text, "0 $");
    // The cash stays untouched until the total is shown.
    EXPECT_EQ(stats->Cash(), 100);
    tw.RunFor(1.0f);
    EXPECT_EQ(ui->CashEarnedText->text, "650 $");
    // 100 in the record and 650 earned. A lost battle adds no bonus, so the total is 750.
    EXPECT_EQ(stats->Cash(), 750);
    // The waits add up to 5.95 seconds here and to 6.15 after the next one, either side of the
    // six-second mark.
    tw.RunFor(3.9f);
    EXPECT_FALSE(ui->buttonsHolderLoose->activeSelf());
    tw.RunFor(0.2f);  // 6 seconds after the end, with no advertisement ready
    EXPECT_TRUE(ui->buttonsHolderLoose->activeSelf());
}

TEST_F(UIManagerTest, AWonBattlesHealthBonusIsItsWholePerCentTimesTenTimesTheEnemyLevel) {
    struct Case {
        float health;
        int level;
        const char* percent;
        int bonus;
    };
    // The per cent is cut down to a whole number, not rounded: 999.9 of 1000 is 99.99, shown as
    // 99, and pays 99 * 10 * 2 = 1980. 5.5 is 0.55 per cent and pays nothing, even for a win at
    // level 3.
    for (const Case c : {Case{1000.0f, 1, "100 %", 1000}, Case{1000.0f, 3, "100 %", 3000},
                         Case{999.9f, 2, "99 %", 1980}, Case{5.5f, 3, "0 %", 0}}) {
        SCOPED_TRACE(c.health);
        stats->SetCash(0);
        stats->SetEnemyLevel(c.level);
        Build();
        WaveSpawner::cashEarned = 40;
        health->currentHealth = c.health;
        Win();
        EXPECT_TRUE(ui->victoryObject->activeSelf());
        EXPECT_FALSE(ui->skullObject->activeSelf());
        EXPECT_EQ(ui->healthRemaining->text, c.percent);
        tw.RunFor(2.05f);
        EXPECT_EQ(ui->healthRemainingMoney->text, std::to_string(c.bonus) + " $");
        // The 40 earned for units is not multiplied by the level: 1980 becomes 2020.
        EXPECT_EQ(ui->CashEarnedText->text, std::to_string(40 + c.bonus) + " $");
        EXPECT_EQ(stats->Cash(), 40 + c.bonus);
        // Retires this round's screen, so that the next case starts with one of its own.
        ui->gameObject()->SetActive(false);
    }
}

TEST_F(UIManagerTest, ALateLethalHitAfterAWinCountsNothingTwice) {
    Build();
    const int cashBefore = stats->Cash();
    WaveSpawner::cashEarned = 100;
    Win();
    // With the health at 0, a second count would show 0 per cent and lose the bonus, so the checks
    // below would catch it.
    health->currentHealth = 0.0f;
    Die();  // a projectile already in flight
    EXPECT_TRUE(ui->victoryObject->activeSelf());
    EXPECT_FALSE(ui->skullObject->activeSelf());
    tw.RunFor(7.0f);
    EXPECT_EQ(ui->healthRemaining->text, "100 %");
    // 100 for the units and the full bonus of 1000, each added once. Seven seconds is long enough
    // for a second payment to show up.
    EXPECT_EQ(stats->Cash(), cashBefore + 100 + 1000);
}

TEST_F(UIManagerTest, AReadyInterstitialIsShownWhenTheCashIsCredited) {
    Build();
    Ads::Get().Initialize();
    ASSERT_TRUE(Ads::Get().IsReady());
    Die();
    // At 1.5 seconds nothing is shown yet; at 2.1 the cash has been credited, which happens two
    // seconds after the end, and the card is up.
    tw.RunFor(1.5f);
    EXPECT_EQ(Ads::Get().card(), nullptr);
    tw.RunFor(0.6f);
    EXPECT_NE(Ads::Get().card(), nullptr);
}

}  // namespace
}  // namespace gp
