/*
 * Checks how a loaded tree behaves from step to step. Each test gives a tree to a unit, steps the
 * world or runs it for some seconds, then compares the unit's last status and the hooks that Probe
 * tasks wrote to their log. That log is shared by all probes and TakeLog empties it, so each
 * comparison covers only what happened since the previous take. A unit made in a loop stays in the
 * world and has to be switched off before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BtFixture.h"
#include "platform/core/Time.h"

namespace gp {
namespace {

using Log = std::vector<std::string>;

class TreeRunTest : public test::BtFixture {};

TEST_F(TreeRunTest, ASequenceWaitsOnARunningChildAndGoesOnWithTheNextWhenItSucceeds) {
    BehaviorTree* unit = Unit(Tree(R"({"root": {"type": "sequence", "children": [
        {"type": "Probe", "label": "a", "script": "RS"},
        {"type": "Probe", "label": "b", "script": "S"},
        {"type": "Probe", "label": "c", "script": "F"},
        {"type": "Probe", "label": "d"}]}})"));
    tw.Step();
    // All tasks are awakened when the unit's tree first runs, even those that are not reached;
    // start comes only when a task gets its turn.
    EXPECT_EQ(TakeLog(), (Log{"a.awake", "b.awake", "c.awake", "d.awake", "a.start", "a.tick"}));
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Running);
    tw.Step();
    // One step goes through as many children as finish at once: a succeeds, b succeeds and c
    // fails, all in the second step. The probe d never starts.
    EXPECT_EQ(TakeLog(), (Log{"a.tick", "b.start", "b.tick", "c.start", "c.tick"}))
        << "a running child is resumed, not started again; a failure ends the sequence";
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Failure);
    tw.Step();
    // OnStart sets the probe back to the beginning of "RS", so a runs again for a step before it
    // succeeds.
    EXPECT_EQ(TakeLog(), (Log{"a.start", "a.tick"})) << "a finished tree starts again from its root";
}

TEST_F(TreeRunTest, ASelectorTriesItsChildrenUntilOneDoesNotFail) {
    BehaviorTree* unit = Unit(Tree(R"({"root": {"type": "selector", "children": [
        {"type": "Probe", "label": "a", "script": "F"},
        {"type": "Probe", "label": "b", "script": "RRS"},
        {"type": "Probe", "label": "c"}]}})"));
    // In this step a fails and b gives its first R. The log is dropped so that the next one shows
    // b alone: a is not tried again while b runs, and c is never reached.
    tw.Step();
    TakeLog();
    tw.Step(2);
    EXPECT_EQ(TakeLog(), (Log{"b.tick", "b.tick"}));
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Success);
}

TEST_F(TreeRunTest, ParallelPoliciesDecideOnTheirChildrenAndAbortTheOnesStillRunning) {
    struct Case {
        const char* policy;
        const char* first;
        TaskStatus expected;
    };
    // The second child never finishes, so the first one alone decides. "all" is settled by one
    // failure and "any" by one success; the other two combinations have to keep running.
    const Case cases[] = {
        {"all", "S", TaskStatus::Running},  // waits for the other child
        {"all", "F", TaskStatus::Failure},
        {"any", "S", TaskStatus::Success},
        {"any", "F", TaskStatus::Running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.policy) + " with a first child of " + c.first);
        BehaviorTree* unit =
            Unit(Tree(std::string(R"({"root": {"type": "parallel", "policy": ")") + c.policy +
                      R"(", "children": [{"type": "Probe", "label": "a", "script": ")" + c.first +
                      R"("}, {"type": "Probe", "label": "b", "script": "R"}]}})"));
        tw.Step();
        EXPECT_EQ(unit->lastStatus(), c.expected);
        const Log log = TakeLog();
        const bool aborted = std::find(log.begin(), log.end(), "b.abort") != log.end();
        // Child b must be aborted exactly when the parallel has decided, and left alone while it
        // is still running.
        EXPECT_EQ(aborted, c.expected != TaskStatus::Running);
        // Otherwise this unit would keep ticking during the next case and write to the same log.
        // Switching it off can itself log aborts, which the TakeLog after it throws away.
        unit->gameObject()->SetActive(false);
        TakeLog();
    }
}

// A child that succeeds twice and fails on its third round: the probe counts its ticks in "n".
const std::string kThirdRoundFails = R"({"type": "sequence", "children": [
    {"type": "Probe", "ticks": {"var": "n"}},
    {"type": "compareVariable", "variable": "n", "op": "<", "value": 3}]})";

TEST_F(TreeRunTest, DecoratorsInvertRepeatAndRunUntilFailure) {
    struct Case {
        const char* what;
        std::string root;
        int ticks;
        TaskStatus expected;
        int probeTicks;
    };
    // `ticks` is the number of world steps and `probeTicks` how often the probe ran. They are
    // equal throughout because a repeating node takes one round per step and does not loop within
    // it. With kThirdRoundFails the count reads 1, 2 and then 3, and 3 < 3 is false, so the third
    // round fails.
    const std::vector<Case> cases = {
        {"invert turns success into failure", R"({"type": "invert", "child": {"type": "Probe"}})", 1,
         TaskStatus::Failure, 1},
        {"invert leaves running alone", R"({"type": "invert", "child": {"type": "Probe", "script": "R"}})", 1,
         TaskStatus::Running, 1},
        {"repeat 3 takes one round per tick", R"({"type": "repeat", "count": 3, "child": {"type": "Probe"}})",
         2, TaskStatus::Running, 2},
        {"repeat 3 succeeds after its third round",
         R"({"type": "repeat", "count": 3, "child": {"type": "Probe"}})", 3, TaskStatus::Success, 3},
        {"repeat forever keeps going", R"({"type": "repeat", "child": {"type": "Probe"}})", 50,
         TaskStatus::Running, 50},
        {"repeat fails with its child", R"({"type": "repeat", "child": )" + kThirdRoundFails + "}", 3,
         TaskStatus::Failure, 3},
        {"untilFailure succeeds once its child fails",
         R"({"type": "untilFailure", "child": )" + kThirdRoundFails + "}", 3, TaskStatus::Success, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The variable is declared for every case, though only some use it. A new unit per case
        // has its own "n", so the count starts over.
        BehaviorTree* unit = Unit(
            Tree(std::string(R"({"variables": [{"name": "n", "type": "int"}], "root": )") + c.root + "}"));
        tw.Step(c.ticks);
        EXPECT_EQ(unit->lastStatus(), c.expected);
        const Log log = TakeLog();
        // Only ticks are counted, so the abort that switching off a running unit leaves in the log
        // does not disturb the next case.
        EXPECT_EQ(std::count(log.begin(), log.end(), "probe.tick"), c.probeTicks);
        unit->gameObject()->SetActive(false);
    }
}

TEST_F(TreeRunTest, ACooldownFailsUntilItsSecondsHavePassedSinceItsChildFinished) {
    BehaviorTree* unit = Unit(Tree(R"({"root": {"type": "cooldown", "seconds": 1,
        "child": {"type": "Probe", "script": "RS"}}})"));
    // The child runs for one step and succeeds in the second, which is when the cooldown's second
    // begins.
    tw.Step(2);
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Success);
    TakeLog();
    tw.Step();
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Failure);
    // Together with the step before it this is still just under 1 second. The further 0.1 passes
    // it and leaves enough steps for the child's two ticks.
    tw.RunFor(0.95f);
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Failure);
    EXPECT_EQ(TakeLog(), Log{}) << "the child does not run while cooling down";
    tw.RunFor(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"probe.start", "probe.tick", "probe.tick"}))
        << "one more run, then cooling again";
}

TEST_F(TreeRunTest, AWaitRunsOnScaledTimeAndAPausedGameHoldsItsTrees) {
    Unit(Tree(R"({"root": {"type": "sequence", "children": [
        {"type": "wait", "seconds": 1}, {"type": "Probe"}]}})"));
    Time::timeScale = 0.5f;
    // 1.9 seconds at half speed are 0.95 of game time, so the wait is not over; 0.2 more bring it
    // to 1.05. RunFor itself counts unscaled seconds.
    tw.RunFor(1.9f);
    EXPECT_EQ(TakeLog(), Log{"probe.awake"}) << "half speed: 1 second of game time takes 2";
    tw.RunFor(0.2f);
    EXPECT_EQ(TakeLog(), (Log{"probe.start", "probe.tick"}));
    // The sequence has finished and a new wait has begun, at most about 0.05 seconds of game time
    // ago. The 5 seconds at scale 0 add nothing, so 0.9 more stay below 1 second and the last 0.2
    // go past it.
    Time::timeScale = 0.0f;
    tw.RunFor(5.0f);
    Time::timeScale = 1.0f;
    tw.RunFor(0.9f);
    EXPECT_EQ(TakeLog(), Log{}) << "the wait begun before the pause has 1 second to go";
    tw.RunFor(0.2f);
    EXPECT_EQ(TakeLog(), (Log{"probe.start", "probe.tick"}));
}

TEST_F(TreeRunTest, ADisabledTreeStopsAtOnceAndRestartsFromItsRootWhenEnabledAgain) {
    BehaviorTree* unit = Unit(Tree(R"({"root": {"type": "sequence", "children": [
        {"type": "Probe", "label": "a"}, {"type": "Probe", "label": "b", "script": "R"}]}})"));
    tw.Step(2);
    EXPECT_EQ(TakeLog(), (Log{"a.awake", "b.awake", "a.start", "a.tick", "b.start", "b.tick", "b.tick"}));
    unit->SetEnabled(false);
    // The abort arrives inside SetEnabled, without a step. Only b gets one, since a had already
    // finished.
    EXPECT_EQ(TakeLog(), Log{"b.abort"});
    tw.Step(3);
    EXPECT_EQ(TakeLog(), Log{});
    unit->SetEnabled(true);
    tw.Step();
    EXPECT_EQ(TakeLog(), (Log{"a.start", "a.tick", "b.start", "b.tick"}))
        << "no second awake: the tree is kept";
}

TEST_F(TreeRunTest, SetAndCompareVariableNodesWorkOnTheUnitsOwnValues) {
    BehaviorTree* unit = Unit(Tree(R"({"variables": [{"name": "alert", "type": "bool"},
                                                    {"name": "range", "type": "float", "default": 5},
                                                    {"name": "target", "type": "transform"}],
        "root": {"type": "sequence", "children": [
            {"type": "compareVariable", "variable": "range", "op": ">=", "value": 5},
            {"type": "setVariable", "variable": "alert", "value": true},
            {"type": "compareVariable", "variable": "target", "op": "isSet"},
            {"type": "Probe"}]}})"));
    tw.Step();
    // The sequence fails later in the same step, yet the value set before that stays: a failed run
    // does not undo variables.
    EXPECT_TRUE(*unit->GetVariable<bool>("alert"));
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Failure) << "no target yet";
    GameObject* player = tw.Create("Player");
    EXPECT_TRUE(unit->SetVariable<Ref<Transform>>("target", player->transform()));
    // The refused call also leaves the old value in place, as the next step still finds the target
    // set.
    EXPECT_FALSE(unit->SetVariable<float>("target", 1.0f)) << "a variable keeps its type";
    tw.Step();
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Success);
    // Nobody clears the variable: the reference itself stops leading to an object once that object
    // is destroyed.
    Destroy(player);
    tw.Step(2);
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Failure) << "a destroyed target reads as unset";
}

TEST_F(TreeRunTest, UnitsSharingATreeKeepTheirOwnTasksVariablesAndObjects) {
    BehaviorTreeAsset* tree = Tree(R"({"variables": [{"name": "ticks", "type": "int"},
                                                    {"name": "self", "type": "object", "default": "@/"}],
        "root": {"type": "Probe", "script": "R", "ticks": {"var": "ticks"}, "muzzle": "@/Gun/Muzzle"}})");
    BehaviorTree* a = Unit(tree, "A");
    BehaviorTree* b = Unit(tree, "B");
    // The children are added after the tree was given to the unit, which works because
    // "@/Gun/Muzzle" is not looked up before the unit's first step.
    for (BehaviorTree* unit : {a, b}) {
        GameObject* gun = tw.Create("Gun");
        gun->transform()->SetParent(unit->transform());
        tw.Create("Muzzle")->transform()->SetParent(gun->transform());
    }
    tw.Step(3);
    b->SetEnabled(false);
    tw.Step(2);
    // Both units run for 3 steps and only a for 2 more, so a shared counter would show 8 here.
    EXPECT_EQ(*a->GetVariable<int>("ticks"), 5);
    EXPECT_EQ(*b->GetVariable<int>("ticks"), 3);
    EXPECT_EQ(a->GetVariable<Ref<GameObject>>("self")->get(), a->gameObject());
    EXPECT_EQ(b->GetVariable<Ref<GameObject>>("self")->get(), b->gameObject());
    // The tree has a single task, the Probe at index 0, which is what makes these casts valid.
    auto& probeA = static_cast<test::Probe&>(a->instance()->task(0));
    auto& probeB = static_cast<test::Probe&>(b->instance()->task(0));
    EXPECT_NE(&probeA, &probeB);
    ASSERT_NE(probeA.muzzle, nullptr);
    EXPECT_EQ(probeA.muzzle->parent()->parent(), a->transform());
    EXPECT_EQ(probeB.muzzle->parent()->parent(), b->transform());
    // The asset's task is the pattern that each unit's own task is made from; a pointer bound
    // there would tie the shared tree to one unit's objects.
    EXPECT_EQ(static_cast<test::Probe&>(*tree->tasks[0].task).muzzle, nullptr)
        << "the asset's task is untouched";
}

}  // namespace
}  // namespace gp
