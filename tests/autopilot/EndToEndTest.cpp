#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "platform/store/SaveStore.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The game as it ships, played by the autopilot through its real scenes.
int Play(std::vector<std::string> args, std::string& out) {
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    EXPECT_TRUE(cl) << error;
    testing::internal::CaptureStdout();
    const int code = cl ? GameRunner(std::move(*cl)).Run() : -1;
    out = testing::internal::GetCapturedStdout();
    return code;
}

TEST(EndToEndTest, AFirstLaunchGoesThroughTheTutorialToTheResultsAndOnToTheNextBattle) {
    const std::string save = (test::MakeTempDir("gunpost-e2e") / "save.db").string();
    std::string out;
    ASSERT_EQ(Play({"--headless", "--autopilot", "--battles", "2", "--seed", "1", "--save", save}, out), 0);
    ASSERT_NE(out.find("battle 1: waves 1-5, "), std::string::npos) << out;
    // Play again after a defeat, the next battle after a victory.
    const bool won = out.find("battle 1: waves 1-5, won,") != std::string::npos;
    EXPECT_NE(out.find(won ? "battle 2: waves 6-10, " : "battle 2: waves 1-5, "), std::string::npos) << out;
    SaveStore after(save);
    EXPECT_FALSE(after.GetBool("Tutorial", true)) << "the tutorial was gone through";
    EXPECT_GT(after.GetInt("FireRateUpgradeCount", 0), 0) << "the shop's first line of the plan was bought";
    EXPECT_NE(out.find("cash $ " + std::to_string(after.GetInt("Cash", -1)) + ","), std::string::npos) << out;
    EXPECT_EQ(out.find(" $ 0 earned"), std::string::npos) << "each battle's result pays: " << out;
}

TEST(EndToEndTest, ASaveOutOfTheGamesRangePlaysOnFromTheFirstBattle) {
    const std::string save = (test::MakeTempDir("gunpost-e2e") / "save.db").string();
    std::string out;
    ASSERT_EQ(Play({"--headless", "--frames", "1", "--save", save}, out), 0);
    {
        SaveStore store(save);
        store.SetInt("Cash", -5);
        store.SetInt("Scope", 7);
        store.SetInt("CurrentWave", 500);
        store.SetInt("CurrentWaveMain", -3);
        store.SetBool("Tutorial", false);
    }
    ASSERT_EQ(Play({"--headless", "--autopilot=novice", "--battles", "1", "--save", save}, out), 0);
    EXPECT_NE(out.find("battle 1: waves 1-5, "), std::string::npos) << out;
}

}  // namespace
}  // namespace gp
