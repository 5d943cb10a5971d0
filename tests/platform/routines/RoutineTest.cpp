/*
 * Pins down when routines run, wait and end, by stepping a world in frames of a tenth of a second
 * and looking at a log or a tick counter. Routines started through Scheduler::Run live in the
 * scheduler's runner, while those started with a component's StartRoutine live in a separate one,
 * and the two follow different rules when an object is deactivated. In both, the body runs up to
 * its first wait inside the starting call, so counters already stand at 1 before any frame is
 * stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/routines/Scheduler.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::targetFrameRate = 10; }  // 0.1 s frames
    test::TestWorld tw;
    std::vector<std::string> log;
};

// The coroutine keeps only a reference to the log, so the log has to outlive the routine; the wait
// length is copied into its frame.
Routine Steps(std::vector<std::string>& log, float wait) {
    log.push_back("first");
    co_await Wait(wait);
    log.push_back("after wait");
    co_await NextFrame();
    log.push_back("next frame");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsUseScaledTime) {
    Scheduler::Run(Steps(log, 0.25f));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // Two frames reach 0.2 s, short of the 0.25 s wait; the third, at 0.3 s, is the first to pass
    // it.
    tw.Step(2);  // t = 0.2
    EXPECT_EQ(log.size(), 1u);
    Time::timeScale = 0.0f;
    tw.Step(20);
    EXPECT_EQ(log.size(), 1u) << "time scale 0 freezes waits";
    Time::timeScale = 1.0f;
    tw.Step(1);  // t = 0.3
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after wait"}));
    tw.Step(1);
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_EQ(tw->scheduler().runner().runningCount(), 0u);
}

TEST_F(RoutineTest, AZeroWaitStillEndsNoEarlierThanTheNextFrame) {
    Scheduler::Run(Steps(log, 0.0f));
    EXPECT_EQ(log.size(), 1u);
    tw.Step(1);
    // Two entries and not three: the wait ends in this frame, then NextFrame suspends the routine
    // again.
    EXPECT_EQ(log.size(), 2u);
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await Wait(0.1f);
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    // The inner routine starts within the same call, and once it ends the outer one carries on in
    // that same frame without losing another.
    co_await Inner(log);
    log.push_back("outer end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    Scheduler::Run(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    tw.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool go = false;
    // The lambda captures nothing and takes its references as parameters, because a coroutine's
    // captures stay in the closure object and are not copied into its frame.
    auto r = [](bool& flag, std::vector<std::string>& out) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        out.push_back("done");
    };
    Scheduler::Run(r(go, log));
    tw.Step(3);
    EXPECT_TRUE(log.empty());
    go = true;
    tw.Step(1);
    EXPECT_EQ(log.size(), 1u);
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, KillAllStopsEveryScheduledRoutineEvenFromInsideOne) {
    int a = 0, b = 0;
    Scheduler::Run(Forever(a));
    auto killer = []() -> Routine {
        co_await NextFrame();
        Scheduler::KillAll();
        co_await NextFrame();
        ADD_FAILURE() << "a killed routine resumed";
    };
    Scheduler::Run(killer());
    Scheduler::Run(Forever(b));
    tw.Step(3);
    // Both counters start at 1. In the first frame the first routine resumes and reaches 2, then
    // the killer runs before the last one gets its turn. The killer itself runs on to its next
    // co_await and is never resumed from there.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1) << "routines after the killer in the same frame do not run either";
    EXPECT_EQ(tw->scheduler().runner().runningCount(), 0u);
}

struct Owner : Component {
    int ticks = 0;
    Routine Count() {
        for (;;) {
            ++ticks;  // touches `this`: must never run after destruction
            co_await NextFrame();
        }
    }
};

TEST_F(RoutineTest, ARoutineNeverOutlivesItsOwner) {
    GameObject* g = tw.Create("owner");
    auto* o = g->AddComponent<Owner>();
    // The same owner gets one routine in each runner, so its destruction has to clear both.
    Scheduler::Run(o->Count(), o);
    o->StartRoutine(o->Count());
    tw.Step(2);
    // Two first steps, plus two routines resumed in each of two frames: 2 + 4 = 6.
    EXPECT_EQ(o->ticks, 6);
    Destroy(g);
    tw.Step(3);  // under the sanitizer build, a resumed routine would touch freed memory here
    EXPECT_EQ(tw->scheduler().runner().runningCount(), 0u);
    EXPECT_EQ(tw->componentRoutines().runningCount(), 0u);
}

TEST_F(RoutineTest, ComponentRoutinesEndOnDeactivationSchedulerOnesDoNot) {
    GameObject* g = tw.Create("owner");
    auto* o = g->AddComponent<Owner>();
    int scheduled = 0;
    Scheduler::Run(Forever(scheduled), o);
    o->StartRoutine(o->Count());
    g->SetActive(false);
    tw.Step(2);
    EXPECT_EQ(o->ticks, 1) << "the component routine ended with its object's deactivation";
    EXPECT_EQ(scheduled, 3) << "a scheduler routine survives its owner's deactivation";
}

TEST_F(RoutineTest, CancelWithEndsTheRoutineWhenTheObjectGoesInactiveOrAway) {
    GameObject* a = tw.Create("a");
    GameObject* b = tw.Create("b");
    int ta = 0, tb = 0;
    // The first tick happens inside Run, before CancelWith ties the routine to its object; the one
    // step below brings each counter to 2, where it must stay.
    Scheduler::Run(Forever(ta)).CancelWith(a);
    Scheduler::Run(Forever(tb)).CancelWith(b);
    tw.Step(1);
    a->SetActive(false);
    Destroy(b);
    tw.Step(3);
    EXPECT_EQ(ta, 2);
    EXPECT_EQ(tb, 2);
}

}  // namespace
}  // namespace gp
