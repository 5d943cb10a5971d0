// What deaths cost a battle, from warm pools: a soldier's death (its animation, the tallies
// and the record, the despawn routine), a vehicle's destruction (the blast query, explosion,
// wreck and return), each with the heap allocations it makes (none is the aim); and one
// physics step with 100 enemy bullets in flight, striking the gun post and the ground.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/Health.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "damage/ArmorUnit.h"
#include "damage/EnemieSoldier.h"
#include "game/GameTypes.h"
#include "platform/core/Random.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "progress/PlayerStats.h"
#include "support/HeapCount.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The game's own templates in a world with a record, a gun post and a dirt floor.
struct Battle {
    Battle() {
        RegisterGameTypes();
        tw = std::make_unique<test::TestWorld>();
        tw->Create("Stats")->AddComponent<PlayerStats>();
        GameObject* floor = tw->Create("Floor");
        floor->SetTag("Dirt");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
        GameObject* canvas = tw->Create("Canvas");
        canvas->SetActive(false);
        GameObject* spawner = tw->Create("Spawner");
        spawner->SetActive(false);
        GameObject* post = tw->Create("Post");
        post->SetTag("Player");
        post->transform()->SetPosition({0, 2, 0});
        post->AddComponent<BoxCollider>()->size = {4, 4, 4};
        health = post->AddComponent<Health>();
        health->uimanager = canvas->AddComponent<UIManager>();
        health->waveSpawner = spawner->AddComponent<WaveSpawner>();
        health->startHealth = 1e7f;  // the post outlives the benchmark
        tw->Step();
    }
    World& world() { return tw->world(); }

    std::unique_ptr<test::TestWorld> tw;
    Health* health = nullptr;
};

// Kill a soldier and let the body lie its 4 seconds and go (the despawn routine runs in the
// world); its spawn is not counted.
void BM_SoldierDeath(benchmark::State& state) {
    Battle battle;
    Prefab* soldier = Prefab::Load("units/soldier");
    auto spawn = [&] { return ObjectPool::Spawn(soldier, {0, 0, 30}, glm::quat(1, 0, 0, 0)); };
    for (int i = 0; i < 3; ++i) {  // warm: the pool, the routine frames, the record
        spawn()->GetComponent<EnemieSoldier>()->Damage(100);
        battle.tw->RunFor(4.2f);
    }
    long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* g = spawn();
        state.ResumeTiming();
        const long before = HeapAllocations();
        g->GetComponent<EnemieSoldier>()->Damage(100);
        allocs += HeapAllocations() - before;
        state.PauseTiming();
        const long waitBefore = HeapAllocations();
        battle.tw->RunFor(4.2f);
        allocs += HeapAllocations() - waitBefore;
        if (g->activeInHierarchy()) state.SkipWithError("the body did not leave");
        state.ResumeTiming();
    }
    state.counters["allocs_per_death"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SoldierDeath)->Unit(benchmark::kMicrosecond)->Iterations(40);

// Destroy an APC among five soldiers: the blast, explosion, wreck and return (its spawn is
// not counted); the wreck, the explosion and the flung soldiers leave in time.
void BM_VehicleDestruction(benchmark::State& state) {
    Battle battle;
    Prefab* apc = Prefab::Load("units/apc_a");
    Prefab* soldier = Prefab::Load("units/soldier");
    auto spawn = [&] {
        return ObjectPool::Spawn(apc, {0, 0, 60}, glm::quat(1, 0, 0, 0))->GetComponentInChildren<ArmorUnit>();
    };
    auto soldiers = [&] {
        for (int i = 0; i < 5; ++i)
            ObjectPool::Spawn(soldier, {static_cast<float>(i) * 3.0f - 6.0f, 0, 55}, glm::quat(1, 0, 0, 0));
        battle.tw->Step();
    };
    for (int i = 0; i < 3; ++i) {
        soldiers();
        spawn()->Damage(5000);
        battle.tw->RunFor(7.0f);
    }
    long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        soldiers();
        ArmorUnit* unit = spawn();
        state.ResumeTiming();
        const long before = HeapAllocations();
        unit->Damage(5000);
        allocs += HeapAllocations() - before;
        state.PauseTiming();
        battle.tw->RunFor(7.0f);
        state.ResumeTiming();
    }
    state.counters["allocs_per_destruction"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VehicleDestruction)->Unit(benchmark::kMicrosecond)->Iterations(40);

// 100 enemy bullets from a ring around the post, fired again as they strike; one step.
// Each step some strike the post (its Health) and some the ground (an impact effect).
void BM_EnemyBulletsStep(benchmark::State& state) {
    Battle battle;
    Prefab* bullet = Prefab::Load("projectiles/enemy_bullet");
    Random::InitState(5);
    std::vector<GameObject*> flying;
    int strays = 0;
    auto fire = [&] {
        // Routines do not run between these steps: a bullet below the floor ends here instead.
        for (GameObject* g : flying)
            if (g->activeInHierarchy() && g->transform()->position().y < -1.0f) {
                ++strays;
                ObjectPool::Despawn(g);
            }
        std::erase_if(flying, [](GameObject* g) { return !g->activeInHierarchy(); });
        while (flying.size() < 100) {
            const float a = Random::Range(0.0f, 6.2831f);
            const glm::vec3 from{std::cos(a) * 60.0f, Random::Range(1.0f, 12.0f), std::sin(a) * 60.0f};
            // Most at the post; one in four short, into the ground before it.
            const bool shortShot = Random::Range(0, 4) == 0;
            const glm::vec3 aim = shortShot ? glm::vec3(from.x * 0.5f, -1.0f, from.z * 0.5f)
                                            : glm::vec3(Random::Range(-1.5f, 1.5f), Random::Range(0.5f, 3.5f),
                                                        Random::Range(-1.5f, 1.5f));
            GameObject* g = ObjectPool::Spawn(bullet, from, glm::quat(1, 0, 0, 0));
            g->GetComponent<Rigidbody>()->SetVelocity(glm::normalize(aim - from) * 150.0f);
            flying.push_back(g);
        }
    };
    PhysicsSystem& physics = battle.world().GetOrAddSystem<PhysicsSystem>();
    for (int i = 0; i < 200; ++i) {
        fire();
        battle.tw->Step();
    }

    int strikes = 0;
    strays = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fire();
        state.ResumeTiming();
        physics.FixedStep(0.02f);
        state.PauseTiming();
        std::erase_if(flying, [](GameObject* g) { return !g->activeInHierarchy(); });
        strikes += static_cast<int>(100 - flying.size());
        state.ResumeTiming();
    }
    state.counters["strikes_per_step"] =
        static_cast<double>(strikes) / static_cast<double>(state.iterations());
    state.counters["through_the_floor_per_step"] =
        static_cast<double>(strays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EnemyBulletsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp

BENCHMARK_MAIN();
