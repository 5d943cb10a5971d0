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

}  // namespace
}  // namespace gp
