// The battle's automatic gun held on fire at the highest rate the frame rate allows: the
// pool's size and the heap allocations per shot once the pool is warm, and a frame's cost.
#include <benchmark/benchmark.h>

#include "game/GameTypes.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "platform/store/SaveStore.h"
#include "support/HeapCount.h"
#include "support/TestWorld.h"
#include "weapons/AutomaticGunScriptZarn.h"

namespace gp {
namespace {

std::size_t LiveObjects(World& world) {
    std::size_t n = 0;
    for (GameObject* g : world.objects())
        if (g && !g->isDestroyed()) ++n;
    return n;
}

void BM_HoldingFireForAMinuteAtTheHighestRate(benchmark::State& state) {
    RegisterGameTypes();
    test::TestWorld tw;
    // Faster than any frame rate: the gun fires once a frame, 31 shots a second.
    tw->saveStore().SetInt("FireRate", 1000);
    if (!tw->LoadSceneNow("dune_fort")) {
        state.SkipWithError("the battle scene did not load");
        return;
    }
    tw.Step();
    auto* gun = FindObjectOfType<AutomaticGunScriptZarn>();
    gun->PressFireButton();
    // Warm: a minute of fire, in which every list the shots touch has grown to its size.
    tw.RunFor(60.0f);

    const std::size_t objectsBefore = LiveObjects(tw.world());
    const long allocationsBefore = HeapAllocations();
    long shots = 0;
    int lastAmmo = gun->currentAmmo;
    for (auto _ : state) {
        tw->Step();
        if (gun->currentAmmo < lastAmmo) ++shots;
        lastAmmo = gun->currentAmmo;
    }
    const long allocations = HeapAllocations() - allocationsBefore;
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocations_per_shot"] =
        shots ? static_cast<double>(allocations) / static_cast<double>(shots) : 0.0;
    state.counters["objects_before"] = static_cast<double>(objectsBefore);
    state.counters["objects_after"] = static_cast<double>(LiveObjects(tw.world()));
    state.counters["game_seconds"] = Time::time;
}
// A minute of game time at 31 frames a second.
BENCHMARK(BM_HoldingFireForAMinuteAtTheHighestRate)->Unit(benchmark::kMicrosecond)->Iterations(31 * 60);

}  // namespace
}  // namespace gp
