#include "app/FramePacer.h"

#include <thread>

#include "platform/core/Time.h"

namespace gp {

FramePacer::FramePacer() : last_(std::chrono::steady_clock::now()), due_(last_) {}

float FramePacer::Next() {
    using Clock = std::chrono::steady_clock;
    auto now = Clock::now();
    // With vertical sync on and no rate of its own the swap paces the frames.
    const bool paceHere = Application::targetFrameRate > 0 || QualitySettings::vSyncCount == 0;
    if (paceHere) {
        // Frames are due on a steady beat: one that starts late (a late wake-up, a frame that ran
        // a little long) shortens the waits after it, so the rate holds at the cap. A frame more
        // than a whole beat late (a stall, a machine that cannot keep up) starts the beat again
        // from now rather than hurrying the next ones.
        const auto frame = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / Application::EffectiveFrameRate()));
        due_ += frame;
        if (due_ + frame < now) {
            due_ = now;
        } else if (due_ > now) {
            std::this_thread::sleep_until(due_);
            now = Clock::now();
        }
    } else {
        due_ = now;
    }
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt;
}

}  // namespace gp
