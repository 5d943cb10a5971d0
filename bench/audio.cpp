// What sound costs: one device buffer mixed from many voices (the audio thread's work), and
// synthesising the game's clips (done once, when a clip is first named).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/Mixer.h"

namespace gp {
namespace {

// 1024 stereo frames, the SDL device's buffer, with N voices at assorted pitches.
void BM_MixBuffer(benchmark::State& state) {
    const auto shot = ClipSynth::Make("shot");
    const auto engine = ClipSynth::Make("engine");
    Mixer mixer;
    for (int i = 0; i < state.range(0); ++i)
        mixer.Start(i % 2 ? *engine : *shot, 0.0f,
                    {.volume = 0.5f, .pitch = 0.8f + 0.05f * static_cast<float>(i % 8), .loop = true});
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(16)->Arg(64);

void BM_SynthesiseExplosion(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipSynth::Make("explosion"));
}
BENCHMARK(BM_SynthesiseExplosion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gp
