// What behaviour trees cost a battle: one frame's ticks of many soldiers, each running its
// own copy of a 12-node attack tree, the allocations those ticks make (none is the aim),
// building one unit's tree and reading a tree file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/bt/ActionTask.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/BtTypes.h"
#include "platform/bt/IAttackAgent.h"
#include "platform/core/Time.h"
#include "support/HeapCount.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A weapon that is ready every third question, as a reloading one would be.
class BenchWeapon : public Component, public IAttackAgent {
  public:
    float AttackDistance() const override { return 12.0f; }
    float AttackAngle() const override { return 40.0f; }
    bool CanAttack() const override { return ++asked_ % 3 == 0; }
    void Attack(glm::vec3 /*targetPosition*/) override { ++shots; }
    static inline long shots = 0;

  private:
    mutable int asked_ = 0;
};

// Walks the unit straight at its target, as the game's own movement tasks do.
class Advance : public ActionTask {
  public:
    Shared<Ref<Transform>> target;
    float speed = 3.0f;
    void describe(TaskFields& f) {
        f("target", target);
        f("speed", speed);
    }
    TaskStatus OnUpdate() override {
        Transform* t = target.value().get();
        if (!t) return TaskStatus::Failure;
        const glm::vec3 to = t->position() - transform()->position();
        const float step = speed * (1.0f / 60.0f);
        if (glm::length(to) <= step) return TaskStatus::Success;
        transform()->SetPosition(transform()->position() + glm::normalize(to) * step);
        return TaskStatus::Running;
    }
};

// Twelve nodes: attack when in reach and in the arc, otherwise close in, otherwise wait.
const char* kTree = R"({"variables": [{"name": "target", "type": "transform"}],
  "root": {"type": "selector", "children": [
    {"type": "sequence", "children": [
      {"type": "compareVariable", "variable": "target", "op": "isSet"},
      {"type": "WithinDistance", "target": {"var": "target"}},
      {"type": "WithinAngle", "target": {"var": "target"}},
      {"type": "Attack", "target": {"var": "target"}},
      {"type": "wait", "seconds": 0.5}]},
    {"type": "sequence", "children": [
      {"type": "compareVariable", "variable": "target", "op": "isSet"},
      {"type": "invert", "child": {"type": "WithinDistance", "target": {"var": "target"}}},
      {"type": "Advance", "target": {"var": "target"}}]},
    {"type": "wait", "seconds": 1}]}})";

struct Battle {
    Battle() {
        RegisterBtTypes();
        Tasks::Register<Advance>("Advance");
        TreeLoad load = LoadBehaviorTree(tw.world(), kTree, "trees/bench");
        tree = std::move(load.tree);
        player = tw.Create("Player")->transform();
        player->SetPosition({0, 2, 0});
    }
    void AddSoldiers(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* g = tw.Create("Soldier");
            // A ring from 5 to 25 units out: some in reach, some walking in.
            const float a = static_cast<float>(i) * 2.399f, r = 5.0f + static_cast<float>(i % 21);
            g->transform()->SetPosition({r * std::cos(a), 0, r * std::sin(a)});
            g->transform()->LookAt(player->position());
            g->AddComponent<BenchWeapon>();
            auto* bt = g->AddComponent<BehaviorTree>();
            bt->tree = tree.get();
            bt->SetVariable<Ref<Transform>>("target", player);
            units.push_back(bt);
        }
    }
    // One frame's ticks, without the rest of the frame.
    void Tick() {
        Time::timeAsDouble += 1.0 / 60.0;
        for (BehaviorTree* bt : units)
            bt->Update();
    }

    std::unique_ptr<BehaviorTreeAsset> tree;
    test::TestWorld tw;
    Transform* player = nullptr;
    std::vector<BehaviorTree*> units;
};

void BM_TickUnits(benchmark::State& state) {
    Battle battle;
    battle.AddSoldiers(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i)
        battle.Tick();  // into the steady state: walking, attacking, waiting
    const long before = HeapAllocations(), shotsBefore = BenchWeapon::shots;
    long frames = 0;
    for (auto _ : state) {
        battle.Tick();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(frames);
    state.counters["shots_per_frame"] =
        static_cast<double>(BenchWeapon::shots - shotsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_TickUnits)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_BuildUnitTree(benchmark::State& state) {
    Battle battle;
    battle.AddSoldiers(1);
    BehaviorTree* bt = battle.units.front();
    for (auto _ : state) {
        // Alternating assets makes the unit build its tree anew each time.
        bt->tree = battle.tree.get();
        bt->variables();
        bt->tree = nullptr;
        bt->variables();
    }
}
BENCHMARK(BM_BuildUnitTree)->Unit(benchmark::kMicrosecond);

void BM_LoadTreeFile(benchmark::State& state) {
    Battle battle;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadBehaviorTree(battle.tw.world(), kTree, "trees/bench"));
}
BENCHMARK(BM_LoadTreeFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp
