/*
 * Tests the units that bring soldiers into the battle, and the spawner and patrol data they rely
 * on. The fixture writes carrier prefabs whose soldiers carry an Arrival component, which adds
 * name, time and position to a log owned by the fixture. Most tests spawn a carrier from the pool,
 * send it a message by name, let game time run and compare the log or the unit's state with what
 * is expected. Several return a unit to the pool in the middle of its work, because what was
 * started in one life must not leak into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/WaveSpawner.h"
#include "enemies/EnemyWithPath.h"
#include "enemies/HeliTransportSpawner.h"
#include "enemies/PatrolWayPoints.h"
#include "game/GameTypes.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/Types.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Notes the name and game time of every soldier that enters the battle.
struct Arrival : Component {
    struct Entry {
        std::string soldier;
        float time;
        glm::vec3 position;
    };
    // Static because the pool creates the soldiers and the test cannot hand each one its log. It
    // must point at a live vector before any soldier spawns, since OnSpawned follows it unchecked.
    static inline std::vector<Entry>* log = nullptr;
    void describe(Fields&) {}
    void OnSpawned() override { log->push_back({gameObject()->name(), Time::time, transform()->position()}); }
};

class TroopCarriersTest : public ::testing::Test {
  protected:
    TroopCarriersTest() {
        RegisterGameTypes();
        Types::Register<Arrival>("Arrival");
        Arrival::log = &arrivals;
        test::WriteFile(root, "project.json", R"({"tags": ["Untagged", "SpawnManager"]})");
        for (const char* soldier : {"rifleman", "rocketeer"})
            test::WriteFile(
                root, std::string("prefabs/units/") + soldier + ".json",
                std::string(R"({"name": ")") + soldier + R"(", "components": [{"type": "Arrival"}]})");
        Carrier("heli4", R"({"type": "HeliTransport", "soldier": "prefab:units/rifleman",
                             "soldiersSpawn": "@/Door", "totalSoldiers": 4})");
        // Leaves out totalSoldiers, and one soldier is still expected to step out.
        Carrier("heli0", R"({"type": "HeliTransport", "soldier": "prefab:units/rifleman",
                             "soldiersSpawn": "@/Door"})");
        Carrier("plane", R"({"type": "AirPlaneParachoot", "parashooter": "prefab:units/rifleman",
                             "spawnPosition": "@/Door"})");
        // The transport script sits on the child Body while the agent and the obstacle are on the
        // root, so parking and leaving must reach up to the whole unit. The door is 2 units to the
        // side, not above as on the aircraft.
        test::WriteFile(root, "prefabs/units/apc.json", R"({"name": "apc",
            "components": [{"type": "NavMeshAgent"}, {"type": "NavMeshObstacle", "enabled": false}],
            "children": [{"name": "Body", "components": [{"type": "APCTransport", "soldier": "prefab:units/rifleman",
                                                          "soldiersSpawn": "@/Body/Door", "totalSoldiers": 4}],
                          "children": [{"name": "Door", "transform": {"position": [2, 0, 0]}}]}]})");
        // Two riflemen and one rocket soldier, enough to show the order in which the kinds are
        // released.
        test::WriteFile(root, "prefabs/units/group.json", R"({"name": "group",
            "components": [{"type": "TroopController", "soldiersGun": "prefab:units/rifleman", "soldiersGunNumber": 2,
                            "soldiersRockets": "prefab:units/rocketeer", "soldiersRocketNumber": 1}]})");
        tw = std::make_unique<test::TestWorld>(root);
    }
    // The log pointer refers to a member of this fixture, so it is cleared before that member goes
    // away.
    ~TroopCarriersTest() override { Arrival::log = nullptr; }

    // A carrier whose soldiers appear at its child "Door", 3 units above it.
    void Carrier(const std::string& name, const std::string& component) {
        // The name becomes both the file name and the object's name, and the component text is
        // pasted in as it is, so it must be a complete JSON object.
        test::WriteFile(root, "prefabs/units/" + name + ".json",
                        R"({"name": ")" + name + R"(", "components": [)" + component +
                            R"(], "children": [{"name": "Door", "transform": {"position": [0, 3, 0]}}]})");
    }
    GameObject* Spawn(const std::string& unit, glm::vec3 at = {}) {
        return ObjectPool::Spawn(Prefab::Load("units/" + unit), at, glm::quat(1, 0, 0, 0));
    }
    // The times of the arrivals, counted from `start`.
    std::vector<float> ArrivalTimes(float start) const {
        std::vector<float> times;
        for (const Arrival::Entry& e : arrivals)
            times.push_back(e.time - start);
        return times;
    }
    // Returns nothing because ASSERT_EQ may only be used in a void function. When the counts
    // differ it leaves this helper before the loop could read past the shorter list, and the
    // calling test goes on.
    static void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 0.02f) << "soldier " << i;
    }

    std::filesystem::path root = test::MakeTempDir("gunpost-troops");
    std::unique_ptr<test::TestWorld> tw;
    std::vector<Arrival::Entry> arrivals;
};

TEST_F(TroopCarriersTest, EachCarrierUnloadsItsCountOnTime) {
    struct Case {
        const char* carrier;
        const char* message;
        std::vector<float> times;
    };
    // Times are seconds after the message. The helicopter with a count of 4 lets out five
    // soldiers, one at once and one each second after, while the APC waits 2 seconds and then lets
    // out exactly four.
    const std::vector<Case> cases = {
        {"heli4", "DeployTroops", {0, 1, 2, 3, 4}},  // one more than its count
        {"heli0", "DeployTroops", {0}},
        {"apc", "DeployTroops", {2, 3, 4, 5}},  // exactly its count, after 2 seconds
        {"plane", "CallParaCR", {0, 0.4f, 0.8f, 1.2f, 1.6f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carrier);
        arrivals.clear();
        GameObject* carrier = Spawn(c.carrier, {10, 20, 30});
        // Taken after the spawn and right before the message, so the first soldier of a helicopter
        // or plane counts as time 0.
        const float start = Time::time;
        carrier->BroadcastMessage(c.message);
        // The last arrival expected in any case is at 5 seconds, so the rest of the run would show
        // a soldier too many.
        tw->RunFor(8);
        ExpectTimes(ArrivalTimes(start), c.times);
        // Each soldier appears at the door, not at the carrier: (10, 20, 30) plus 2 along x for
        // the APC, or plus 3 in height for the others.
        for (const Arrival::Entry& e : arrivals)
            EXPECT_EQ(e.position,
                      std::string(c.carrier) == "apc" ? glm::vec3(12, 20, 30) : glm::vec3(10, 23, 30));
        ObjectPool::Despawn(carrier);
    }
}

TEST_F(TroopCarriersTest, ACarrierShotDownWhileUnloadingUnloadsFewer) {
    for (const char* carrier : {"heli4", "apc"}) {
        SCOPED_TRACE(carrier);
        arrivals.clear();
        GameObject* g = Spawn(carrier);
        g->BroadcastMessage("DeployTroops");
        // By 3.5 seconds the helicopter has let out four of its five soldiers, at 0, 1, 2 and 3,
        // and the APC two of its four, at 2 and 3.
        tw->RunFor(3.5f);
        const std::size_t before = arrivals.size();
        ObjectPool::Despawn(g);
        // Long enough for the remaining soldiers to appear if leaving the battle did not stop the
        // unloading.
        tw->RunFor(5);
        EXPECT_EQ(arrivals.size(), before);
        EXPECT_LT(arrivals.size(), std::string(carrier) == "apc" ? 4u : 5u);
    }
}

TEST_F(TroopCarriersTest, ATroopGroupReleasesRiflemenFirstAndAllOfThemEvenWhenItLeaves) {
    GameObject* group = Spawn("group", {5, 0, 5});
    const float start = Time::time;
    // Just the first rifleman is out when the group leaves. The others must still come at 1 and 2
    // seconds, so unlike a carrier's unloading, the release may not depend on the group staying
    // active.
    tw->RunFor(0.5f);
    ObjectPool::Despawn(group);
    tw->RunFor(4);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[0].soldier, "rifleman");
    EXPECT_EQ(arrivals[1].soldier, "rifleman");
    EXPECT_EQ(arrivals[2].soldier, "rocketeer");
    ExpectTimes(ArrivalTimes(start), {0, 1, 2});
}

TEST_F(TroopCarriersTest, AnUnloadingAPCParksAsAnObstacleAndLeaves12SecondsAfterItsEnd) {
    GameObject* apc = Spawn("apc");
    GameObject* body = apc->transform()->Find("Body")->gameObject();
    // The message goes to the body, yet the agent and the obstacle it switches are on the root.
    body->BroadcastMessage("ActivateCarve");
    EXPECT_FALSE(apc->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_TRUE(apc->GetComponent<NavMeshObstacle>()->enabled());
    body->BroadcastMessage("Despawn");
    // The two runs bracket the delay of 12 seconds: still there after 11.9, gone after 12.1.
    tw->RunFor(11.9f);
    EXPECT_TRUE(apc->activeInHierarchy());
    tw->RunFor(0.2f);
    EXPECT_FALSE(apc->activeInHierarchy()) << "the unit's root went back to the pool";
}

TEST_F(TroopCarriersTest, AnAPCsLeavingEndsOnlyTheLifeItStartedIn) {
    GameObject* apc = Spawn("apc");
    apc->transform()->Find("Body")->gameObject()->BroadcastMessage("Despawn");
    tw->RunFor(3);
    ObjectPool::Despawn(apc);  // destroyed meanwhile
    // Without the same instance the test would prove nothing, since an old countdown could not
    // touch a different object.
    ASSERT_EQ(Spawn("apc"), apc) << "the pool lends the same instance again";
    // This reaches 13 seconds after the message. A countdown left over from the first life would
    // end at 12, which is 9 seconds into the new one.
    tw->RunFor(10);
    EXPECT_TRUE(apc->activeInHierarchy()) << "the earlier life's leaving sent the new life away";
}

TEST_F(TroopCarriersTest, TheHelicoptersSpawnsAreTheSpawnersEntries6To9) {
    GameObject* manager = tw->Create("Spawner");
    manager->SetTag("SpawnManager");
    auto* spawner = manager->AddComponent<WaveSpawner>();
    // Ten points are the fewest that give an entry 9, the last one the helicopters use.
    for (int i = 0; i < 10; ++i)
        spawner->spawnPoints.push_back(tw->Create("P" + std::to_string(i))->transform());
    auto* helis = tw->Create("Helis")->AddComponent<HeliTransportSpawner>();
    // Starts with four empty slots, which the spawner must fill by itself: slot 0 gets entry 6 and
    // slot 3 gets entry 9.
    helis->heliSpawns.assign(4, nullptr);
    tw->Step();
    ASSERT_EQ(helis->spawnManager, spawner);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(helis->heliSpawns[i], spawner->spawnPoints[i + 6]);
}

TEST_F(TroopCarriersTest, APatrollingUnitShowsTheAPCPathOfItsPatrol) {
    // The index 1 and the name "East" both mean the second path added below.
    test::WriteFile(root, "patrols/east.json",
                    R"({"wayPoints": [0, 2, 3], "spawnPoint": 1, "pathArrayIndex": 1, "pathName": "East"})");
    test::WriteFile(root, "prefabs/units/patrol.json",
                    R"({"name": "patrol", "components": [{"type": "EnemyWithPath", "wayPoints": "east"}]})");
    // This spawner gets no tag, unlike the one in the helicopter test, and the unit must still
    // find it.
    auto* spawner = tw->Create("Spawner")->AddComponent<WaveSpawner>();
    for (const char* name : {"West", "East"}) {
        GameObject* path = tw->Create(name);
        // Both paths start hidden, so the one that is visible later was switched on by the unit.
        path->SetActive(false);
        spawner->enemyAPCPaths.push_back(path);
    }
    // Spawned after the paths are listed, so the index in its patrol already has an entry to point
    // at.
    GameObject* unit = Spawn("patrol");
    const auto* patrol = unit->GetComponent<EnemyWithPath>()->wayPoints;
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(patrol->wayPoints, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(patrol->pathName, "East");
    tw->Step();
    EXPECT_FALSE(spawner->enemyAPCPaths[0]->activeSelf());
    EXPECT_TRUE(spawner->enemyAPCPaths[1]->activeSelf());
}

TEST_F(TroopCarriersTest, CarriersWithoutSoldiersOrSpawnPointsAreLoadErrors) {
    test::WriteFile(root, "prefabs/units/empty_heli.json",
                    R"({"name": "empty_heli", "components": [{"type": "HeliTransport"}]})");
    test::WriteFile(root, "prefabs/units/empty_plane.json",
                    R"({"name": "empty_plane", "components": [{"type": "AirPlaneParachoot"}]})");
    // Asks for two rocket soldiers without naming their template, which is the combination that
    // must be refused.
    test::WriteFile(
        root, "prefabs/units/empty_group.json",
        R"({"name": "empty_group", "components": [{"type": "TroopController", "soldiersRocketNumber": 2}]})");
    // The list is present but empty, so the message has to state the count it found.
    test::WriteFile(
        root, "prefabs/units/few_helis.json",
        R"({"name": "few_helis", "components": [{"type": "HeliTransportSpawner", "heliSpawns": []}]})");
    test::WriteFile(root, "prefabs/units/no_patrol.json",
                    R"({"name": "no_patrol", "components": [{"type": "EnemyWithPath"}]})");
    struct Case {
        const char* unit;
        // Parts of the error text that must all occur. Further errors in the same text do not fail
        // the case.
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"empty_heli",
         {"/components/0/soldier: needs the template", "/components/0/soldiersSpawn: needs the transform"}},
        {"empty_plane",
         {"/components/0/parashooter: needs the template",
          "/components/0/spawnPosition: needs the transform"}},
        {"empty_group", {"/components/0/soldiersRockets: needs the template of the group's rocket soldiers"}},
        {"few_helis", {"/components/0/heliSpawns: needs 4 slots, has 0"}},
        {"no_patrol", {"/components/0/wayPoints: needs the name of a patrol"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        LoadErrors errors;
        (*tw)->prefabs().Get(std::string("units/") + c.unit, errors);
        const std::string all = errors.ToString();
        // The error must also name the unit's own file, so that whoever wrote the prefab can find
        // it.
        EXPECT_NE(all.find(std::string("units/") + c.unit + ".json"), std::string::npos) << all;
        for (const std::string& m : c.messages)
            EXPECT_NE(all.find(m), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace gp
