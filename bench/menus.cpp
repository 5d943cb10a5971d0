// The menu between battles: how long opening it takes (building the scene with its 22 cards,
// the shop and the achievements, and the first frame), and a steady headless frame of it with
// a button in keyboard focus, which is what the menu costs while the player looks at it.
#include <benchmark/benchmark.h>

#include "game/GameTypes.h"
#include "menus/MenuNavigation.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

void BM_OpenTheMenuBetweenBattles(benchmark::State& state) {
    RegisterGameTypes();
    for (auto _ : state) {
        test::TestWorld tw;
        if (!tw->LoadSceneNow("Shop1")) {
            state.SkipWithError("Shop1 did not load");
            return;
        }
        tw.Step();
    }
}
BENCHMARK(BM_OpenTheMenuBetweenBattles)->Unit(benchmark::kMillisecond);

void BM_MenuBetweenBattlesFrame(benchmark::State& state) {
    RegisterGameTypes();
    test::TestWorld tw;
    if (!tw->LoadSceneNow("Shop1")) {
        state.SkipWithError("Shop1 did not load");
        return;
    }
    tw.Step(90);  // the strip's slide is over
    auto* nav = FindObjectOfType<MenuNavigation>();
    auto& ui = tw->GetOrAddSystem<UiSystem>();
    nav->Focus(ui.ButtonAt({640.0f, 150.0f}));
    for (auto _ : state)
        tw->Step();
    state.counters["drawItems"] = static_cast<double>(ui.BuildDrawList().size());
}
BENCHMARK(BM_MenuBetweenBattlesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp
