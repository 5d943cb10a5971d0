/*
 * Plays battles built from generated JSON and checks what the progress record, the banners and the
 * scene hold afterwards. A test calls WriteBattle first, which puts the project, prefabs and scene
 * into a temporary folder, then Launch, which stores the starting values, loads the scene and
 * takes one step, and then often Play, which steps the world and despawns units. The save file in
 * that folder carries the starting values into the world. The data checks at the end skip Launch
 * and read the errors of a scene build instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "game/GameTypes.h"
#include "platform/core/Time.h"
#include "platform/data/SceneBuild.h"
#include "platform/pool/ObjectPool.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A battle scene with ten spawn points, a banner and both post-processing objects, whose
// 110 waves all hold the units `wave` names (template, pause after it).
class WaveSpawnerTest : public ::testing::Test {
  protected:
    using WaveUnits = std::vector<std::pair<std::string, int>>;

    // The JSON names components by type, such as "WaveSpawner", so the types are registered before
    // a test body can load anything. gtest builds a new fixture for each test, so this runs once
    // per test.
    WaveSpawnerTest() { RegisterGameTypes(); }

    // `waveCount` and a dropped last pause make broken tables for the data checks.
    void WriteBattle(const std::function<WaveUnits(int)>& wave, float timeBetweenWaves = 5.0f,
                     int waveCount = 110, bool dropLastPause = false) {
        // The tags that the prefabs and the scene below put on their objects are declared here, so
        // a new tag in either belongs in this list too.
        test::WriteFile(
            root, "project.json",
            R"({"tags": ["Untagged", "Soldier", "Armor", "AirMech", "Tank2", "SpawnManager", "PlayerCanvas"]})");
        test::WriteFile(
            root, "prefabs/units/armor.json",
            R"({"name": "Armor", "tag": "Armor", "components": [{"type": "Enemy", "enemyType": "Apc", "spawnPoint": 1}]})");
        // The scene has points P0 to P9, so index 10 is the first one past the end. Only the data
        // checks use this prefab.
        test::WriteFile(
            root, "prefabs/units/stray.json",
            R"({"name": "Stray", "tag": "Armor", "components": [{"type": "Enemy", "spawnPoint": 10}]})");
        test::WriteFile(
            root, "prefabs/units/soldier.json",
            R"({"name": "Soldier", "tag": "Soldier", "components": [{"type": "Enemy", "spawnPoint": 2}]})");
        std::string waves, points, pointRefs;
        for (int i = 0; i < waveCount; ++i) {
            std::string enemy, pauses;
            const WaveUnits units = wave(i);
            for (std::size_t j = 0; j < units.size(); ++j) {
                enemy += std::string(enemy.empty() ? "" : ", ") + "\"prefab:units/" + units[j].first + "\"";
                // The unit is already in `enemy` at this point, so skipping its pause leaves the
                // two lists unequal: two units get one pause.
                if (dropLastPause && j + 1 == units.size()) continue;
                pauses += std::string(pauses.empty() ? "" : ", ") + std::to_string(units[j].second);
            }
            waves += std::string(i ? ",\n" : "") + R"({"waveNumber": ")" + std::to_string(i + 1) +
                     R"(", "enemy": [)" + enemy + R"(], "timeBetweenSpawn": [)" + pauses + "]}";
        }
        for (int i = 0; i < 10; ++i) {
            // Each point starts with its own comma because the list is appended after the Spawner
            // object; `pointRefs` fills an array of its own and takes commas only between entries.
            // P3, for example, stands at x = 30.
            points += R"(, {"name": "P)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                      std::to_string(i * 10) + ", 0, 100]}}";
            pointRefs += std::string(i ? ", " : "") + "\"@/P" + std::to_string(i) + "\"";
        }
        test::WriteFile(root, "scenes/battle.json",
                        R"({"objects": [
            {"name": "Stats", "components": [{"type": "PlayerStats"}]},
            {"name": "Canvas", "tag": "PlayerCanvas",
             "components": [{"type": "UIManager", "currentWaveText": "@/Canvas/Banner", "unitsUpgradeTxt": "@/Canvas/Upgrade"}],
             "children": [{"name": "Banner", "active": false, "components": [{"type": "Text"}]},
                          {"name": "Upgrade", "components": [{"type": "Text"}]}]},
            {"name": "Normal"}, {"name": "Night", "active": false},
            {"name": "Spawner", "tag": "SpawnManager", "components": [{"type": "WaveSpawner",
               "timeBetweenWaves": )" +
                            std::to_string(timeBetweenWaves) + R"(, "spawnPoints": [)" + pointRefs + R"(],
               "PostProcessNormal": "@/Normal", "PostProcessNightVision": "@/Night",
               "UIManager_": "@/Canvas", "_UIManager": "@/Canvas",
               "waves": [)" +
                            waves + R"(]}]})" + points + "]}");
    }

    // Starts the battle with these stored values (the tutorial done unless said otherwise).
    void Launch(int currentWave, int enemyLevel = 1, bool tutorial = false) {
        {
            // The inner block closes this store before the world below opens the same file.
            SaveStore store(root / "save.db");
            store.SetInt("CurrentWave", currentWave);
            store.SetInt("EnemyLevel", enemyLevel);
            store.SetBool("Tutorial", tutorial);
        }
        tw = std::make_unique<test::TestWorld>(test::TestWorld::Options(root, 7, root / "save.db"));
        ASSERT_TRUE((*tw)->LoadSceneNow("battle"));
        // The tests read night vision, level and notice straight after Launch, so this one step
        // has to be enough for the spawner to have applied them.
        tw->Step();
        spawner = FindObjectOfType<WaveSpawner>();
        ui = FindObjectOfType<UIManager>();
        ASSERT_NE(spawner, nullptr);
    }

    // Runs the battle until it stops or `seconds` pass, returning every unit of the tags
    // the moment it appears; records each banner shown.
    void Play(float seconds, const std::vector<std::string>& killTags = {"Armor", "Soldier"}) {
        // Time is counted at 60 steps a second, so Play(10) takes at most 600 steps. It ends
        // sooner once the spawner stops.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && spawner->state != SpawnState::STOPED; ++i) {
            tw->Step();
            const std::string& banner = ui->currentWaveText->text;
            // Only changes are recorded, so a banner that stays up for many frames gives one
            // entry. The first entry is whatever text was there after the first step.
            if (banners.empty() || banners.back() != banner) banners.push_back(banner);
            // Units are removed after the step that spawned them, so the next step no longer finds
            // them. An empty tag list leaves them all alive.
            for (const std::string& tag : killTags)
                for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
                    ObjectPool::Despawn(g);
        }
    }

    // Declared before `tw`, so the world is destroyed while its folder path still exists.
    std::filesystem::path root = test::MakeTempDir("gunpost-battle");
    std::unique_ptr<test::TestWorld> tw;
    // Both pointers are found by Launch in the running world and must not be used after `tw` is
    // reset.
    WaveSpawner* spawner = nullptr;
    UIManager* ui = nullptr;
    std::vector<std::string> banners;
};

TEST_F(WaveSpawnerTest, AFreshCampaignPlaysItsFirstFiveWavesAndMovesOn) {
    // With five waves of two units, 300 seconds is a ceiling, not the expected length; the
    // assertion on STOPED shows that the battle ended within it.
    WriteBattle([](int) { return WaveUnits{{"armor", 1}, {"soldier", 2}}; });
    Launch(0);
    Play(300);
    ASSERT_EQ(spawner->state, SpawnState::STOPED);
    banners.erase(banners.begin());  // the banner's text before the first wave
    EXPECT_EQ(banners, (std::vector<std::string>{"Wave 1", "Wave 2", "Wave 3", "Wave 4", "Wave 5"}));
    EXPECT_EQ(PlayerStats::Instance()->CurrentWave(), 5);
    EXPECT_EQ(PlayerStats::Instance()->CurrentWaveMain(), 1);
    EXPECT_EQ(PlayerStats::Instance()->EnemyLevel(), 1);
}

TEST_F(WaveSpawnerTest, TheStartingWaveSetsNightVisionAndTheEnemyLevel) {
    WriteBattle([](int) { return WaveUnits{{"armor", 1}}; });
    struct Case {
        int start;
        bool night;
        int level;  // the stored level is 1 before the battle
    };
    // The level depends on the starting wave alone: each case stores level 1, yet 70 goes straight
    // to 3. The cases at 30 and 35 sit on either side of the step to level 2, and 69 and 70 pin
    // the step to level 3 exactly. Night vision follows a different pattern, on at 90, off at 95
    // and on again at 100.
    for (const Case c : {Case{0, false, 1}, Case{30, true, 1}, Case{35, true, 2}, Case{60, true, 2},
                         Case{65, true, 2}, Case{69, false, 2}, Case{70, false, 3}, Case{90, true, 3},
                         Case{95, false, 3}, Case{100, true, 3}}) {
        SCOPED_TRACE(c.start);
        Launch(c.start);
        // Both objects are in the scene in each case, so these checks rest on Find passing over
        // inactive ones.
        EXPECT_EQ((*tw)->Find("Night") != nullptr, c.night);
        EXPECT_EQ((*tw)->Find("Normal") != nullptr, !c.night);
        EXPECT_EQ(PlayerStats::Instance()->EnemyLevel(), c.level);
        // Destroys this world before the next Launch writes to the same save file. Assigning a new
        // world alone would build it while the old one still existed.
        tw.reset();
    }
}

TEST_F(WaveSpawnerTest, BattlesFrom35And70ShowTheUpgradeNoticeForTwoSeconds) {
    WriteBattle([](int) { return WaveUnits{{"armor", 1}}; });
    for (const auto& [start, text] :
         {std::pair{35, "All units upgraded to level 2"}, std::pair{70, "All units upgraded to level 3"}}) {
        Launch(start);
        Text* notice = ui->unitsUpgradeTxt;
        EXPECT_EQ(notice->text, text);
        EXPECT_TRUE(notice->enabled());
        // The two runs stop at 1.9 and 2.1 seconds, either side of the two-second limit, which
        // leaves room for the step already taken in Launch.
        tw->RunFor(1.9f);
        EXPECT_TRUE(notice->enabled());
        tw->RunFor(0.2f);
        EXPECT_FALSE(notice->enabled());
        tw.reset();
    }
}

TEST_F(WaveSpawnerTest, WinningTheLastBattleStartsTheCampaignAgainAndKeepsTheLevel) {
    WriteBattle([](int) { return WaveUnits{{"armor", 1}}; });
    // Five waves from 105 reach 110, the length of the campaign, so the counter returns to 0
    // instead of being stored as 110. Level 3 is stored beforehand to show that the restart leaves
    // it alone.
    Launch(105, 3);
    Play(300);
    ASSERT_EQ(spawner->state, SpawnState::STOPED);
    EXPECT_EQ(PlayerStats::Instance()->CurrentWave(), 0);
    EXPECT_EQ(PlayerStats::Instance()->CurrentWaveMain(), 0);
    EXPECT_EQ(PlayerStats::Instance()->EnemyLevel(), 3);
}

TEST_F(WaveSpawnerTest, OnlyTheFifthWaveWaitsForSoldiers) {
    WriteBattle([](int) { return WaveUnits{{"soldier", 1}}; });
    Launch(0);
    Play(200, {});  // nobody is killed
    // `nextWave` counts from 0, so 4 is the fifth wave, still being fought.
    EXPECT_EQ(spawner->nextWave, 4) << "waves 1 to 4 ended with their soldiers alive";
    EXPECT_NE(spawner->state, SpawnState::STOPED);
    // One soldier per wave and none removed: five alive means that the fifth wave had spawned too,
    // and that only its living soldiers hold the battle open.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Soldier").size(), 5u);
    Play(10);
    EXPECT_EQ(spawner->state, SpawnState::STOPED);
}

TEST_F(WaveSpawnerTest, AWaveIsNotClearedBeforeItsLastUnitHasSpawned) {
    WriteBattle([](int) { return WaveUnits{{"armor", 30}, {"armor", 1}}; });
    Launch(0);
    // The first armor is despawned as soon as it appears and the second follows 30 seconds later,
    // so for most of this time no enemy is on the field. A spawner that looked only for living
    // enemies would move on here.
    Play(5 + 10 + 29);  // the first unit came and went; the second is still to come
    EXPECT_EQ(spawner->nextWave, 0);
    EXPECT_EQ(spawner->enemyCountPerWave, 1);
    // This brings the total to 49 seconds, enough for the second unit to appear, be removed and
    // let the wave end.
    Play(5);
    EXPECT_EQ(spawner->nextWave, 1);
}

TEST_F(WaveSpawnerTest, NothingSpawnsWhileTheTutorialIsPending) {
    WriteBattle([](int) { return WaveUnits{{"armor", 1}}; });
    Launch(0, 1, true);
    // Nothing is killed, so a unit spawned at any time in these two minutes would still be there
    // to be found.
    Play(120, {});
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Armor").empty());
    EXPECT_EQ(spawner->state, SpawnState::COUNTING);
    spawner->canSpawn = true;  // the tutorial closes
    Play(16, {});
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Armor").size(), 1u);
}

TEST_F(WaveSpawnerTest, BrokenBattleDataIsALoadErrorWithItsPlace) {
    struct Case {
        const char* what;
        // Kept as a function and run inside the loop, because all the cases write to the same
        // files and building the table must not write any of them.
        std::function<void()> write;
        const char* error;
    };
    // Two units, so that dropping the last pause still leaves one and the error can report a count
    // of 2.
    const auto armor = [](int) { return WaveUnits{{"armor", 1}, {"armor", 1}}; };
    const std::vector<Case> cases = {
        {"no time between waves", [&] { WriteBattle(armor, 0.0f); }, "/timeBetweenWaves: must be above 0"},
        {"a short campaign", [&] { WriteBattle(armor, 5.0f, 100); },
         "/waves: the campaign needs 110 waves, found 100"},
        {"a pause missing", [&] { WriteBattle(armor, 5.0f, 110, true); },
         "/waves/0/timeBetweenSpawn: needs an entry for each of the wave's 2 units"},
        {"a spawn point past the end", [&] { WriteBattle([](int) {
                                                 return WaveUnits{{"stray", 1}};
                                             }); },
         "/waves/0/enemy/0: \"units/stray\" names spawn point 10, but there are 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        test::TestWorld world(root);
        SceneBuild build(world.world(), "battle");
        // Reading has to succeed: the JSON itself is well formed, and the faults are in its
        // values, which Build rejects.
        ASSERT_TRUE(build.Read());
        EXPECT_FALSE(build.Build());
        EXPECT_NE(build.errors().ToString().find(c.error), std::string::npos) << build.errors().ToString();
    }
}

}  // namespace
}  // namespace gp
