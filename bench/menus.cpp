// The menu between battles: how long opening it takes (building the scene with its 22 cards,
// the shop and the achievements, and the first frame on a new save), a steady headless frame of
// it with a button in keyboard focus, and laying out what a windowed frame draws.
#include <benchmark/benchmark.h>

#include "game/GameTypes.h"
#include "menus/MenuNavigation.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Builds the menu between battles in `tw` and plays its first frames; false (and the benchmark
// skipped) when the scene does not load.
bool OpenMenu(test::TestWorld& tw, benchmark::State& state, int frames) {
    if (!tw->LoadSceneNow("Shop1")) {
        state.SkipWithError("Shop1 did not load");
        return false;
    }
    tw.Step(frames);
    return true;
}

void BM_OpenTheMenuBetweenBattles(benchmark::State& state) {
    RegisterGameTypes();
    for (auto _ : state) {
        test::TestWorld tw;
        if (!OpenMenu(tw, state, 1)) return;
    }
}
BENCHMARK(BM_OpenTheMenuBetweenBattles)->Unit(benchmark::kMillisecond);

void BM_MenuBetweenBattlesFrame(benchmark::State& state) {
    RegisterGameTypes();
    test::TestWorld tw;
    if (!OpenMenu(tw, state, 90)) return;  // the strip's slide is over
    auto* nav = FindObjectOfType<MenuNavigation>();
    auto& ui = tw->GetOrAddSystem<UiSystem>();
    nav->Focus(ui.ButtonAt({640.0f, 150.0f}));
    for (auto _ : state)
        tw->Step();
    state.counters["drawItems"] = static_cast<double>(ui.BuildDrawList().size());
}
BENCHMARK(BM_MenuBetweenBattlesFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuBetweenBattlesDrawList(benchmark::State& state) {
    RegisterGameTypes();
    test::TestWorld tw;
    if (!OpenMenu(tw, state, 90)) return;
    auto& ui = tw->GetOrAddSystem<UiSystem>();
    std::size_t items = 0;
    for (auto _ : state)
        items = ui.BuildDrawList().size();
    state.counters["drawItems"] = static_cast<double>(items);
}
BENCHMARK(BM_MenuBetweenBattlesDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp
