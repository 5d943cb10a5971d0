// The battle's automatic gun held on fire at the highest rate the frame rate allows: the
// pool's size and the heap allocations per shot once the pool is warm, and a frame's cost.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/GameTypes.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "platform/store/SaveStore.h"
#include "support/TestWorld.h"
#include "weapons/AutomaticGunScriptZarn.h"

// Counts heap allocations. GCC takes the malloc/free pair below for a mismatch with
// new/delete; it is the replacement itself.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    tw.RunFor(10.0f);  // warm: bullets and casings have lived and come back, reloads have run

    const std::size_t objectsBefore = LiveObjects(tw.world());
    const long allocationsBefore = gAllocations.load();
    long shots = 0;
    int lastAmmo = gun->currentAmmo;
    for (auto _ : state) {
        tw->Step();
        if (gun->currentAmmo < lastAmmo) ++shots;
        lastAmmo = gun->currentAmmo;
    }
    const long allocations = gAllocations.load() - allocationsBefore;
    state.counters["shots"] = static_cast<double>(shots);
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
