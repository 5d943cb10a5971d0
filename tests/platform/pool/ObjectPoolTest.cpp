/*
 * Exercises the object pool end to end: prefabs are read from JSON files written to a temporary
 * directory, spawned, returned and spawned again, while probe components count the hooks that run.
 * The pool hands back the same instance after a return, so much of the checking is about telling
 * one life of an object from the next. PoolLife marks such a life, and timed routines started in
 * one life must not end a later one. Time moves only when a test steps or runs the test world, so
 * deferred destruction and timers are checked after such a call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/data/Prefab.h"
#include "platform/data/Types.h"
#include "platform/pool/DespawnAfter.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/PoolLife.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Counts its hook calls so tests can see how often each ran. The two values differ on purpose:
// OnSpawned sets hp again at each spawn, while nothing here resets kept, so kept shows what
// survives reuse.
struct PoolProbe : Component {
    int awakes = 0, spawns = 0, despawns = 0;
    int hp = 0;  // reset on spawn, as pooled objects must do themselves
    int kept = 0;
    void Awake() override { ++awakes; }
    void OnSpawned() override {
        ++spawns;
        hp = 10;
    }
    void OnDespawned() override { ++despawns; }
    void describe(Fields& f) { f("kept", kept); }
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    // Options() writes the prefab files while tw is being built, so they exist by the time the
    // body loads them. The component types they name are registered before the loads too.
    ObjectPoolTest() : tw(Options()) {
        Types::Register<PoolProbe>("PoolProbe");
        Types::Register<DespawnAfter>("DespawnAfter");
        prefab = Prefab::Load("probe");
        effect = Prefab::Load("effect");
    }
    static test::TestWorld::Options Options() {
        // Static, so the directory is made once and shared by the fixtures of one run; the two
        // files are simply written again for each fixture.
        static const auto root = test::MakeTempDir("gunpost-pool-data");
        test::WriteFile(root, "prefabs/probe.json",
                        R"({"name": "Probe", "components": [{"type": "PoolProbe"}],
                            "children": [{"name": "Part", "components": [{"type": "PoolProbe"}]}]})");
        test::WriteFile(
            root, "prefabs/effect.json",
            R"({"name": "Effect", "components": [{"type": "PoolProbe"}, {"type": "DespawnAfter", "seconds": 1}]})");
        return test::TestWorld::Options(root);
    }
    test::TestWorld tw;
    Prefab* prefab = nullptr;
    Prefab* effect = nullptr;
};

TEST_F(ObjectPoolTest, SpawnRunsHooksInsideTheCallAndReusesInstances) {
    ASSERT_NE(prefab, nullptr);
    GameObject* a = ObjectPool::Spawn(prefab, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    auto* probe = a->GetComponent<PoolProbe>();
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(probe->spawns, 1);
    EXPECT_EQ(probe->hp, 10);
    EXPECT_EQ(a->transform()->position(), glm::vec3(1, 2, 3));
    // The spawn hook reaches components on child objects as well as on the root.
    EXPECT_EQ(a->transform()->Find("Part")->gameObject()->GetComponent<PoolProbe>()->spawns, 1);

    // Both values are changed before the return, so the second spawn can show that 3 goes back to
    // 10 while 7 stays.
    probe->hp = 3;
    probe->kept = 7;
    ObjectPool::Despawn(a);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_EQ(probe->despawns, 1);
    ObjectPool::Despawn(a);
    EXPECT_EQ(probe->despawns, 1) << "despawning twice does nothing";

    GameObject* b = ObjectPool::Spawn(prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(b, a) << "the instance is reused";
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->hp, 10);
    EXPECT_EQ(probe->kept, 7) << "what the spawn hook does not reset keeps its last value";
}

TEST_F(ObjectPoolTest, DespawningAnObjectThePoolDidNotMakeDestroysIt) {
    GameObject* g = tw.Create("loose");
    // The Ref turns false once its object is destroyed, which is checked after a step; the raw
    // pointer could not tell.
    Ref<GameObject> ref(g);
    ObjectPool::Despawn(g);
    tw.Step();
    EXPECT_FALSE(ref);
}

TEST_F(ObjectPoolTest, PrewarmedInstancesWaitInactiveAndADestroyedOneIsForgotten) {
    tw->pool().Prewarm(*prefab, 3);
    EXPECT_EQ(tw->pool().AvailableCount(*prefab), 3u);
    std::vector<GameObject*> live;
    for (int i = 0; i < 3; ++i)
        live.push_back(ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(tw->pool().AvailableCount(*prefab), 0u);
    EXPECT_EQ(live[0]->GetComponent<PoolProbe>()->awakes, 1) << "prewarmed instances awake on first spawn";
    // Returned first and then destroyed, so the pool has to drop an instance it already counts as
    // available. If it did not, the count below would be 1 and the next spawn could hand out a
    // dead object.
    ObjectPool::Despawn(live[0]);
    Destroy(live[0]);
    tw.Step();
    EXPECT_EQ(tw->pool().AvailableCount(*prefab), 0u);
    GameObject* fresh = ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
}

// Despawning and spawning from inside the hooks of pooled objects.
struct Chain : Component {
    // On spawn it returns its own object and then, once, spawns next from inside the hook. The
    // flag is set before that nested spawn because the pool may hand out the object just returned,
    // which would run this hook again; without the flag the calls could recurse without end.
    Prefab* next = nullptr;
    bool chained = false;
    void OnSpawned() override {
        ObjectPool::Despawn(gameObject());
        if (next && !chained) {
            chained = true;
            ObjectPool::Spawn(next, {}, glm::quat(1, 0, 0, 0));
        }
    }
};

TEST_F(ObjectPoolTest, HooksMaySpawnAndDespawn) {
    GameObject* g = ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0));
    // Added after the first spawn hook has run, so Chain first acts on the second spawn, when next
    // is already set.
    auto* c = g->AddComponent<Chain>();
    c->next = prefab;
    ObjectPool::Despawn(g);
    GameObject* again = ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, g);
    EXPECT_FALSE(g->activeInHierarchy()) << "it returned itself in its own spawn hook";
    tw.Step(2);
}

// A lifetime routine started at spawn, as projectiles and wrecks have.
struct EndsLifeLater : Component {
    // The life is captured at spawn, so the routine stays bound to that life even if the object is
    // returned and lent again before the second is up.
    void OnSpawned() override { Scheduler::Run(EndLifeAfter(PoolLife::Of(gameObject()), 1.0f), this); }
};

TEST_F(ObjectPoolTest, ALifeEndsOnlyTheLifeItBelongsTo) {
    GameObject* g = ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0));
    const PoolLife first = PoolLife::Of(g);
    EXPECT_TRUE(first.current());
    ObjectPool::Despawn(g);
    EXPECT_FALSE(first.current()) << "a return ends the life";
    ASSERT_EQ(ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0)), g);
    EXPECT_FALSE(first.current()) << "a later life is another life";
    first.End();
    EXPECT_TRUE(g->activeInHierarchy()) << "ending an earlier life leaves the later one alone";
    PoolLife::Of(g).End();
    EXPECT_FALSE(g->activeInHierarchy());

    // The same through routines: returned early and lent again, the first routine does nothing.
    g->AddComponent<EndsLifeLater>();
    // Timeline: the first life starts at 0 and its routine is due at 1.0. The object is returned
    // and lent again at 0.5, so the second routine is due at 1.5. The check at 1.2 falls between
    // the two, and the one at 1.7 comes after both.
    ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0));
    tw.RunFor(0.5f);
    ObjectPool::Despawn(g);
    ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0));
    tw.RunFor(0.7f);
    EXPECT_TRUE(g->activeInHierarchy()) << "the first life's routine is over, the second life goes on";
    tw.RunFor(0.5f);
    EXPECT_FALSE(g->activeInHierarchy()) << "the second life's own routine ends it";

    // A part's life is that of the instance it belongs to.
    GameObject* part = g->transform()->Find("Part")->gameObject();
    ObjectPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0));
    PoolLife::Of(part).End();
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_FALSE(part->isDestroyed());

    GameObject* loose = tw.Create("loose");
    const PoolLife looseLife = PoolLife::Of(loose);
    EXPECT_TRUE(looseLife.current());
    looseLife.End();
    tw.Step();
    EXPECT_FALSE(looseLife.current()) << "an object the pool did not make is destroyed at its end";
}

TEST_F(ObjectPoolTest, AnInstantiatedObjectIsNotifiedLikeASpawnAndLeavesAfterItsLifetime) {
    GameObject* made = ObjectPool::Instantiate(effect, {4, 5, 6}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(made, nullptr);
    // A Ref is used because this object is destroyed at its end. The effect lasts 1 second, so it
    // is alive at 0.9 and gone at 1.1.
    const Ref<GameObject> ref(made);
    EXPECT_EQ(made->GetComponent<PoolProbe>()->spawns, 1);
    EXPECT_EQ(made->transform()->position(), glm::vec3(4, 5, 6));
    EXPECT_EQ(made->GetComponent<PoolProbe>()->awakes, 1) << "it wakes already at its pose";
    tw.RunFor(0.9f);
    EXPECT_TRUE(ref);
    tw.RunFor(0.2f);
    EXPECT_FALSE(ref) << "its return destroys what the pool did not make";
    EXPECT_EQ(tw->pool().AvailableCount(*effect), 0u);
}

TEST_F(ObjectPoolTest, DespawnAfterEndsEachLifeAfterItsSecondsAndOnlyThatLife) {
    GameObject* g = ObjectPool::Spawn(effect, {}, glm::quat(1, 0, 0, 0));
    // The first timer would fire at 1.0 and the second life, begun at 0.6, ends at 1.6. The checks
    // at 1.2 and 1.7 lie on either side of that.
    tw.RunFor(0.6f);
    ObjectPool::Despawn(g);
    ASSERT_EQ(ObjectPool::Spawn(effect, {}, glm::quat(1, 0, 0, 0)), g);
    tw.RunFor(0.6f);
    EXPECT_TRUE(g->activeInHierarchy()) << "the first life's timer ended with that life";
    tw.RunFor(0.5f);
    EXPECT_FALSE(g->activeInHierarchy());
    // The expired instance went back to the pool instead of being destroyed.
    EXPECT_EQ(tw->pool().AvailableCount(*effect), 1u);
}

}  // namespace
}  // namespace gp
