/*
 * Feeds FrameStats made-up frame times and drawing counts, and checks the line it returns as each
 * second fills up and the summary at the end. Add answers nothing until the frame times reach a
 * second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameStats.h"

namespace gp {
namespace {

TEST(FrameStatsTest, ALineEachSecondAndTheMeanTheWorstSecondAndTheSlowestFramesAtTheEnd) {
    // The frame times are powers of two, so their sums are exact: 64 times 1/64 is exactly 1, and
    // the line comes with frame 63 and not one later.
    FrameStats stats;
    std::vector<std::string> lines;
    RenderStats drawn;
    // A fast second (64 frames, the busiest drawing 40 objects), then a slow one of 8 frames.
    for (int i = 0; i < 64; ++i) {
        // Frame 10 alone draws 40 objects and culls 7. The line for the second shows those
        // numbers, so it reports the busiest frame and not the last one or the mean.
        drawn.objects = i == 10 ? 40 : 20;
        drawn.culled = i == 10 ? 7 : 3;
        if (auto line = stats.Add(1.0 / 64.0, drawn, "dune_fort")) lines.push_back(*line);
        EXPECT_EQ(lines.size(), i == 63 ? 1u : 0u) << "frame " << i;
    }
    for (int i = 0; i < 8; ++i)
        if (auto line = stats.Add(1.0 / 8.0, drawn, "Shop1")) lines.push_back(*line);
    ASSERT_EQ(lines.size(), 2u);
    // The processor time differs from machine to machine, so only the text before and after it is
    // compared. The longest frame, 1/64 s, is 15.625 ms and prints as 15.6.
    EXPECT_TRUE(lines[0].starts_with(
        "frame stats: second 1: 64 frames, longest 15.6 ms, 40 objects drawn, 7 culled, 0 particles, "
        "0 draw calls, "))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" ms of processor time a frame in dune_fort")) << lines[0];
    EXPECT_EQ(lines[1].substr(0, 49), "frame stats: second 2: 8 frames, longest 125.0 ms");
    EXPECT_NE(lines[1].find("in Shop1"), std::string::npos);
    // 72 frames in 2 seconds make 36 fps. One percent of 72 is less than one frame, so the low
    // comes from the slowest frames: 1 / 0.125 s = 8 fps.
    EXPECT_TRUE(stats.Summary().starts_with(
        "frame stats: 72 frames in 2.0 s: 36.0 fps mean, 8 in the worst second, 8.0 fps 1 % low, "))
        << stats.Summary();
    EXPECT_EQ(FrameStats().Summary(), "frame stats: no frames drawn");
}

}  // namespace
}  // namespace gp
