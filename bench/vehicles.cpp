// The campaign's busiest wave with every vehicle and aircraft firing at the gun post at once:
// what one headless frame costs (units, weapons, their projectiles in flight, physics).
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/Health.h"
#include "battle/WaveSpawner.h"
#include "enemies/Enemy.h"
#include "game/GameTypes.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The last of the waves with the most vehicles and aircraft.
std::size_t BusiestVehicleWave(const WaveSpawner& spawner) {
    auto vehicles = [&](std::size_t i) {
        int n = 0;
        for (Prefab* unit : spawner.waves[i].enemy)
            if (const Enemy* e = unit->GetComponentInChildren<Enemy>())
                n += e->enemyType != EnemyType::Troops;
        return n;
    };
    std::size_t busiest = 0;
    for (std::size_t i = 0; i < spawner.waves.size(); ++i)
        if (vehicles(i) >= vehicles(busiest)) busiest = i;
    return busiest;
}

int LiveProjectiles() {
    int n = 0;
    for (GameObject* g : World::Current().objects())
        if (g && g->activeInHierarchy() && !g->isDestroyed() && g->GetComponent<Rigidbody>() &&
            g->layer() == *World::Current().project().LayerIndex("EnemyBullet"))
            ++n;
    return n;
}

void BM_FrameWithEveryVehicleOfTheBusiestWaveFiring(benchmark::State& state) {
    RegisterGameTypes();
    test::TestWorld tw;
    if (!tw->LoadSceneNow("dune_fort")) {
        state.SkipWithError("the battle scene did not load");
        return;
    }
    Application::targetFrameRate = 31;  // the battle's own rate
    tw.Step();
    auto* spawner = FindObjectOfType<WaveSpawner>();
    spawner->canSpawn = false;
    // The post holds, so that the battle goes on with everything firing.
    auto* health = FindObjectOfType<Health>();
    health->startHealth = 1e9f;
    health->ResetHealth();
    const std::size_t wave = BusiestVehicleWave(*spawner);
    std::vector<GameObject*> units;
    for (Prefab* unit : spawner->waves[wave].enemy) {
        const Enemy* e = unit->GetComponentInChildren<Enemy>();
        if (!e) continue;
        units.push_back(ObjectPool::Spawn(
            unit, spawner->spawnPoints.at(static_cast<std::size_t>(e->spawnPoint))->position(),
            glm::quat(1, 0, 0, 0)));
    }
    // Ground units within their guns' range of the post, aircraft attacking, mortars lobbing.
    tw.Step(31);
    for (GameObject* g : units) {
        if (auto* agent = g->GetComponent<NavMeshAgent>())
            agent->Warp(glm::vec3(g->transform()->position().x, 0, 150));
        g->BroadcastMessage("ShootMortarContinuous");
    }
    auto attack = [&] {
        for (GameObject* g : units)
            if (g->activeInHierarchy()) g->BroadcastMessage("Attacking");
    };
    attack();
    // Past the attack helicopters' wait, with projectiles in flight; the timed frames then cover
    // about 10 seconds, before the aircraft fly out.
    tw.RunFor(6.0f);
    int frames = 0;
    for (auto _ : state) {
        tw->Step();
        // Jets' bursts end after 6 seconds: start them again so that everything keeps firing.
        if (++frames % 93 == 0) {
            state.PauseTiming();
            attack();
            state.ResumeTiming();
        }
    }
    state.counters["wave"] = static_cast<double>(wave + 1);
    int live = 0;
    for (GameObject* g : units)
        live += g->activeInHierarchy();
    state.counters["units"] = static_cast<double>(live);
    state.counters["projectiles"] = static_cast<double>(LiveProjectiles());
}
BENCHMARK(BM_FrameWithEveryVehicleOfTheBusiestWaveFiring)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
}  // namespace gp
