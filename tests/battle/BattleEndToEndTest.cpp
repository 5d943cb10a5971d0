/*
 * Plays a whole battle without a player: the shipped scene and units run against a wave table made
 * here, until the spawner stops. The test folder links to the shipped data and holds its own wave
 * file and save file, both written before the world opens. While the battle runs, a sink collects
 * the log. Afterwards the test checks the spawner's state, the stored campaign position and the
 * lines logged on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Health.h"
#include "battle/WaveSpawner.h"
#include "game/GameTypes.h"
#include "platform/core/Debug.h"
#include "platform/store/SaveStore.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The real battle scene and units, with a wave table of units that all leave by themselves
// (carriers stay out: the soldiers they set down stay until they are shot).
TEST(BattleEndToEndTest, ABattleOfUnitsThatLeaveIsWonAndLogged) {
    RegisterGameTypes();
    const auto data = test::TestWorld::GameDataRoot();
    const auto root = test::MakeTempDir("gunpost-e2e");
    std::filesystem::copy_file(data / "project.json", root / "project.json");
    // The waves folder is left out of the links, so the table written below lands in the temporary
    // folder and not in the shipped data.
    for (const char* folder : {"prefabs", "scenes", "trees", "anim", "ui"})
        std::filesystem::create_directory_symlink(data / folder, root / folder);
    std::string waves;
    // 110 equal waves, numbered from 1, with four units and four spawn delays in each. The battle
    // is expected to end after the fifth.
    for (int i = 0; i < 110; ++i)
        waves +=
            std::string(i ? ",\n" : "") + R"({"waveNumber": ")" + std::to_string(i + 1) +
            R"(", "enemy": ["prefab:units/attack_heli_a", "prefab:units/jet_b", "prefab:units/scout_heli_b",
                    "prefab:units/apc_tank_a"], "timeBetweenSpawn": [2, 2, 2, 2]})";
    test::WriteFile(root, "waves/campaign.json", R"({"waves": [)" + waves + "]}");
    {
        // The inner scope closes the store before the world opens the same file. Without the
        // tutorial nothing waits for a button.
        SaveStore store(root / "save.db");
        store.SetBool("Tutorial", false);
    }

    std::vector<std::string> log;
    // The sink holds a reference to the log, so the log is declared first and the sink is taken
    // away before the test returns.
    Debug::SetSink([&](Debug::Level, std::string_view line) { log.emplace_back(line); });
    {
        test::TestWorld tw(test::TestWorld::Options(root, 3, root / "save.db"));
        ASSERT_TRUE(tw->LoadSceneNow("dune_fort"));
        auto* spawner = FindObjectOfType<WaveSpawner>();
        ASSERT_NE(spawner, nullptr);
        // The units fire at the post on their way: this battle is about them leaving, so the post holds.
        auto* health = FindObjectOfType<Health>();
        ASSERT_NE(health, nullptr);
        health->startHealth = 1e9f;
        health->ResetHealth();
        // At most 72,000 frames, so a battle that never ends fails the checks below instead of
        // hanging the run.
        for (int frame = 0; frame < 60 * 60 * 20 && spawner->state != SpawnState::STOPED; ++frame)
            tw.Step();
        EXPECT_EQ(spawner->state, SpawnState::STOPED);
        EXPECT_EQ(PlayerStats::Instance()->CurrentWave(), 5);
        EXPECT_EQ(PlayerStats::Instance()->CurrentWaveMain(), 1);
    }
    Debug::SetSink({});
    auto logged = [&](const std::string& text) {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    for (const char* line :
         {"] Wave 1", "] Wave 5", "spawned units/attack_heli_a (AttackHeli) at spawn point 3",
          "spawned units/apc_tank_a (ApcTank) at spawn point 1", "] wave 1 cleared at", "] wave 5 cleared at",
          "battle won: CurrentWave 5, CurrentWaveMain 1"})
        EXPECT_TRUE(logged(line)) << "no line with: " << line;
    // The search minds upper and lower case. On a failure the whole log is printed.
    EXPECT_FALSE(logged("error")) << ::testing::PrintToString(log);
}

}  // namespace
}  // namespace gp
