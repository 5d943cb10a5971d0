// The crowd's cost per frame: 100 agents walking between random points of a 100 m field
// with buildings on it, one crowd update (with the agents' objects moved) per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Stays 5 m inside the edge of the 100 m ground, whose sides lie at -50 and 50.
glm::vec3 RandomPoint() {
    return {Random::Range(-45.0f, 45.0f), 0.0f, Random::Range(-45.0f, 45.0f)};
}

void BM_Crowd100Agents(benchmark::State& state) {
    test::TestWorld tw;
    // Seeded before the first draw, so that every run of the benchmark gets the same houses,
    // starting points and sequence of random numbers.
    Random::InitState(3);
    GameObject* ground = tw.Create("Ground");
    // The box is 1 m thick, so its top lies at -0.5 + 0.5 = 0, the height RandomPoint returns.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    for (int i = 0; i < 30; ++i) {
        GameObject* house = tw.Create("House");
        // Half the 4 m height, so the house's base stands on the ground.
        house->transform()->SetPosition(RandomPoint() + glm::vec3(0, 2, 0));
        house->AddComponent<BoxCollider>()->size = {Random::Range(3.0f, 8.0f), 4.0f,
                                                    Random::Range(3.0f, 8.0f)};
    }
    ground->AddComponent<NavMeshSurface>();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject* unit = tw.Create("Unit");
        unit->transform()->SetPosition(RandomPoint());
        agents.push_back(unit->AddComponent<NavMeshAgent>());
    }
    tw.Step();
    NavSystem& nav = tw->GetOrAddSystem<NavSystem>();
    if (!nav.hasMesh()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    // Agents with a path or a pending request keep it; the others get a new goal.
    auto retarget = [&] {
        for (NavMeshAgent* a : agents)
            if (!a->hasPath() && !a->pathPending()) a->SetDestination(RandomPoint());
    };
    // Two simulated seconds, untimed, get the first wave of path requests under way.
    for (int i = 0; i < 120; ++i) {
        retarget();
        nav.AfterUpdate(1.0f / 60.0f);
    }
    // Retargeting is timed too; calling the system directly leaves out the rest of a world step.
    for (auto _ : state) {
        retarget();
        nav.AfterUpdate(1.0f / 60.0f);
    }
}
BENCHMARK(BM_Crowd100Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp
