/*
 * Averages the frame count over windows of at least half a second and rewrites the text only when
 * the rounded rate changes.
 */
#include "menus/FpsCounter.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace gp {

namespace {
constexpr float kWindowSeconds = 0.5f;
}

void FpsCounter::describe(Fields& f) {
    f("text", text);
}

void FpsCounter::Validate(Problems& problems) const {
    if (!text) problems.Error("text", "expected the Text to write into");
}

void FpsCounter::Update() {
    ++frames_;
    seconds_ += Time::unscaledDeltaTime;
    if (seconds_ < kWindowSeconds) return;
    // Divides by the time really gathered, not by the nominal window: 31 frames in 0.517 s give
    // 59.96, shown as 60.
    const int fps = static_cast<int>(std::lround(static_cast<float>(frames_) / seconds_));
    frames_ = 0;
    seconds_ = 0.0f;
    if (fps == shown_) return;
    shown_ = fps;
    text->text = std::to_string(fps) + " fps";
}

}  // namespace gp
