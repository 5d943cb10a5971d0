#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"

namespace gp {

// The frame-time report of a windowed run (--frame-stats): a line for each second of real
// time, with the frames drawn, the longest frame, what the busiest frame drew, the processor
// time a frame took (all the game's threads, the software renderer's included: a figure that a
// busy machine changes less than the rate) and the scene; and a summary at the end: the mean
// rate, the worst second and the 1 % low (the rate of the slowest hundredth of the frames).
class FrameStats {
  public:
    // One frame of `scene` that took `seconds` and drew `drawn`. Answers the line of the second
    // it completes, if it completes one.
    std::optional<std::string> Add(double seconds, const RenderStats& drawn, std::string_view scene);
    std::string Summary() const;

  private:
    struct Second {
        int frames = 0;
        double longest = 0.0;
        RenderStats busiest;
        std::string scene;
        double processorSeconds = 0.0;
    };
    std::string Line(const Second& s) const;

    std::vector<float> frameTimes_;
    double elapsed_ = 0.0;
    int secondsDone_ = 0;
    int worstFrames_ = -1;  // frames in the slowest whole second; -1 before the first
    Second current_;
    std::clock_t startedAt_ = std::clock();
    std::clock_t secondStartedAt_ = startedAt_;
};

}  // namespace gp
