#pragma once

#include <chrono>

namespace gp {

// Paces windowed frames: waits for the target frame rate unless vertical sync already does,
// and answers the real time each frame took.
class FramePacer {
  public:
    FramePacer();
    // Waits as the frame-rate settings ask, then answers the seconds since the last call.
    float Next();

  private:
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point due_;  // the beat the last frame started on
};

}  // namespace gp
