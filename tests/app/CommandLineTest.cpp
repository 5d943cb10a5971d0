/*
 * Checks how CommandLine::Parse turns a list of words into a filled-in CommandLine, or into an
 * empty result with a message in error. The tests go from options that are accepted, through the
 * autopilot's level and skip list, to words that are refused, and end with help, version and the
 * layout of the usage text. Parse gets the words without a program name in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace gp {
namespace {

// Both spellings of a value are covered: --save=/tmp/s.db in one word and --seed 42 in two.
// Options that were not given stay empty or false, which is what tells "no --seconds" from a value
// of zero.
TEST(CommandLineTest, ParsesPlayOptions) {
    std::string error;
    auto cl = CommandLine::Parse(
        {"--headless", "--scene", "dune_fort", "--save=/tmp/s.db", "--seed", "42", "--frames", "300"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->scene, "dune_fort");
    EXPECT_EQ(cl->savePath, "/tmp/s.db");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->frames, 300);
    EXPECT_FALSE(cl->seconds);

    EXPECT_FALSE(cl->autopilot);
    EXPECT_FALSE(cl->battles);
    EXPECT_FALSE(cl->frameStats);
    cl = CommandLine::Parse({"--frame-stats", "--seconds", "30"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->frameStats);

    // The two words save dump pick the command, and options such as --save may follow them.
    // Without a command word the same option names the save for playing.
    cl = CommandLine::Parse({"save", "dump", "--save", "x.db"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->command, CommandLine::Command::SaveDump);
    EXPECT_EQ(cl->savePath, "x.db");

    // A value of a command's own may look like an option.
    cl = CommandLine::Parse({"save", "set", "Cash", "-5", "--save", "x.db"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->command, CommandLine::Command::SaveSet);
    EXPECT_EQ(cl->arguments, (std::vector<std::string>{"Cash", "-5"}));
    EXPECT_EQ(cl->savePath, "x.db");
}

// A level is taken only from the same word, after an equals sign. In "--autopilot --headless" the
// second word is therefore read as an option of its own and the level stays Average.
TEST(CommandLineTest, TheAutopilotPlaysAverageUnlessALevelIsNamed) {
    const std::vector<std::pair<std::vector<std::string>, AutopilotLevel>> cases = {
        {{"--autopilot"}, AutopilotLevel::Average},
        {{"--autopilot=novice"}, AutopilotLevel::Novice},
        {{"--autopilot=expert", "--battles", "3"}, AutopilotLevel::Expert},
        {{"--autopilot", "--headless"}, AutopilotLevel::Average},
    };
    for (const auto& [args, level] : cases) {
        std::string error;
        auto cl = CommandLine::Parse(args, error);
        ASSERT_TRUE(cl) << ::testing::PrintToString(args) << ": " << error;
        EXPECT_EQ(cl->autopilot, level) << ::testing::PrintToString(args);
        EXPECT_TRUE(cl->autopilotSkip.empty());
    }
    std::string error;
    auto cl = CommandLine::Parse({"--headless", "--autopilot", "--battles=3"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->battles, 3);

    // Shop lines by their titles in the shop, as many as wanted.
    cl = CommandLine::Parse(
        {"--autopilot", "--autopilot-skip", "Fire rate", "--autopilot-skip=Health regeneration"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->autopilotSkip, (std::vector<std::string>{"Fire rate", "Health regeneration"}));
}

// Each case must give both an empty result and a message. The error string is new for each case,
// so text left over from the one before can't satisfy the check.
TEST(CommandLineTest, RejectsBadOptionsAndValues) {
    // Among the rules: counts are whole numbers from 1 up that fit their type (99999999999 is
    // above the 32-bit limit of 2147483647), --frames and --seconds exclude each other, a switch
    // takes no value, shop lines match with their capitals, and play options don't go with a save
    // command.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--seed", "-3"},
        {"--scene"},
        {"--bogus"},
        {"--frames", "5", "--seconds", "1"},
        {"--headless=yes"},
        {"--frame-stats=on"},
        {"save", "dump", "--frame-stats"},
        {"save", "load"},
        {"save", "dump", "--frames", "3"},
        {"--screenshot", ""},
        {"--autopilot=pro"},
        {"--autopilot="},
        {"--autopilot", "expert"},
        {"--autopilot-skip", "Lasers"},
        {"--autopilot-skip", "fire rate"},
        {"--autopilot-skip"},
        {"--battles", "0"},
        {"--battles", "-2"},
        {"--battles", "2.5"},
        {"--battles", "99999999999"},
        {"--battles"},
        {"save", "set"},
        {"save", "set", "Cash"},
        {"save", "set", "Cash", "5", "extra"},
        {"save", "set", "Cash", "5", "--autopilot"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty()) << ::testing::PrintToString(args);
    }
}

// Words after --help or --version are not judged, so neither --bogus nor the later --frames 0 is
// an error. Words before them are still read: --frames=3 is valid, and save dump gives way to
// Help.
TEST(CommandLineTest, HelpAndVersionEndTheReadingAfterAnyCommand) {
    const std::vector<std::pair<std::vector<std::string>, CommandLine::Command>> cases = {
        {{"--help", "--bogus"}, CommandLine::Command::Help},
        {{"-h"}, CommandLine::Command::Help},
        {{"save", "dump", "--help"}, CommandLine::Command::Help},
        {{"--frames=3", "--version", "--frames", "0"}, CommandLine::Command::Version},
    };
    for (const auto& [args, command] : cases) {
        std::string error;
        auto cl = CommandLine::Parse(args, error);
        ASSERT_TRUE(cl) << ::testing::PrintToString(args) << ": " << error;
        EXPECT_EQ(cl->command, command) << ::testing::PrintToString(args);
    }
}

TEST(CommandLineTest, UsageDescribesEachOptionInItsColumn) {
    const std::string usage = CommandLine::Usage();
    // The leading line break pins each entry to the start of a line, and the spaces are part of
    // the match: each description starts after 25 characters, for example 2 + 10 for --headless
    // and 13 spaces.
    for (const char* line :
         {"\n  --headless             run without a window",
          "\n  --screenshot FILE      write the last frame",
          "\n  --autopilot[=LEVEL]    let the autopilot play",
          "\n  --autopilot-skip LINE  the autopilot never buys",
          "\n  save dump              print each saved key", "\n  save set KEY VALUE     set a saved key"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    EXPECT_EQ(usage.find("  --help "), std::string::npos) << "help and version are in the first lines only";
}

}  // namespace
}  // namespace gp
