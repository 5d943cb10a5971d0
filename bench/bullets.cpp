// A volley of 100 of the player's bullets striking soldiers, vehicles and the ground in one
// physics step: the cost of their contact reactions and the heap allocations they make once
// the pool is warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "damage/ArmorUnit.h"
#include "damage/EnemieSoldier.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/pool/ObjectPool.h"
#include "progress/PlayerStats.h"
#include "support/HeapCount.h"
#include "support/TestWorld.h"
#include "weapons/BulletScript.h"

namespace gp {
namespace {

void BM_AVolleyOfAHundredBulletsStrikes(benchmark::State& state) {
    RegisterGameTypes();
    test::TestWorld tw;
    tw.Create("Stats")->AddComponent<PlayerStats>();
    tw.Step();
    // What the volley strikes: soldiers' bodies (too tough to die), a vehicle and the ground.
    std::vector<GameObject*> targets;
    for (int i = 0; i < 10; ++i) {
        GameObject* soldier =
            ObjectPool::Spawn(Prefab::Load("units/soldier"), {i * 2.0f, 0, 30}, glm::quat(1, 0, 0, 0));
        soldier->GetComponent<EnemieSoldier>()->currentHealth = 1e9f;
        targets.push_back(soldier->transform()->Find("Body")->gameObject());
    }
    GameObject* vehicle = tw.Create("Vehicle");
    vehicle->SetTag("Armor");
    vehicle->AddComponent<BoxCollider>();
    vehicle->AddComponent<ArmorUnit>()->currentHealth = 1e9f;
    GameObject* ground = tw.Create("Ground");
    ground->SetTag("Dirt");
    ground->AddComponent<BoxCollider>();
    for (int i = 0; i < 4; ++i)
        targets.push_back(i % 2 ? vehicle : ground);

    Prefab* bullet = Prefab::Load("weapons/bullet");
    std::vector<BulletScript*> volley(100);
    std::vector<Collision> contacts(volley.size());
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        contacts[i].collider = targets[i % targets.size()]->GetComponent<Collider>();
        contacts[i].contacts.push_back({{0, 1, 30}, {0, 0, -1}});
    }
    const auto fire = [&] {
        for (BulletScript*& b : volley)
            b = ObjectPool::Spawn(bullet, {0, 1, 0}, glm::quat(1, 0, 0, 0))->GetComponent<BulletScript>();
    };
    // Warm: every bullet, effect and sound the volley uses has been made once, and the
    // impacts have gone back to the pool.
    for (int round = 0; round < 12; ++round) {
        fire();
        for (std::size_t i = 0; i < volley.size(); ++i)
            volley[i]->OnCollisionEnter(contacts[i]);
        tw.RunFor(3.5f);
    }

    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tw.RunFor(3.5f);
        fire();
        const long before = HeapAllocations();
        state.ResumeTiming();
        for (std::size_t i = 0; i < volley.size(); ++i)
            volley[i]->OnCollisionEnter(contacts[i]);
        state.PauseTiming();
        allocations += HeapAllocations() - before;
        state.ResumeTiming();
    }
    state.counters["allocations_per_volley"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AVolleyOfAHundredBulletsStrikes)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace gp
