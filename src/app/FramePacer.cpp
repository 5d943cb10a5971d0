#include "app/FramePacer.h"

#include <thread>

#include "platform/core/Time.h"

namespace gp {

FramePacer::FramePacer() : last_(std::chrono::steady_clock::now()) {}

float FramePacer::Next() {
    using Clock = std::chrono::steady_clock;
    // With vertical sync on and no rate of its own the swap paces the frames.
    const bool paceHere = Application::targetFrameRate > 0 || QualitySettings::vSyncCount == 0;
    if (paceHere) {
        const auto frame = std::chrono::duration<double>(1.0 / Application::EffectiveFrameRate());
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(frame);
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt;
}

}  // namespace gp
