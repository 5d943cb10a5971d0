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
        // Frames are due on a steady beat: a wake-up that comes late shortens the next wait, so
        // the rate holds at the cap. A frame that overran its beat starts the beat again from now.
        const auto frame = std::chrono::duration<double>(1.0 / Application::EffectiveFrameRate());
        due_ += std::chrono::duration_cast<Clock::duration>(frame);
        if (due_ < now) {
            due_ = now;
        } else {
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
