/*
 * Runs the whole game through GameRunner with command lines as a player would type them, and
 * checks the exit code and what is left in the save. The fixture writes a tiny data folder, and
 * RunGame points the game at it through an environment variable for the length of one run. The
 * save is opened by the test only after the run has returned.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameRunner.h"
#include "platform/core/Debug.h"
#include "platform/store/SaveStore.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Runs the game on a data folder of the test's own, answering its exit code.
int RunGame(const std::filesystem::path& data, std::vector<std::string> args) {
    // The variable belongs to the whole process, so it is removed again after the run. A command
    // line that fails to parse answers -1, which matches none of the codes the tests expect.
    setenv("GUNPOST_DATA", data.c_str(), 1);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    EXPECT_TRUE(cl) << error;
    const int code = cl ? GameRunner(std::move(*cl)).Run() : -1;
    unsetenv("GUNPOST_DATA");
    return code;
}

class GameRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        test::WriteFile(root, "project.json", R"({"tags": ["Untagged"]})");
        test::WriteFile(root, "scenes/start-up.json",
                        R"({"objects": [{"name": "Stats", "components": [{"type": "PlayerStats"}]}]})");
    }
    std::filesystem::path root = test::MakeTempDir("gunpost-runner");
};

TEST_F(GameRunnerTest, AHeadlessRunPlaysAndSavesTheFirstLaunch) {
    const auto save = root / "save.db";
    EXPECT_EQ(RunGame(root, {"--headless", "--frames", "3", "--save", save.string()}), 0);
    SaveStore store(save);
    // The fallback of -1 tells a key that was never written from the starting cash of 1000.
    EXPECT_EQ(store.GetInt("Cash", -1), 1000);
}

TEST_F(GameRunnerTest, DataProblemsExitWithOneAndAnUnknownSceneWithTwo) {
    test::WriteFile(root, "scenes/broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(RunGame(root, {"--headless", "--frames", "1", "--save", (root / "s.db").string()}), 1)
        << "a broken scene stops the game even when another scene is played";
    // The broken scene has to go first, or the runs below that expect 2 would end with 1 because
    // of it.
    std::filesystem::remove(root / "scenes/broken.json");
    EXPECT_EQ(RunGame(root / "missing", {"--headless", "--frames", "1"}), 1);
    EXPECT_EQ(RunGame(root, {"--headless", "--scene", "nowhere"}), 2);
    EXPECT_EQ(RunGame(root, {"--headless", "--scene", "../../etc/passwd"}), 2);
}

// The data has no battle to play and the command line sets no limit of frames or seconds, so the
// run ends only because the runner gives up.
TEST_F(GameRunnerTest, ARunOfBattlesThatCannotGetToOneGivesUp) {
    EXPECT_EQ(
        RunGame(root, {"--headless", "--autopilot", "--battles", "2", "--save", (root / "s.db").string()}),
        1);
}

TEST_F(GameRunnerTest, SaveSetRefusesAMissingSaveWithoutMakingItsFolder) {
    const auto save = root / "saves" / "save.db";
    EXPECT_EQ(RunGame(root, {"save", "set", "Cash", "5", "--save", save.string()}), 2);
    EXPECT_FALSE(std::filesystem::exists(save.parent_path()));
    std::filesystem::create_directories(save.parent_path());
    // A run of one frame creates the save with its Cash key; only then can save set change it. The
    // refused "five" leaves the 5 written just before.
    EXPECT_EQ(RunGame(root, {"--headless", "--frames", "1", "--save", save.string()}), 0);
    EXPECT_EQ(RunGame(root, {"save", "set", "Cash", "5", "--save", save.string()}), 0);
    EXPECT_EQ(RunGame(root, {"save", "set", "Cash", "five", "--save", save.string()}), 2);
    EXPECT_EQ(SaveStore(save).GetInt("Cash", -1), 5);
}

}  // namespace
}  // namespace gp
