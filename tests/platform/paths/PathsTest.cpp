/*
 * Runs path movers inside a simulated world and checks where they go, when they raise waypoint
 * events and how bad path data is reported. A path is a root object whose child objects are its
 * waypoints; a mover receives it through SetPath and then advances as the world is stepped. One
 * mover carries its own transform along a curve, the other steers a NavMeshAgent on its parent
 * object. The tests call SetPath before they touch a mover's events, and the expected positions
 * follow from speed multiplied by stepped time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/data/SceneBuild.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/paths/NavPathMover.h"
#include "platform/paths/PathRegistry.h"
#include "platform/paths/PathTypes.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/paths/WaypointPath.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class PathsTest : public ::testing::Test {
  protected:
    // Fifty frames a second makes one step 0.02 s. The tests count on it: one adds 0.02f per step
    // to measure a flight, another counts 40 frames as 0.8 s.
    PathsTest() { Application::targetFrameRate = 50; }

    // Builds the waypoints first and adds the WaypointPath last, so the component finds its
    // children in place. Points are world positions, since SetPosition comes after SetParent. With
    // active false the root is switched off before the component is added, which lets a test watch
    // the first activation.
    WaypointPath* Path(const std::string& name, const std::vector<glm::vec3>& points, bool active = true) {
        GameObject* root = tw.Create(name);
        root->SetActive(active);
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject* wp = tw.Create("Waypoint" + std::to_string(i));
            wp->transform()->SetParent(root->transform());
            wp->transform()->SetPosition(points[i]);
        }
        return root->AddComponent<WaypointPath>();
    }
    // Listens to every waypoint's event, writing the index it heard.
    void Record(PathMover* mover, std::vector<int>& heard) {
        // Each listener copies its index but holds heard by reference, so the vector must outlive
        // any step that can still raise an event.
        for (int i = 0; i < mover->eventCount(); ++i)
            mover->GetEvent(i).AddListener([&heard, i] { heard.push_back(i); });
    }

    test::TestWorld tw;
};

TEST_F(PathsTest, APathRegistersByNameWhenItFirstBecomesActive) {
    WaypointPath* path = Path("AttackRun", {{0, 0, 0}, {0, 0, 10}}, false);
    EXPECT_EQ(PathRegistry::Find("AttackRun"), nullptr) << "not before it is active";
    path->gameObject()->SetActive(true);
    EXPECT_EQ(PathRegistry::Find("AttackRun"), path);
    path->gameObject()->SetActive(false);
    EXPECT_EQ(PathRegistry::Find("AttackRun"), path) << "hiding the path keeps it registered";
    // The lookup is checked after one more step, so the path has until the end of that frame to
    // drop out of the registry.
    Destroy(path->gameObject());
    tw.Step();
    EXPECT_EQ(PathRegistry::Find("AttackRun"), nullptr);
}

TEST_F(PathsTest, TheSplineMoverRaisesEachWaypointInOrderAndEndsInLengthOverSpeed) {
    // Each leg spans 20 in x and 20 in z, so it measures the square root of 800, about 28.3, and
    // the three legs together about 84.9. Every waypoint has height 10, so any change of height on
    // the way would come from the curve itself.
    WaypointPath* path = Path("Flight", {{0, 10, 0}, {20, 10, 20}, {40, 10, 0}, {60, 10, 20}});
    GameObject* jet = tw.Create("Jet");
    auto* mover = jet->AddComponent<SplinePathMover>();
    mover->speed = 25.0f;
    mover->SetPath(path);
    EXPECT_EQ(mover->pathContainer(), path);
    EXPECT_EQ(jet->transform()->position(), glm::vec3(0, 10, 0)) << "it starts at the first waypoint";
    std::vector<int> heard;
    // Listening starts after SetPath has already placed the jet on waypoint 0, yet index 0 is
    // still expected: that event has to wait for a step instead of being raised inside SetPath.
    Record(mover, heard);
    const float length = mover->pathLength();
    EXPECT_GT(length, 3.0f * std::sqrt(800.0f)) << "the curve is no shorter than the straight legs";

    float seconds = 0.0f;
    float worstHeight = 0.0f;
    while (mover->isMoving() && seconds < 30.0f) {
        const glm::vec3 before = jet->transform()->position();
        tw.Step();
        seconds += 0.02f;
        const glm::vec3 step = jet->transform()->position() - before;
        // The step that ends the flight and near-zero steps are left out, because a tiny vector
        // gives no usable direction to normalize. A dot product above 0.95 allows about 18 degrees
        // between motion and facing.
        if (mover->isMoving() && glm::length(step) > 1e-4f) {
            EXPECT_GT(glm::dot(glm::normalize(step), jet->transform()->forward()), 0.95f)
                << "it faces along the curve";
        }
        worstHeight = std::max(worstHeight, std::abs(jet->transform()->position().y - 10.0f));
    }
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NEAR(seconds, length / 25.0f, 0.05f);
    EXPECT_LT(glm::distance(jet->transform()->position(), glm::vec3(60, 10, 20)), 1e-3f);
    EXPECT_LT(worstHeight, 1e-3f);
}

TEST_F(PathsTest, PauseAndChangeSpeedWorkAsCallsAndAsMessages) {
    WaypointPath* path = Path("Line", {{0, 0, 0}, {0, 0, 100}});
    GameObject* heli = tw.Create("Heli");
    // The mover sits on a child, so a message broadcast from the helicopter has to travel down the
    // hierarchy to reach it.
    GameObject* body = tw.Create("Body");
    body->transform()->SetParent(heli->transform());
    auto* mover = body->AddComponent<SplinePathMover>();
    mover->speed = 10.0f;
    mover->SetPath(path);
    tw.RunFor(1.0f);
    EXPECT_NEAR(body->transform()->position().z, 10.0f, 0.05f);

    heli->BroadcastMessage("Pause", 2.0f);
    tw.RunFor(2.0f);
    EXPECT_NEAR(body->transform()->position().z, 10.0f, 0.05f) << "stands still for the pause";
    heli->BroadcastMessage("ChangeSpeed", 30.0f);
    tw.RunFor(1.0f);
    EXPECT_NEAR(body->transform()->position().z, 40.0f, 0.05f);

    // Half scale turns one second into half a second of movement: 30 x 0.5 = 15 units, from 40 to
    // 55. The scale is a static, so it is put back before the next part.
    Time::timeScale = 0.5f;
    tw.RunFor(1.0f);
    EXPECT_NEAR(body->transform()->position().z, 55.0f, 0.05f) << "movers run on scaled time";
    Time::timeScale = 1.0f;

    mover->Pause(1.0f);
    tw.RunFor(0.5f);
    // The speed changes in the middle of a pause and must not cut it short. Of the 1.5 s that
    // follow, 0.5 s finish the pause and 1 s at speed 5 adds 5 units, from 55 to 60.
    mover->ChangeSpeed(5.0f);
    tw.RunFor(1.5f);
    EXPECT_NEAR(body->transform()->position().z, 60.0f, 0.05f)
        << "half a second more of the pause, then the new speed";
}

TEST_F(PathsTest, ListenersComeAndGoAtRunTimeAndALoopRaisesTheEventsAgain) {
    WaypointPath* path = Path("Circuit", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    GameObject* plane = tw.Create("Plane");
    auto* mover = plane->AddComponent<SplinePathMover>();
    mover->loopType = LoopType::Loop;
    mover->speed = 40.0f;
    mover->SetPath(path);
    std::vector<std::string> heard;
    mover->GetEvent(1).AddListener([&] { heard.push_back("1a"); });
    mover->GetEvent(1).AddListener([&] { heard.push_back("1b"); });
    mover->GetEvent(0).AddListener([&] { heard.push_back("0"); });
    const float lap = mover->pathLength() / 40.0f;
    // One and a half laps pass waypoints 0 and 1 twice each. Both listeners on waypoint 1 are
    // expected in the order they were added.
    tw.RunFor(lap * 1.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"0", "1a", "1b", "0", "1a", "1b"})) << "round and round";
    EXPECT_TRUE(mover->isMoving());

    mover->GetEvent(1).RemoveAllListeners();
    heard.clear();
    tw.RunFor(lap);
    EXPECT_EQ(heard, (std::vector<std::string>{"0"}));

    // A listener that hands the mover a new path stops the rest of the old one at once.
    WaypointPath* other = Path("Other", {{50, 0, 0}, {60, 0, 0}});
    // The mover is 2.5 laps in, so waypoint 0 comes up again half a lap later and the next run is
    // long enough to trigger this. SetPath is then called from inside the mover's own event.
    mover->GetEvent(0).AddListener([&] { mover->SetPath(other); });
    tw.RunFor(lap);
    EXPECT_EQ(mover->pathContainer(), other);
}

TEST_F(PathsTest, TheNavMoverDrivesItsAgentWaypointByWaypoint) {
    GameObject* ground = tw.Create("Ground");
    ground->SetLayer(18);
    // The box is 1 high and centred at -0.5, which puts its top at height 0, level with the
    // waypoints.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    ground->AddComponent<NavMeshSurface>();
    WaypointPath* path = Path("Road", {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}});
    GameObject* apc = tw.Create("Apc");
    // The vehicle starts about 2.8 units from waypoint 0, well outside the reach distance of 0.5,
    // so it has to drive there before the first event.
    apc->transform()->SetPosition({-12, 0, -12});
    auto* agent = apc->AddComponent<NavMeshAgent>();
    GameObject* driver = tw.Create("Driver");
    driver->transform()->SetParent(apc->transform());
    auto* mover = driver->AddComponent<NavPathMover>();
    mover->speed = 6.0f;
    mover->reachDistance = 0.5f;
    tw.Step();
    mover->SetPath(path);
    std::vector<int> heard;
    std::vector<glm::vec3> where;
    for (int i = 0; i < 3; ++i)
        mover->GetEvent(i).AddListener([&, i] {
            heard.push_back(i);
            where.push_back(apc->transform()->position());
        });
    mover->GetEvent(1).AddListener([&] { driver->SendMessage("Pause", 1.0f); });

    tw.RunFor(2.0f);
    EXPECT_FLOAT_EQ(agent->speed, 6.0f) << "the agent takes the mover's speed";
    float drift = -1.0f;  // how far the unit moved in the second after the pause began
    // The loop gives up after 3000 frames, or 60 s. Waypoint 1 is more than 22 units of driving
    // away at speed 6, so it cannot be reached in the 2 s already run. Drift is taken 40 frames
    // after the pause begins, which is 0.8 s and still inside the one-second pause; if that moment
    // never comes, drift stays at -1 and the check for 0 or more fails.
    for (int i = 0, pausedAt = -1; i < 60 * 50 && mover->isMoving(); ++i) {
        tw.Step();
        if (pausedAt < 0 && heard.size() == 2) pausedAt = i;
        if (pausedAt >= 0 && i == pausedAt + 40)
            drift = glm::distance(apc->transform()->position(), where[1]);
    }
    ASSERT_EQ(heard, (std::vector<int>{0, 1, 2}));
    EXPECT_GE(drift, 0.0f);
    EXPECT_LT(drift, 0.6f) << "the unit stood (braking) through the pause";
    // The event fires within the reach distance of 0.5, and the remaining 0.2 leaves room for one
    // frame's travel of 0.12.
    EXPECT_LT(glm::distance(where[0], glm::vec3(-10, 0, -10)), 0.7f);
    EXPECT_LT(glm::distance(where[1], glm::vec3(10, 0, -10)), 0.7f);
    EXPECT_LT(glm::distance(where[2], glm::vec3(10, 0, 10)), 0.7f);
    tw.RunFor(2.0f);
    const glm::vec3 end = apc->transform()->position();
    EXPECT_LT(glm::distance(end, glm::vec3(10, 0, 10)), 0.3f) << "it parks at the last waypoint";
    tw.RunFor(1.0f);
    EXPECT_LT(glm::distance(apc->transform()->position(), end), 0.05f) << "and stays there";
}

TEST(PathsDataTest, APathWithFewerThanTwoWaypointsIsALoadError) {
    RegisterPathTypes();
    const auto root = std::filesystem::temp_directory_path() / "gunpost-paths-data";
    std::filesystem::remove_all(root);
    test::WriteFile(root, "project.json", R"({"tags": ["Untagged"]})");
    // Good must load without complaint, Short has a single child, and Walker is wrong twice, with
    // an unknown loop type and no agent. That makes three errors and shows that one bad field does
    // not hide the next problem on the same component.
    test::WriteFile(root, "scenes/s.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "WaypointPath"}], "children": [{"name": "a"}, {"name": "b"}]},
        {"name": "Short", "components": [{"type": "WaypointPath"}], "children": [{"name": "a"}]},
        {"name": "Walker", "components": [{"type": "NavPathMover", "loopType": "Bounce"}]}
    ]})");
    const std::vector<std::string> errors = test::SceneErrorLines(root, "s");
    std::filesystem::remove_all(root);
    EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    for (const char* expected :
         {"scenes/s.json: /objects/1/components/0: a path needs at least two waypoints (child objects), "
          "found 1",
          "scenes/s.json: /objects/2/components/0/loopType: expected one of Stop, Loop",
          "scenes/s.json: /objects/2/components/0: a NavPathMover needs a NavMeshAgent"}) {
        // A find result of 0 means the line begins with the expected text, so file, place and
        // message must match from the start while a longer ending is allowed.
        const bool found = std::any_of(errors.begin(), errors.end(),
                                       [&](const std::string& line) { return line.find(expected) == 0; });
        EXPECT_TRUE(found) << "missing: " << expected << "\nin: " << ::testing::PrintToString(errors);
    }
}

}  // namespace
}  // namespace gp
