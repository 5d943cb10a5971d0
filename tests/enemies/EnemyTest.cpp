/*
 * Flies enemy units along waypoint paths and compares the script messages they receive with
 * expected lists. The fixture writes unit templates and a battle scene whose spawner owns the
 * paths, then spawns a unit and steps the world until it leaves. A Recorder on the unit writes
 * each message it handles into the fixture's log through a static pointer, and its "Despawn"
 * handler ends the flight. Further tests cover reuse from the pool, units that must stay without a
 * path, and templates refused when the scene is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/WaveSpawner.h"
#include "enemies/Enemy.h"
#include "game/GameTypes.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneBuild.h"
#include "platform/data/Types.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Writes down every script message the unit hears, and leaves the battle on "Despawn".
struct Recorder : Component {
    // Static because recorders are created from templates by type name, so a test has no chance to
    // hand each one a log. The fixture sets it before a unit can spawn, and Note relies on that.
    static inline std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) { log->push_back(what); }
    // The names given here are the messages a unit can be sent. One that isn't registered leaves
    // no trace in the log, so a new script message needs an entry here before a test can expect
    // it.
    void describe(Fields& f) {
        f.action("Pause", &Recorder::Pause);
        f.action("ChangeSpeed", &Recorder::ChangeSpeed);
        f.action("Attacking", &Recorder::Attacking);
        f.action("Rotating", &Recorder::Rotating);
        f.action("EndAttacking", &Recorder::EndAttacking);
        f.action("DeployTroops", &Recorder::DeployTroops);
        f.action("CallParaCR", &Recorder::CallParaCR);
        f.action("Despawn", &Recorder::Despawn);
    }
    // The cast drops the fraction, so 9.0 is noted as "Pause 9", and 9.7 would read the same.
    void Pause(float s) { Note("Pause " + std::to_string(static_cast<int>(s))); }
    void ChangeSpeed(float s) { Note("ChangeSpeed " + std::to_string(static_cast<int>(s))); }
    void Attacking() { Note("Attacking"); }
    void Rotating() { Note("Rotating"); }
    void EndAttacking() { Note("EndAttacking"); }
    void DeployTroops() { Note("DeployTroops"); }
    void CallParaCR() { Note("CallParaCR"); }
    // The note comes first, so that the message is logged before the unit goes inactive, which is
    // what ends the loop in Fly.
    void Despawn() {
        Note("Despawn");
        ObjectPool::Despawn(gameObject());
    }
};

class EnemyTest : public ::testing::Test {
  protected:
    EnemyTest() {
        RegisterGameTypes();
        // Unit templates name "Recorder" as a component type, so it has to be registered before
        // one of them is loaded.
        Types::Register<Recorder>("Recorder");
        Recorder::log = &log;
        test::WriteFile(root, "project.json", R"({"tags": ["Untagged", "AirMech"]})");
    }
    // The log is a member of the fixture and dies with it, so the static pointer must not outlive
    // it.
    ~EnemyTest() override { Recorder::log = nullptr; }

    // A unit template of `kind` on a spline path, its Enemy settings given as JSON members.
    void Unit(const std::string& name, const std::string& enemy) {
        // The enemy text is pasted in after "hasPath" and a comma, so it must be a non-empty list
        // of JSON members without braces around it.
        test::WriteFile(root, "prefabs/units/" + name + ".json",
                        R"({"name": ")" + name + R"(", "tag": "AirMech", "components": [
                               {"type": "SplinePathMover", "speed": 40},
                               {"type": "Enemy", "hasPath": true, )" +
                            enemy + R"(},
                               {"type": "Recorder"}]})");
    }

    // The battle: a spawner whose groups hold one five-waypoint path each (waypoints 40 m apart).
    // `waveEntry` fills all 110 waves of the campaign (no units unless given).
    void WriteScene(const std::string& waveEntry = R"({"enemy": [], "timeBetweenSpawn": []})") {
        std::string paths, points, waves;
        for (int i = 0; i < 110; ++i)
            waves += std::string(i ? ", " : "") + waveEntry;
        // The paths start inactive. Finding one by name later therefore means that a unit
        // activated it, which two of the tests use as their evidence.
        for (const char* p : {"Heli", "Jet", "Transport", "Plane", "Scout", "Drop", "Road"}) {
            std::string waypoints;
            // W0 to W4 lie at z = 0, 40, 80, 120 and 160, all at height 50. At the units' speed of
            // 40 a leg takes one second until a script changes the speed.
            for (int i = 0; i < 5; ++i)
                waypoints += std::string(i ? ", " : "") + R"({"name": "W)" + std::to_string(i) +
                             R"(", "transform": {"position": [0, 50, )" + std::to_string(i * 40) + "]}}";
            paths += R"(, {"name": ")" + std::string(p) + R"(", "active": false,
                           "components": [{"type": "WaypointPath"}], "children": [)" +
                     waypoints + "]}";
        }
        for (int i = 0; i < 10; ++i)
            points += std::string(i ? ", " : "") + R"("@/Spawner")";
        // The order of the objects matters: the spawner comes second, so load errors in its waves
        // are reported under /objects/1.
        test::WriteFile(root, "scenes/battle.json",
                        R"({"objects": [
            {"name": "Stats", "components": [{"type": "PlayerStats"}]},
            {"name": "Spawner", "components": [{"type": "WaveSpawner", "spawnPoints": [)" +
                            points + R"(],
              "attackHeliPaths": ["@/Heli"], "jetFighterPaths": ["@/Jet"], "heliTransportPaths": ["@/Transport"],
              "planeTransporterPaths": ["@/Plane"], "scoutHeliPaths": ["@/Scout"], "pickupPaths": ["@/Road"], "airDropPlane": "@/Drop")" +
                            R"(, "waves": [)" + waves + "]}]}" + paths + "]}");
        tw = std::make_unique<test::TestWorld>(root);
    }
    void Scene() {
        WriteScene();
        ASSERT_TRUE((*tw)->LoadSceneNow("battle"));
    }

    // Spawns the unit and flies it until it leaves; answers what it heard.
    std::vector<std::string> Fly(const std::string& unit) {
        // Cleared before the spawn, so that a message sent while the unit is being set up still
        // counts, and a second flight doesn't inherit the first one's entries.
        log.clear();
        GameObject* g = ObjectPool::Spawn(Prefab::Load("units/" + unit), {}, glm::quat(1, 0, 0, 0));
        // The bound of 3600 steps turns a unit that never leaves into a failed expectation instead
        // of an endless loop.
        for (int i = 0; i < 60 * 60 && g->activeInHierarchy(); ++i)
            tw->Step();
        EXPECT_FALSE(g->activeInHierarchy()) << unit << " never left";
        return log;
    }

    std::filesystem::path root = test::MakeTempDir("gunpost-enemy");
    std::unique_ptr<test::TestWorld> tw;
    std::vector<std::string> log;
};

TEST_F(EnemyTest, EachKindSendsItsScriptInOrder) {
    struct Case {
        const char* unit;
        const char* enemy;
        // Compared as a whole, so a missing, extra, repeated or reordered message fails the case.
        std::vector<std::string> heard;
    };
    // The entries of waypointNumberAttack have fixed roles, but messages arrive in flight order.
    // For a transport the first slows it, the second pauses it and deploys, the third speeds it
    // up. With [1, 4, 2] the speed-up at waypoint 2 comes before the pause at 4, and since 4 is
    // also the final waypoint, "Despawn" follows the deployment. A jet's script depends on the
    // number of entries: one run is preceded by "ChangeSpeed 60", two runs have no speed change.
    const std::vector<Case> cases = {
        {"attack_heli",
         R"("enemyType": "AttackHeli", "pathName": "Heli", "waypointNumberAttack": [1], "finalWaypoint": 4)",
         {"Pause 9", "Attacking", "Despawn"}},
        {"jet_two_runs",
         R"("enemyType": "JetFighter", "pathName": "Jet", "waypointNumberAttack": [1, 3], "finalWaypoint": 4)",
         {"Attacking", "Attacking", "Despawn"}},
        {"jet_one_run",
         R"("enemyType": "JetFighter", "pathName": "Jet", "waypointNumberAttack": [2], "finalWaypoint": 4)",
         {"ChangeSpeed 60", "Attacking", "Despawn"}},
        {"jet2",
         R"("enemyType": "JetFighter2", "pathName": "Jet", "waypointNumberAttack": [1, 2, 3], "finalWaypoint": 4)",
         {"Attacking", "Rotating", "ChangeSpeed 70", "Despawn"}},
        {"transport",
         R"("enemyType": "TransportHeli", "pathName": "Transport", "waypointNumberAttack": [1, 2, 3], "finalWaypoint": 4)",
         {"ChangeSpeed 20", "Pause 10", "DeployTroops", "ChangeSpeed 35", "Despawn"}},
        {"transport_a1_is_f",
         R"("enemyType": "TransportHeli", "pathName": "Transport", "waypointNumberAttack": [1, 4, 2], "finalWaypoint": 4)",
         {"ChangeSpeed 20", "ChangeSpeed 35", "Pause 10", "DeployTroops", "Despawn"}},
        {"plane",
         R"("enemyType": "PlaneTransport", "pathName": "Plane", "waypointNumberAttack": [1, 2], "finalWaypoint": 4)",
         {"CallParaCR", "ChangeSpeed 45", "Despawn"}},
        {"scout",
         R"("enemyType": "ScoutHeli", "pathName": "Scout", "waypointNumberAttack": [1, 3], "finalWaypoint": 4)",
         {"ChangeSpeed 20", "Attacking", "EndAttacking", "ChangeSpeed 45", "Despawn"}},
        {"cargo",
         R"("enemyType": "CargoPlane", "pathName": "Drop", "pathArrayIndex": 7, "waypointNumberAttack": [1, 2], "finalWaypoint": 4)",
         {"CallParaCR", "ChangeSpeed 45", "Despawn"}},
    };
    for (const Case& c : cases)
        Unit(c.unit, c.enemy);
    Scene();
    // Units fly one after another, never together, because they share one log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(Fly(c.unit), c.heard);
    }
    EXPECT_NE((*tw)->Find("Drop"), nullptr)
        << "the cargo plane activated airDropPlane, whatever its pathArrayIndex";
}

TEST_F(EnemyTest, AUnitTakenFromThePoolAgainHearsEachMessageOnce) {
    Unit("heli",
         R"("enemyType": "AttackHeli", "pathName": "Heli", "waypointNumberAttack": [2], "finalWaypoint": 4)");
    Scene();
    const auto first = Fly("heli");
    // The second flight reuses the pooled unit. Waypoint events still hooked up from its first
    // life would deliver a message twice.
    EXPECT_EQ(Fly("heli"), first);
    EXPECT_EQ(first, (std::vector<std::string>{"Pause 9", "Attacking", "Despawn"}));
}

TEST_F(EnemyTest, AUnitThatParkedOrPausedInItsLastLifeDrivesAgainInTheNext) {
    // The template describes a driving pickup: agent on, obstacle off. These are the states the
    // next life must come back to.
    test::WriteFile(root, "prefabs/units/pickup.json", R"({"name": "pickup", "components": [
        {"type": "NavMeshAgent"}, {"type": "NavPathMover"}, {"type": "NavMeshObstacle", "enabled": false},
        {"type": "Enemy", "hasPath": true, "enemyType": "Pickup", "pathName": "Road",
         "waypointNumberAttack": [1, 2, 3, 4], "finalWaypoint": 4}]})");
    Scene();
    Prefab* pickup = Prefab::Load("units/pickup");
    GameObject* g = ObjectPool::Spawn(pickup, {}, glm::quat(1, 0, 0, 0));
    // The leftovers are set by hand, stopped, disabled and carving at once, so one reuse covers
    // both ways a life can end.
    g->GetComponent<NavMeshAgent>()->SetStopped(true);   // destroyed during a "Pause"
    g->GetComponent<NavMeshAgent>()->SetEnabled(false);  // or parked, as "ActivateCarve" leaves it
    g->GetComponent<NavMeshObstacle>()->SetEnabled(true);
    ObjectPool::Despawn(g);
    // Without the same object the checks below would prove nothing, since a fresh copy starts in
    // the right state anyway.
    ASSERT_EQ(ObjectPool::Spawn(pickup, {}, glm::quat(1, 0, 0, 0)), g) << "the pool lends it again";
    EXPECT_TRUE(g->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(g->GetComponent<NavMeshAgent>()->isStopped());
    EXPECT_FALSE(g->GetComponent<NavMeshObstacle>()->enabled());
}

TEST_F(EnemyTest, PathlessUnitsGetNoPathAndNoScript) {
    // The helper has already written "hasPath": true, so this text repeats the key and counts on
    // the later value winning. The tank below keeps true and must stay without a path because of
    // its kind.
    Unit(
        "grounded",
        R"("enemyType": "AttackHeli", "hasPath": false, "pathName": "Heli", "waypointNumberAttack": [1], "finalWaypoint": 4)");
    Unit("tank", R"("enemyType": "Tank", "pathName": "Heli")");
    Scene();
    for (const char* unit : {"grounded", "tank"}) {
        GameObject* g =
            ObjectPool::Spawn(Prefab::Load(std::string("units/") + unit), {1, 2, 3}, glm::quat(1, 0, 0, 0));
        // Positions are compared exactly afterwards, so even a small move in these 120 steps would
        // fail.
        tw->Step(120);
        EXPECT_EQ(g->transform()->position(), glm::vec3(1, 2, 3)) << unit;
        EXPECT_EQ((*tw)->Find("Heli"), nullptr) << unit << " activated a path";
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(EnemyTest, TemplatesThatBreakTheirScriptAreRefusedAtLoad) {
    // Three templates break one rule each: "short" lists two waypoints where its script needs
    // three, "far" names waypoint 5 when five waypoints are numbered 0 to 4, and "lost" asks for
    // index 1 of an array holding one path.
    Unit(
        "short",
        R"("enemyType": "TransportHeli", "pathName": "Transport", "waypointNumberAttack": [1, 2], "finalWaypoint": 4)");
    Unit("far",
         R"("enemyType": "AttackHeli", "pathName": "Heli", "waypointNumberAttack": [5], "finalWaypoint": 4)");
    Unit(
        "lost",
        R"("enemyType": "ScoutHeli", "pathName": "Scout", "pathArrayIndex": 1, "waypointNumberAttack": [1, 2], "finalWaypoint": 4)");
    WriteScene(
        R"({"enemy": ["prefab:units/short", "prefab:units/far", "prefab:units/lost"], "timeBetweenSpawn": [1, 1, 1]})");
    SceneBuild build(tw->world(), "battle");
    // Reading succeeds because the JSON is well formed. The refusal comes from Build, which checks
    // the units against the paths.
    ASSERT_TRUE(build.Read());
    EXPECT_FALSE(build.Build());
    const std::string all = build.errors().ToString();
    EXPECT_NE(all.find("\"units/short\" needs 3 waypointNumberAttack entries, has 2"), std::string::npos)
        << all;
    EXPECT_NE(all.find("\"units/far\" waypointNumberAttack 0 is waypoint 5, but \"Heli\" has 5"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("\"units/lost\" takes path 1 of scoutHeliPaths, which has 1"), std::string::npos)
        << all;
    EXPECT_NE(all.find("/objects/1/components/0/waves/0/enemy/1"), std::string::npos)
        << "the place is named: " << all;
    // All 110 waves name the same three templates, 330 references in total, yet three errors are
    // expected.
    EXPECT_EQ(build.errors().size(), 3u) << "each template is reported at its first use only: " << all;
}

}  // namespace
}  // namespace gp
