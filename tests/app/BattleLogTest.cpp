/*
 * Plays a small battle in a temporary project and checks the single line that BattleLog prints to
 * standard output for it. BattleLog joins the test world as a system before the scene loads. The
 * tests then end the battle through the spawner's state or through damage to the post, let game
 * time pass and search the captured output. The capture has to start before the run in which the
 * line is printed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/BattleLog.h"
#include "battle/Health.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A battle scene with nothing but the progress record and the spawner, stopped by hand.
class BattleLogTest : public ::testing::Test {
  protected:
    // The types are registered before a scene is loaded, because dune_fort.json names PlayerStats
    // by its type string. The constructor body can already use root, since that member's
    // initialiser runs first.
    BattleLogTest() {
        RegisterGameTypes();
        test::WriteFile(root, "project.json", R"({"tags": ["Untagged", "SpawnManager", "Player"]})");
        test::WriteFile(root, "scenes/dune_fort.json",
                        R"({"objects": [{"name": "Stats", "components": [{"type": "PlayerStats"}]}]})");
        test::WriteFile(root, "scenes/Shop1.json", R"({"objects": []})");
    }
    std::filesystem::path root = test::MakeTempDir("gunpost-battle-log");
};

TEST_F(BattleLogTest, ABattleGetsOneLineOnceCountedAndANewOneOnlyAfterTheSceneIsLeft) {
    test::TestWorld tw(root);
    BattleLog& log = tw->AddSystem<BattleLog>(tw.world());
    ASSERT_TRUE(tw->LoadSceneNow("dune_fort"));
    GameObject* manager = tw.Create("SpawnManager");
    manager->SetTag("SpawnManager");
    WaveSpawner* spawner = manager->AddComponent<WaveSpawner>();
    PlayerStats::Instance()->SetCurrentWave(
        60);  // outside this campaign of no waves: it plays from the first
    tw.RunFor(3.0f);
    EXPECT_EQ(log.battlesLogged(), 0);
    EXPECT_GT(log.battleSeconds(), 2.9);

    // The spawner counts waves from 0 and the line counts them from 1, so 2 here is "wave 3"
    // there.
    spawner->currentWaveNumber = 2;  // the wave being fought (from 0) when the post fell
    spawner->state = SpawnState::STOPED;
    WaveSpawner::enemiesDestroyed = 7;
    testing::internal::CaptureStdout();
    // Cash that comes in after the battle has stopped still counts as earned: the line says $ 350,
    // so it can't be written at the moment the state changes.
    PlayerStats::Instance()->SetCash(PlayerStats::Instance()->Cash() + 350);  // the results count
    tw.RunFor(12.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.battlesLogged(), 1);
    EXPECT_NE(out.find("battle 1: waves 1-5, lost in wave 3, 7 units destroyed, $ 350 earned, health 0 left"),
              std::string::npos)
        << out;
    tw.RunFor(20.0f);
    EXPECT_EQ(log.battlesLogged(), 1) << "a battle screen left open is one battle";
    EXPECT_GT(log.idleSeconds(), 19.0);

    tw->LoadScene("dune_fort");  // Retry
    tw.RunFor(1.0f);
    EXPECT_GT(log.battleSeconds(), 0.5) << "the battle loaded again is the next one";
}

TEST_F(BattleLogTest, TheLineEndsWithTheHealthEachKindTookTheMostFirst) {
    test::TestWorld tw(root);
    tw->AddSystem<BattleLog>(tw.world());
    ASSERT_TRUE(tw->LoadSceneNow("dune_fort"));
    GameObject* manager = tw.Create("SpawnManager");
    manager->SetTag("SpawnManager");
    WaveSpawner* spawner = manager->AddComponent<WaveSpawner>();
    GameObject* canvas = tw.Create("Canvas");
    canvas->SetActive(false);
    UIManager* ui = canvas->AddComponent<UIManager>();
    ui->slider = canvas->AddComponent<Slider>();
    ui->healthPercent = canvas->AddComponent<Text>();
    GameObject* post = tw.Create("Post");
    post->SetTag("Player");
    Health* health = post->AddComponent<Health>();
    health->uimanager = ui;
    health->waveSpawner = spawner;
    tw.RunFor(1.0f);

    // The account starts from 1000 health: 30, 500 and 200 leave 270, so the last hit of 400
    // counts as 270 and Troops come to 500 + 270 = 770. The 200 without a kind are missing from
    // the list, and AttackHeli comes second although it struck first.
    health->Damage(30, EnemyType::AttackHeli);
    health->Damage(500, EnemyType::Troops);
    health->Damage(200);                     // from no known unit: in the health, not in the account
    health->Damage(400, EnemyType::Troops);  // only 270 were left
    testing::internal::CaptureStdout();
    tw.RunFor(12.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("health 0 left, 1.0 s damage by kind: Troops 770, AttackHeli 30\n"), std::string::npos)
        << out;
}

}  // namespace
}  // namespace gp
