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

TEST(EndToEndTest, TheAutopilotGoesFromTheTitleThroughTheMenusToAWonFirstBattle) {
    const std::string save = (test::MakeTempDir("gunpost-e2e") / "save.db").string();
    std::string out;
    ASSERT_EQ(Play({"--headless", "--frames", "1", "--save", save}, out), 0);
    SaveStore(save).SetBool("Tutorial", false);

    ASSERT_EQ(Play({"--headless", "--autopilot", "--battles", "1", "--seed", "1", "--save", save}, out), 0);
    EXPECT_NE(out.find("battle 1: waves 1-5, won,"), std::string::npos) << out;
    EXPECT_NE(out.find("campaign: battle 2, wave 6 next"), std::string::npos) << out;
    SaveStore after(save);
    EXPECT_EQ(after.GetInt("CurrentWave", -1), 5);
    EXPECT_EQ(after.GetInt("CurrentWaveMain", -1), 1);
}

}  // namespace
}  // namespace gp
