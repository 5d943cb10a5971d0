// The engine kernel's steady-state costs: a frame, the pool, waiting routines, scene loading,
// and the progress record's start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "game/GameTypes.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneBuild.h"
#include "platform/data/Types.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"
#include "platform/store/SaveStore.h"
#include "progress/PlayerStats.h"
#include "support/HeapCount.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The lightest component that still takes part in every frame, so the timings show the engine's
// overhead and not the work of an Update.
struct Ticker : Component {
    int n = 0;
    void Update() override { ++n; }
    // A pooled instance comes back with its old count, so it is cleared at each spawn.
    void OnSpawned() override { n = 0; }
    void describe(Fields&) {}
};

// The static initialiser runs once per process, so all the benchmarks share one folder. It first
// removes what an earlier run left there, then writes a project file, one prefab and one scene.
std::filesystem::path BenchData() {
    static const std::filesystem::path root = [] {
        auto r = std::filesystem::temp_directory_path() / "gunpost-bench-data";
        std::filesystem::remove_all(r);
        test::WriteFile(r, "project.json", R"({"tags": ["Untagged"]})");
        std::string children;
        // Nineteen children and their root make the 20 objects of the spawn benchmark. The comma
        // goes before each entry but the first, which keeps the JSON array valid.
        for (int i = 0; i < 19; ++i)
            children += std::string(i ? "," : "") + R"({"name": "part)" + std::to_string(i) +
                        R"(", "components": [{"type": "Ticker"}]})";
        test::WriteFile(
            r, "prefabs/unit.json",
            R"({"name": "Unit", "components": [{"type": "Ticker"}], "children": [)" + children + "]}");
        std::string objects;
        for (int i = 0; i < 1000; ++i)
            objects +=
                std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) +
                R"(", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]}, "components": [{"type": "Ticker"}]})";
        test::WriteFile(r, "scenes/big.json", R"({"objects": [)" + objects + "]}");
        return r;
    }();
    return root;
}

// The JSON files name their component "Ticker", so this has to run before a prefab or scene from
// the folder is loaded.
void Register() {
    RegisterGameTypes();
    Types::Register<Ticker>("Ticker");
}

void BM_FrameWith10000Updates(benchmark::State& state) {
    Register();
    test::TestWorld tw(BenchData());
    for (int i = 0; i < 10000; ++i)
        tw.Create("o")->AddComponent<Ticker>();
    // One frame ahead of the loop keeps first-frame work for the new components out of the timing.
    tw.Step();
    for (auto _ : state)
        tw->Step();
}
BENCHMARK(BM_FrameWith10000Updates)->Unit(benchmark::kMillisecond);

void BM_SpawnDespawn20ObjectPrefabWarm(benchmark::State& state) {
    Register();
    test::TestWorld tw(BenchData());
    Prefab* unit = Prefab::Load("unit");
    // Two round trips with a frame between them come before the count is taken, so that what the
    // pool allocates on first use is not charged to the loop.
    ObjectPool::Despawn(ObjectPool::Spawn(unit, {}, glm::quat(1, 0, 0, 0)));
    tw.Step();
    ObjectPool::Despawn(ObjectPool::Spawn(unit, {}, glm::quat(1, 0, 0, 0)));
    const long before = HeapAllocations();
    for (auto _ : state) {
        GameObject* g = ObjectPool::Spawn(unit, {1, 0, 0}, glm::quat(1, 0, 0, 0));
        ObjectPool::Despawn(g);
    }
    state.counters["allocations/iteration"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnDespawn20ObjectPrefabWarm)->Unit(benchmark::kMicrosecond);

Routine WaitLong() {
    // The wait is long enough to keep the routines asleep while frames are timed, and the endless
    // loop sends any that wakes back to waiting, so the number of routines stays at 10000.
    for (;;)
        co_await Wait(1000.0f);
}

void BM_FrameWith10000RoutinesWaiting(benchmark::State& state) {
    Register();
    test::TestWorld tw(BenchData());
    for (int i = 0; i < 10000; ++i)
        Scheduler::Run(WaitLong());
    tw.Step();
    for (auto _ : state)
        tw->Step();
}
BENCHMARK(BM_FrameWith10000RoutinesWaiting)->Unit(benchmark::kMillisecond);

void BM_Load1000ObjectScene(benchmark::State& state) {
    Register();
    test::TestWorld tw(BenchData());
    for (auto _ : state) {
        // Each pass uses a new builder, so reading the scene and building its objects are both
        // timed.
        SceneBuild build(tw.world(), "big");
        build.Read();
        benchmark::DoNotOptimize(build.Build());
    }
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

// Shared body of the two start-up cases. With fullStore the record is populated once before
// timing, so the timed calls find their values present; otherwise each call starts after the store
// has been deleted.
void PopulateValues(benchmark::State& state, bool fullStore) {
    Register();
    test::TestWorld tw(BenchData());
    auto* stats = tw.Create("stats")->AddComponent<PlayerStats>();
    if (fullStore) stats->PopulateValues();
    for (auto _ : state) {
        if (!fullStore) {
            // Without this deletion only the first pass would meet an empty store, since that pass
            // fills it. The pause keeps the deletion out of the figure.
            state.PauseTiming();
            tw->saveStore().DeleteFile();
            state.ResumeTiming();
        }
        stats->PopulateValues();
    }
}
void BM_PopulateValuesEmptyStore(benchmark::State& state) {
    PopulateValues(state, false);
}
void BM_PopulateValuesFullStore(benchmark::State& state) {
    PopulateValues(state, true);
}
BENCHMARK(BM_PopulateValuesEmptyStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateValuesFullStore)->Unit(benchmark::kMicrosecond);

// The gun reads ControlScheme every frame; the battle screen reads Cash, a key that must exist.
void ReadProperty(benchmark::State& state, int (PlayerStats::*property)() const) {
    Register();
    test::TestWorld tw(BenchData());
    auto* stats = tw.Create("stats")->AddComponent<PlayerStats>();
    // Populating first puts the keys in place before the reads.
    stats->PopulateValues();
    // The read goes through a member pointer, so both properties share this loop; DoNotOptimize
    // keeps the unused result from being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize((stats->*property)());
}
void BM_ReadControlScheme(benchmark::State& state) {
    ReadProperty(state, &PlayerStats::ControlScheme);
}
void BM_ReadCash(benchmark::State& state) {
    ReadProperty(state, &PlayerStats::Cash);
}
BENCHMARK(BM_ReadControlScheme);
BENCHMARK(BM_ReadCash);

}  // namespace
}  // namespace gp
