// What soldiers on the ground cost a frame: N of the shipped soldier templates (riflemen,
// rocket soldiers and grenadiers in turn), each with his tree, navigation agent, animator and
// the bridge between them, walking to firing positions around a post and fighting from them.
// One iteration is one whole frame of the world they stand in.
#include <benchmark/benchmark.h>

#include <string>

#include "game/GameTypes.h"
#include "platform/core/Random.h"
#include "platform/data/Prefab.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

void BM_SoldiersOnTheGround(benchmark::State& state) {
    RegisterGameTypes();
    test::TestWorld tw;
    GameObject* ground = tw.Create("Ground");
    ground->SetLayer(18);
    ground->transform()->SetPosition({0, -0.5f, 100});
    ground->AddComponent<BoxCollider>()->size = {300, 1, 300};
    ground->AddComponent<NavMeshSurface>();
    GameObject* post = tw.Create("Player");
    post->SetTag("Player");
    GameObject* positions = tw.Create("FiringPositions");
    for (int i = 0; i < 10; ++i) {
        GameObject* p = tw.Create("FiringPosition" + std::to_string(i));
        p->transform()->SetParent(positions->transform(), false);
        const float angle = glm::radians(-50.0f + 100.0f * static_cast<float>(i) / 9.0f);
        p->transform()->SetPosition({35.0f * std::sin(angle), 0, 35.0f * std::cos(angle)});
    }
    const char* kinds[] = {"units/soldier", "units/soldier_rocket", "units/soldier_grenade"};
    for (int i = 0; i < state.range(0); ++i) {
        const glm::vec3 at(Random::Range(-40.0f, 40.0f), 0, Random::Range(60.0f, 120.0f));
        if (!ObjectPool::Spawn(Prefab::Load(kinds[i % std::size(kinds)]), at, glm::quat(1, 0, 0, 0))) {
            state.SkipWithError("a soldier template did not load");
            return;
        }
    }
    tw.Step();
    if (!tw->GetOrAddSystem<NavSystem>().hasMesh()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    tw.RunFor(5);  // on their way, some already at their positions
    for (auto _ : state)
        tw.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoldiersOnTheGround)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp
