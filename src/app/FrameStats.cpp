/*
 * Turns the frame times of a run into a line whenever the elapsed time passes a whole second, and
 * into a closing summary. Add gathers frames in current_, and at the end of a second it formats
 * that record, takes its count into the worst second and empties it. Summary works from the stored
 * frame times, so frames of an unfinished last second count there without having had a line.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>

namespace gp {

namespace {
// Text beyond 255 characters is cut off, which a very long scene name could cause.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* pattern, ...) {
    char text[256];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    return text;
}
}  // namespace

std::optional<std::string> FrameStats::Add(double seconds, const RenderStats& drawn, std::string_view scene) {
    frameTimes_.push_back(static_cast<float>(seconds));
    elapsed_ += seconds;
    ++current_.frames;
    current_.longest = std::max(current_.longest, seconds);
    // On a tie the later frame wins.
    if (drawn.objects >= current_.busiest.objects) current_.busiest = drawn;
    current_.scene = scene;
    // With three frames of 0.4 s, the third brings elapsed_ to 1.2 and ends the first second; the
    // next one ends at 2.0, not 2.2, so the marks do not drift.
    if (elapsed_ < secondsDone_ + 1) return std::nullopt;
    // A frame longer than a second ends this second and counts nothing for those it spans.
    const std::clock_t now = std::clock();
    current_.processorSeconds = static_cast<double>(now - secondStartedAt_) / CLOCKS_PER_SEC;
    secondStartedAt_ = now;
    // Must come before secondsDone_ moves on, because Line prints secondsDone_ + 1.
    const std::string line = Line(current_);
    worstFrames_ = worstFrames_ < 0 ? current_.frames : std::min(worstFrames_, current_.frames);
    secondsDone_ = static_cast<int>(elapsed_);
    current_ = {};
    return line;
}

std::string FrameStats::Line(const Second& s) const {
    return Format(
        "frame stats: second %d: %d frames, longest %.1f ms, %d objects drawn, %d culled, "
        "%d particles, %d draw calls, %.1f ms of processor time a frame in %s",
        secondsDone_ + 1, s.frames, s.longest * 1000.0, s.busiest.objects, s.busiest.culled,
        s.busiest.particles, s.busiest.drawCalls, s.processorSeconds * 1000.0 / s.frames, s.scene.c_str());
}

std::string FrameStats::Summary() const {
    if (frameTimes_.empty()) return "frame stats: no frames drawn";
    std::vector<float> slowest = frameTimes_;
    // At least one frame is taken, so short runs have a figure too. Of 250 frames it takes the 2
    // slowest: at 0.05 s and 0.03 s they give 2 / 0.08 = 25 fps.
    const auto count = static_cast<std::ptrdiff_t>(std::max<std::size_t>(1, slowest.size() / 100));
    std::partial_sort(slowest.begin(), slowest.begin() + count, slowest.end(), std::greater<>());
    const double slowTime = std::accumulate(slowest.begin(), slowest.begin() + count, 0.0);
    const double onePercentLow = slowTime > 0 ? static_cast<double>(count) / slowTime : 0.0;
    const double mean = elapsed_ > 0 ? static_cast<double>(frameTimes_.size()) / elapsed_ : 0.0;
    const std::string worst =
        worstFrames_ < 0 ? "no whole second" : std::to_string(worstFrames_) + " in the worst second";
    const double processor = static_cast<double>(std::clock() - startedAt_) / CLOCKS_PER_SEC;
    return Format(
        "frame stats: %zu frames in %.1f s: %.1f fps mean, %s, %.1f fps 1 %% low, %.1f ms of processor "
        "time a frame",
        frameTimes_.size(), elapsed_, mean, worst.c_str(), onePercentLow,
        processor * 1000.0 / static_cast<double>(frameTimes_.size()));
}

}  // namespace gp
