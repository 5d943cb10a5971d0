// What animation costs a battle: soldiers' animators advanced each frame (the shipped
// soldier controller, walking and cross-fading), and loading a controller.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Hangs Head, ArmL and ArmR under Body, and Body, LegL and LegR under the root that carries the
// Animator. The controller is only pointed to, so one instance serves all the soldiers.
Animator* Soldier(test::TestWorld& tw, AnimatorController* controller) {
    GameObject* root = tw.Create("Soldier");
    auto part = [&](const char* name, Transform* parent) {
        GameObject* g = tw.Create(name);
        g->transform()->SetParent(parent, false);
        return g->transform();
    };
    Transform* body = part("Body", root->transform());
    for (const char* name : {"Head", "ArmL", "ArmR"})
        part(name, body);
    for (const char* name : {"LegL", "LegR"})
        part(name, root->transform());
    auto* a = root->AddComponent<Animator>();
    a->controller = controller;
    a->applyRootMotion = true;
    return a;
}

// One animation step for N soldiers, half of them walking and so crossing between states.
void BM_AdvanceSoldiers(benchmark::State& state) {
    RegisterAnimTypes();
    test::TestWorld tw;
    auto* controller = tw->assets().Get<AnimatorController>("soldier");
    std::vector<Animator*> soldiers;
    for (int i = 0; i < state.range(0); ++i)
        soldiers.push_back(Soldier(tw, controller));
    auto& system = tw->GetOrAddSystem<AnimationSystem>();
    int frame = 0;
    for (auto _ : state) {
        // Even-numbered soldiers switch on frames 60, 120, 180 and so on, with MoveState going 1,
        // 0, 1; odd-numbered ones are never told to change. With a single soldier, that one does
        // the switching.
        if (++frame % 60 == 0)
            for (std::size_t i = 0; i < soldiers.size(); i += 2)
                soldiers[i]->SetInteger("MoveState", (frame / 60) % 2);
        // Calling the system directly leaves the rest of the frame out of the timing. At 1/31 s a
        // step, 60 frames give about 1.9 s between switches.
        system.Animate(1.0f / 31.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceSoldiers)->Arg(1)->Arg(50)->Arg(200);

void BM_LoadSoldierController(benchmark::State& state) {
    RegisterAnimTypes();
    for (auto _ : state) {
        // A new world for each pass keeps one load from serving the next; its set-up and teardown
        // are timed too.
        test::TestWorld tw;
        benchmark::DoNotOptimize(tw->assets().Get<AnimatorController>("soldier"));
    }
}
BENCHMARK(BM_LoadSoldierController)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp
