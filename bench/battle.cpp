// The headless battle with the campaign's busiest wave on its paths: how many times faster
// than real time a frame runs.
#include <benchmark/benchmark.h>

#include "battle/WaveSpawner.h"
#include "enemies/Enemy.h"
#include "game/GameTypes.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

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

}  // namespace
}  // namespace gp
