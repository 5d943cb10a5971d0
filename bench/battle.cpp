// A whole battle played by the autopilot, headless, in one process from the start-up scene's load
// through the menus to the counted result: how many times faster than real time the game runs. The headless
// battle with the campaign's busiest wave on its paths: how many times faster than real time a frame runs.
// The battle screen's share of a frame: its update while the fire button is held, and a hit on
// the post (bar, percentage, splash).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/BattleLog.h"
#include "autopilot/Autopilot.h"
#include "battle/Health.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "enemies/Enemy.h"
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

// One whole battle in one process, as `gunpost --headless --autopilot --battles 1` plays it: from
// the start-up scene's load through the menus and the battle to its counted result, game seconds
// over wall seconds. The first argument is the campaign position the battle starts from (0 is the
// first battle, 60 the thirteenth: later battles bring more and heavier units); the second says
// whether the battle ground's navigation tiles are in the cache folder already, as from a
// player's second start on (1), or must be built, as at the very first (0).
void BM_WholeAutopilotBattle(benchmark::State& state) {
    RegisterGameTypes();
    const bool tilesKept = state.range(1) != 0;
    const std::filesystem::path cache = test::MakeTempDir("gunpost-bench-cache");
    if (tilesKept) {
        test::TestWorld::Options primer;
        primer.cacheFolder = cache;
        test::TestWorld tw(primer);
        if (!tw->LoadSceneNow("dune_fort")) {
            state.SkipWithError("the battle scene did not load");
            return;
        }
        tw.Step();
    }
    // A run gives up on a battle that never ends, as the game's own does.
    constexpr double kLongestRun = 3600.0;
    double gameSeconds = 0.0, frames = 0.0;
    for (auto _ : state) {
        test::TestWorld::Options options;
        options.cacheFolder = tilesKept ? cache : std::filesystem::path();
        test::TestWorld tw(options);
        tw->saveStore().SetInt("CurrentWave", static_cast<int>(state.range(0)));
        tw->AddSystem<Autopilot>(tw.world(), AutopilotLevel::Average, 1);
        auto& log = tw->AddSystem<BattleLog>(tw.world());
        if (!tw->LoadSceneNow("start-up")) {
            state.SkipWithError("the start-up scene did not load");
            return;
        }
        while (log.battlesLogged() < 1 && Time::timeAsDouble < kLongestRun) {
            tw->Step();
            frames += 1.0;
        }
        gameSeconds += Time::timeAsDouble;
        if (log.battlesLogged() < 1) {
            state.SkipWithError("the battle did not end within an hour of game time");
            return;
        }
    }
    std::filesystem::remove_all(cache);
    state.SetLabel(tilesKept ? "start-up to result, one process, navigation tiles kept"
                             : "start-up to result, one process, navigation built");
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeAutopilotBattle)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({60, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Battles one after another in one world, as `--battles N` plays them: the same battle again
// (the autopilot retries a lost one), or each from another part of the campaign, the save moved
// on by the second argument's waves between them (the heap then also holds the templates of
// the kinds each new part brings, once).
// What must stay flat: the heap in use and the objects alive as each battle begins, and the
// pool's instances as each battle is counted.
void BM_BattlesInOneWorld(benchmark::State& state) {
    RegisterGameTypes();
    const int battles = static_cast<int>(state.range(0));
    const int step = static_cast<int>(state.range(1));
    std::vector<double> heapAtStart, objectsAtStart, pooledAtEnd;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        test::TestWorld tw;
        tw->AddSystem<Autopilot>(tw.world(), AutopilotLevel::Average, 1);
        auto& log = tw->AddSystem<BattleLog>(tw.world());
        if (!tw->LoadSceneNow("start-up")) {
            state.SkipWithError("the start-up scene did not load");
            return;
        }
        bool inBattle = false;
        while (log.battlesLogged() < battles && log.idleSeconds() < 600.0 && log.battleSeconds() < 3600.0) {
            const int logged = log.battlesLogged();
            tw->Step();
            const bool battleNow = log.battleSeconds() > 0.0;
            if (battleNow && !inBattle) {
                heapAtStart.push_back(static_cast<double>(mallinfo2().uordblks));
                objectsAtStart.push_back(static_cast<double>(tw->objects().size()));
            }
            inBattle = battleNow;
            if (log.battlesLogged() > logged) {
                pooledAtEnd.push_back(static_cast<double>(tw->pool().InstanceCount()));
                if (step > 0) tw->saveStore().SetInt("CurrentWave", (log.battlesLogged() * step) % 110);
            }
        }
        gameSeconds += Time::timeAsDouble;
        if (log.battlesLogged() < battles) {
            state.SkipWithError("the battles did not get on");
            return;
        }
    }
    auto highest = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    auto lowest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["heap_MB_first"] = heapAtStart.front() / kMB;
    state.counters["heap_MB_second"] = heapAtStart.at(std::min<std::size_t>(1, heapAtStart.size() - 1)) / kMB;
    state.counters["heap_MB_last"] = heapAtStart.back() / kMB;
    state.counters["objects_first"] = objectsAtStart.front();
    state.counters["objects_last"] = objectsAtStart.back();
    state.counters["pooled_min"] = lowest(pooledAtEnd);
    state.counters["pooled_max"] = highest(pooledAtEnd);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BattlesInOneWorld)->Args({10, 0})->Args({50, 25})->Unit(benchmark::kSecond)->Iterations(1);

void BM_BattleFrameWithTheBusiestWave(benchmark::State& state) {
    RegisterGameTypes();
    test::TestWorld tw;
    if (!tw->LoadSceneNow("dune_fort")) {
        state.SkipWithError("the battle scene did not load");
        return;
    }
    tw.Step();
    auto* spawner = FindObjectOfType<WaveSpawner>();
    std::size_t busiest = 0;
    for (std::size_t i = 0; i < spawner->waves.size(); ++i)
        if (spawner->waves[i].enemy.size() > spawner->waves[busiest].enemy.size()) busiest = i;
    // Every unit of the wave at once, each on its path; the spawner itself stays idle.
    spawner->canSpawn = false;
    for (Prefab* unit : spawner->waves[busiest].enemy) {
        const Enemy* e = unit->GetComponentInChildren<Enemy>();
        if (!e) continue;
        ObjectPool::Spawn(unit, spawner->spawnPoints.at(static_cast<std::size_t>(e->spawnPoint))->position(),
                          glm::quat(1, 0, 0, 0));
    }
    tw.Step(60);
    for (auto _ : state)
        tw->Step();
    const double frame = 1.0 / Application::EffectiveFrameRate();
    state.counters["wave"] = static_cast<double>(busiest + 1);
    state.counters["units"] = static_cast<double>(spawner->waves[busiest].enemy.size());
    state.counters["x_real_time"] =
        benchmark::Counter(frame * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrameWithTheBusiestWave)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The battle scene after its tutorial, its controls awake.
bool OpenBattle(test::TestWorld& tw, benchmark::State& state) {
    RegisterGameTypes();
    if (!tw->LoadSceneNow("dune_fort")) {
        state.SkipWithError("the battle scene did not load");
        return false;
    }
    tw.Step();
    FindObjectOfType<UIManager>()->CloseTutPanel();
    tw.RunFor(1.0f);
    return true;
}

void BM_BattleScreenUpdateWhileFiring(benchmark::State& state) {
    test::TestWorld tw;
    if (!OpenBattle(tw, state)) return;
    auto* ui = FindObjectOfType<UIManager>();
    auto* gun = FindObjectOfType<AutomaticGunScriptZarn>();
    gun->pressedFireBtn = true;
    int round = 0;
    const long before = HeapAllocations();
    for (auto _ : state) {
        gun->currentAmmo = 200 - (round++ % 200);
        ui->Update();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
    gun->pressedFireBtn = false;
}
BENCHMARK(BM_BattleScreenUpdateWhileFiring);

void BM_BattleScreenHitOnThePost(benchmark::State& state) {
    test::TestWorld tw;
    if (!OpenBattle(tw, state)) return;
    auto* ui = FindObjectOfType<UIManager>();
    auto* health = FindObjectOfType<Health>();
    int hit = 0;
    const long before = HeapAllocations();
    for (auto _ : state) {
        // Every value a percentage can take, from a whole 100 to two decimals.
        health->currentHealth = 1000.0f - static_cast<float>(hit++ % 1000) * 0.37f;
        ui->SetHealth(health->currentHealth);
    }
    state.counters["allocs_per_hit"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleScreenHitOnThePost);

}  // namespace
}  // namespace gp
