/*
 * Checks when a component's hooks fire, by stepping a small test world and comparing what happened
 * with exact expectations. Recorder components append each hook to one shared list, which the
 * fixture empties before a test, while other components count calls through plain counters. A test
 * usually builds objects, clears the list to drop the set-up calls, runs one or more frames and
 * compares. The later tests cover changes made in the middle of a phase, delayed destruction,
 * lookups by tag or type, and the fixed-step clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Entries have the form "id.Hook". Tests compare the whole list, so an extra or misplaced call
// fails just as a missing one does.
std::vector<std::string> gCalls;

struct Recorder : Component {
    std::string id = "r";
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

// Overrides a single phase, so the number of these in the world can be compared directly with the
// update phase's count.
struct UpdateOnly : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The list is a global and outlives a test, so entries left by an earlier one must go before
    // the next starts.
    void SetUp() override { gCalls.clear(); }
    test::TestWorld tw;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    Application::targetFrameRate = 50;  // one fixed step per frame
    GameObject* g = tw.Create("a");
    g->AddComponent<Recorder>();
    // Adding to an active object runs both hooks inside AddComponent, before any frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gCalls.clear();
    tw.Step();
    // A component that has not started takes no fixed step; Start comes before its first Update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    gCalls.clear();
    tw.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    gCalls.clear();
    Destroy(g);
    EXPECT_TRUE(gCalls.empty()) << "destruction waits for the end of the frame";
    tw.Step();
    // The doomed object still gets its whole last frame; OnDisable and OnDestroy follow after
    // LateUpdate.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                                "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ActivationInHierarchyDrivesEnableAndDisable) {
    GameObject* parent = tw.Create("parent");
    GameObject* child = tw.Create("child");
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    // Awake and OnEnable were already logged under the default id "r", so the clear below must
    // come after this.
    r->id = "c";
    gCalls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
    gCalls.clear();
    tw.Step();
    EXPECT_TRUE(gCalls.empty()) << "an inactive component neither starts nor updates";

    // Both flags are now off. Raising only the parent's leaves the child inactive, because an
    // object needs its own flag and its parent's.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(gCalls.empty()) << "the child is still inactive itself";
    child->SetActive(true);
    tw.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStart) {
    GameObject* inactive = tw.Create("inactive");
    inactive->SetActive(false);
    auto* r = inactive->AddComponent<Recorder>();
    EXPECT_TRUE(gCalls.empty()) << "Awake waits for the object to become active";
    // Disabled before it has woken: activation then runs Awake, which depends only on the object,
    // but holds back OnEnable and Start until the component is enabled.
    r->SetEnabled(false);
    inactive->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake"}));
    tw.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake"}));
    r->SetEnabled(true);
    tw.Step();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyComponentsThatOverrideAPhaseWalkIt) {
    for (int i = 0; i < 5; ++i)
        tw.Create("u")->AddComponent<UpdateOnly>();
    // Overrides no phase, so it must not raise any of the counts below.
    tw.Create("plain")->AddComponent<Component>();
    tw.Step();
    EXPECT_EQ(tw->PhaseCount(kPhaseUpdate), 5u);
    EXPECT_EQ(tw->PhaseCount(kPhaseLateUpdate), 0u);
    EXPECT_EQ(tw->PhaseCount(kPhaseFixedUpdate), 0u);
}

// Spawning, deactivating and destroying from inside a phase must neither skip nor crash.
struct Mutator : Component {
    // Must be set before the first frame, as Update uses it without a null check.
    GameObject* victim = nullptr;
    int updates = 0;
    void Update() override {
        ++updates;
        // Acts only once, so a second update could not spawn another 50 objects.
        if (updates == 1) {
            victim->SetActive(false);
            Destroy(victim);
            for (int i = 0; i < 50; ++i)
                world().CreateObject("spawned")->AddComponent<UpdateOnly>();
            Destroy(gameObject());
        }
    }
};

TEST_F(LifecycleTest, ChangesDuringAPhaseAreSafe) {
    // Created and given its component before the victim, which puts the mutator's update first;
    // the zero count expected below depends on that order.
    GameObject* a = tw.Create("a");
    GameObject* victim = tw.Create("victim");
    auto* m = a->AddComponent<Mutator>();
    struct Counted : Component {
        int* n = nullptr;
        void Update() override { ++*n; }
    };
    int victimUpdates = 0;
    auto* v = victim->AddComponent<Counted>();
    v->n = &victimUpdates;
    m->victim = victim;
    // A Ref turns false when its object is destroyed, which the raw pointer v cannot show.
    Ref<Counted> victimRef(v);
    tw->Frame(0.0f);  // starts both; the mutator acts in the same frame, before the victim's turn
    EXPECT_EQ(victimUpdates, 0) << "the victim was deactivated before its turn";
    EXPECT_FALSE(victimRef) << "destroyed objects read as gone";
    // Only the 50 spawned objects remain: the mutator's object and the victim were both removed at
    // the end of that frame.
    EXPECT_EQ(tw->FindGameObjectsWithTag("Untagged").size(), 50u);
    tw.Step();
    EXPECT_EQ(tw->PhaseCount(kPhaseUpdate), 50u);
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledTime) {
    Application::targetFrameRate = 10;
    GameObject* g = tw.Create("late");
    Ref<GameObject> ref(g);
    Destroy(g, 0.45f);
    // Four frames of 0.1 s make 0.4 s, short of the 0.45 s delay. The ten paused frames add
    // nothing, and one more at normal speed reaches 0.5 s.
    tw.Step(4);
    EXPECT_TRUE(ref);
    Time::timeScale = 0.0f;
    tw.Step(10);
    EXPECT_TRUE(ref) << "paused time does not run the delay down";
    Time::timeScale = 1.0f;
    tw.Step(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindsAnswerActiveObjectsInCreationOrder) {
    GameObject* a = tw.Create("a");
    GameObject* b = tw.Create("b");
    GameObject* c = tw.Create("c");
    // Tagged in the order a, c, b, so the expected a, b, c can only come from creation order.
    a->SetTag("Soldier");
    c->SetTag("Soldier");
    b->SetTag("Soldier");
    EXPECT_EQ(tw->FindGameObjectsWithTag("Soldier"), (std::vector<GameObject*>{a, b, c}));
    b->SetActive(false);
    EXPECT_EQ(tw->FindGameObjectsWithTag("Soldier"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(GameObject::FindWithTag("Soldier"), a);
    EXPECT_EQ(GameObject::FindWithTag("soldier"), nullptr) << "tags are case-sensitive";
    auto* u = c->AddComponent<UpdateOnly>();
    EXPECT_EQ(FindObjectOfType<UpdateOnly>(), u);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeWithCappedCatchUp) {
    int steps = 0;
    struct Counter : Component {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    tw.Create("f")->AddComponent<Counter>()->n = &steps;
    // A component takes no fixed step until it has started, so this zero-length frame keeps the
    // counts below exact.
    tw->Frame(0.0f);  // Start
    tw->Frame(0.1f);
    // A fixed step is 0.02 s, so 0.1 s gives 5.
    EXPECT_EQ(steps, 5);
    tw->Frame(1.0f);
    EXPECT_EQ(steps, 10) << "a long frame catches up at most 0.1 s";
    Time::timeScale = 0.5f;
    tw->Frame(0.08f);
    // Half speed turns 0.08 s into 0.04 s, which is two more steps.
    EXPECT_EQ(steps, 12);
    Time::timeScale = 0.0f;
    tw->Frame(0.1f);
    EXPECT_EQ(steps, 12);
}

}  // namespace
}  // namespace gp
