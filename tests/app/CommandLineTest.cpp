#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace gp {
namespace {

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

    cl = CommandLine::Parse({"save", "dump", "--save", "x.db"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->command, CommandLine::Command::SaveDump);
    EXPECT_EQ(cl->savePath, "x.db");
}

TEST(CommandLineTest, RejectsBadOptionsAndValues) {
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
        {"save", "load"},
        {"save", "dump", "--frames", "3"},
        {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty()) << ::testing::PrintToString(args);
    }
}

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
    for (const char* line :
         {"\n  --headless         run without a window", "\n  --screenshot FILE  write the last frame",
          "\n  save dump          print each saved key"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    EXPECT_EQ(usage.find("  --help "), std::string::npos) << "help and version are in the first lines only";
}

}  // namespace
}  // namespace gp
