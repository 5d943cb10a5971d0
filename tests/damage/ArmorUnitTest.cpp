/*
 * Spawns a helicopter, an APC and a tank from prefab text, damages them and checks what their
 * destruction sets off: payment, tally, explosion, wreck, blast, hidden path and return to the
 * pool. The fixture writes the prefabs, and a test that needs a running world calls Launch before
 * it spawns anything. Hits go in through ArmorUnit, while effects are read back from the object
 * tree, from the static tallies in WaveSpawner and from the static event onDestroyedUnit. Because
 * that state is static, expected totals run on from one unit to the next. The last test starts no
 * world of its own and reads load errors instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/WaveSpawner.h"
#include "damage/ArmorUnit.h"
#include "damage/DamageWorld.h"
#include "damage/EnemieSoldier.h"
#include "platform/anim/Animator.h"
#include "platform/paths/PathMover.h"
#include "platform/paths/WaypointPath.h"
#include "platform/pool/PoolLife.h"

namespace gp {
namespace {

// An attack helicopter (itself the unit), an APC and a tank (armoured bodies below their
// navigation movers), each with a wreck; the blast searches the soldiers' layer.
class ArmorUnitTest : public ::testing::Test {
  protected:
    ArmorUnitTest() {
        // The shared fields end without a closing brace, so each prefab below puts its own health
        // and cash in front and closes the component itself.
        const std::string armor = R"("explosionPrefab": "prefab:boom", "layerMask": ["Soldier"], "radius": 10,
                                     "hasDestroyedModel": true, "destroyedPrefab": "prefab:wreck")";
        data.Write("prefabs/wreck.json", R"({"name": "Wreck"})");
        data.Write("prefabs/heli.json", R"({"name": "Heli", "tag": "AirMech", "layer": "Aircraft",
            "components": [{"type": "SplinePathMover"}, {"type": "Enemy", "enemyType": "AttackHeli"},
                           {"type": "ArmorUnit", "startHealth": 300, "cashValue": 200, )" +
                                            armor + "}]}");
        data.Write("prefabs/apc.json",
                   R"({"name": "Apc", "components": [{"type": "NavMeshAgent"}, {"type": "NavPathMover"}],
            "children": [{"name": "Body", "tag": "Armor", "layer": "Vehicle",
              "components": [{"type": "Enemy", "enemyType": "Apc"},
                             {"type": "ArmorUnit", "startHealth": 500, "cashValue": 100, )" +
                       armor + "}]}]}");
        data.Write("prefabs/tank.json",
                   R"({"name": "Tank", "components": [{"type": "NavMeshAgent"}, {"type": "NavPathMover"}],
            "children": [{"name": "Body", "tag": "Tank2", "layer": "Vehicle",
              "components": [{"type": "Enemy", "enemyType": "Tank"},
                             {"type": "ArmorUnit", "startHealth": 1500, "cashValue": 300, )" +
                       armor + "}]}]}");
    }

    // The search covers children because the ArmorUnit sits on the root of the helicopter but on
    // "Body" in the other two. Returns null when the spawn fails.
    ArmorUnit* SpawnUnit(const std::string& name, glm::vec3 at = glm::vec3(0)) {
        GameObject* g = data.Spawn(name, at);
        return g ? g->GetComponentInChildren<ArmorUnit>() : nullptr;
    }
    // A path of two waypoints that the unit's mover follows.
    GameObject* FollowPath(ArmorUnit* unit) {
        GameObject* path = data.tw->Create("Path" + std::to_string(++paths));
        path->AddComponent<WaypointPath>();
        for (int i = 0; i < 2; ++i) {
            GameObject* w = data.tw->Create("W");
            w->transform()->SetParent(path->transform(), false);
            w->transform()->SetLocalPosition(glm::vec3(0, 0, 50.0f * i));
        }
        // Looking upwards finds the mover on the helicopter's own object as well as on the root
        // above an APC or tank body.
        unit->GetComponentInParent<PathMover>()->SetPath(path->GetComponent<WaypointPath>());
        return path;
    }
    // Counts active objects alone, so explosions and wrecks waiting in the pool are left out.
    int Count(const char* name) {
        int n = 0;
        for (GameObject* g : (*data.tw)->objects())
            if (g->name() == name && g->activeInHierarchy()) ++n;
        return n;
    }

    test::DamageWorld data;
    int paths = 0;
};

TEST_F(ArmorUnitTest, HitsScaleByTheSchemeOnceAndARocketDestroysUpToAThousand) {
    struct Case {
        const char* unit;
        int scheme;
        float health;
        bool rocketDestroys;
        int bulletHits;  // of 40 damage
    };
    for (const Case c :
         {Case{"heli", 0, 300, true, 8}, Case{"heli", 1, 270, true, 7}, Case{"apc", 0, 500, true, 13},
          Case{"tank", 0, 1500, false, 38}, Case{"tank", 1, 1350, false, 34}}) {
        SCOPED_TRACE(std::string(c.unit) + " scheme " + std::to_string(c.scheme));
        // The scheme is a stored value read from the save file, so each case needs a fresh world.
        data.Launch(c.scheme);
        ArmorUnit* unit = SpawnUnit(c.unit);
        for (int life = 0; life < 3; ++life) {
            // The object to return is the pooled instance, which for the APC and the tank is the
            // root above the unit. Getting the same unit back proves reuse; a reduction applied
            // per life would leave the helicopter at about 197 after three more spawns instead of
            // 270.
            ObjectPool::Despawn(PoolLife::Of(unit->gameObject()).instance());
            ASSERT_EQ(SpawnUnit(c.unit), unit);
        }
        EXPECT_FLOAT_EQ(unit->currentHealth, c.health) << "the reduction does not compound on reuse";
        unit->Damage(1000);
        EXPECT_EQ(unit->IsAlive(), !c.rocketDestroys);
        // Matters for the tank, which survives the rocket with 500 or 350 health and has to go
        // back before the next spawn can start it at full health.
        ObjectPool::Despawn(PoolLife::Of(unit->gameObject()).instance());

        unit = SpawnUnit(c.unit);
        int hits = 0;
        // The limit of 100 ends the loop if a unit never dies; the highest expected count is 38.
        while (unit->IsAlive() && hits < 100) {
            unit->Damage(40);
            ++hits;
        }
        EXPECT_EQ(hits, c.bulletHits);
        // The last hit overshoots, as 8 hits of 40 make 320 against 300, and health still has to
        // stop at exactly 0.
        EXPECT_EQ(unit->currentHealth, 0.0f);
    }
}

TEST_F(ArmorUnitTest, DestructionPaysOnceLeavesAWreckAndReturnsTheWholeUnit) {
    data.Launch();
    struct Case {
        const char* unit;
        int cash;
        const char* returned;  // the object that goes back to the pool
    };
    // Running totals for the static tallies: 1, 2, 3 units and 200, 300, 600 cash over the three
    // cases.
    int destroyed = 0, earned = 0;
    for (const Case c : {Case{"heli", 200, "Heli"}, Case{"apc", 100, "Apc"}, Case{"tank", 300, "Tank"}}) {
        SCOPED_TRACE(c.unit);
        ArmorUnit* unit = SpawnUnit(c.unit, glm::vec3(5, 0, 7));
        // For the APC and the tank this is the parent of the damaged body, so the later check on
        // it shows that the mover went back too.
        GameObject* root = PoolLife::Of(unit->gameObject()).instance();
        ASSERT_EQ(root->name(), c.returned);
        std::vector<int> heard;
        ArmorUnit::onDestroyedUnit.Subscribe([&](int cash) { heard.push_back(cash); });
        // The second subscriber stores the negated sum, which makes the calling order visible: 200
        // then -200 for the helicopter.
        ArmorUnit::onDestroyedUnit.Subscribe([&](int cash) { heard.push_back(-cash); });
        // Effects of an earlier unit may still be active, so the checks compare with the counts
        // just before the hit.
        const int booms = Count("Boom"), wrecks = Count("Wreck");

        unit->Damage(5000);
        EXPECT_EQ(heard, (std::vector<int>{c.cash, -c.cash}));
        // Raising the event also empties it. The two lambdas refer to this round's vector, so they
        // must not be called in the next round.
        EXPECT_FALSE(ArmorUnit::onDestroyedUnit.HasSubscribers());
        EXPECT_EQ(WaveSpawner::enemiesDestroyed, destroyed += 1);
        EXPECT_EQ(WaveSpawner::cashEarned, earned += c.cash);
        EXPECT_EQ(Count("Boom"), booms + 1);
        EXPECT_EQ(Count("Wreck"), wrecks + 1);
        EXPECT_FALSE(root->activeInHierarchy()) << "the whole unit went back to the pool";
        EXPECT_FALSE(root->isDestroyed());

        // Destroyed is destroyed: no second payment, explosion or wreck.
        unit->Damage(5000);
        EXPECT_EQ(WaveSpawner::enemiesDestroyed, destroyed);
        EXPECT_EQ(Count("Boom"), booms + 1);
    }
    // Nobody listening: the tally still counts.
    SpawnUnit("heli")->Damage(5000);
    // The fourth unit brings the totals to 4 destroyed and 600 + 200 = 800 cash.
    EXPECT_EQ(WaveSpawner::enemiesDestroyed, destroyed + 1);
    EXPECT_EQ(WaveSpawner::cashEarned, earned + 200);
}

// The APC blows up at the origin with a radius of 10. Soldiers stand at 4 (inside), at 14
// (outside) and at -4, where the distance fits but the layer does not.
TEST_F(ArmorUnitTest, TheBlastFlingsSoldiersWithinItsRadiusOnItsLayersOnly) {
    data.Launch();
    GameObject* near = data.Spawn("soldier", glm::vec3(4, 0, 0));
    GameObject* far = data.Spawn("soldier", glm::vec3(14, 0, 0));
    GameObject* otherLayer = data.Spawn("soldier", glm::vec3(-4, 0, 0));
    // The small collider that blasts find is on the root, so moving the root to layer 0 takes it
    // out of the "Soldier" mask.
    otherLayer->SetLayer(0);
    data.tw->Step();
    SpawnUnit("apc")->Damage(5000);

    // A switched-off animator is the sign that a soldier was flung, since a blast leaves his
    // health as it was.
    EXPECT_FALSE(near->GetComponent<EnemieSoldier>()->anim->enabled()) << "flung";
    EXPECT_TRUE(far->GetComponent<EnemieSoldier>()->anim->enabled());
    EXPECT_TRUE(otherLayer->GetComponent<EnemieSoldier>()->anim->enabled());
    EXPECT_EQ(WaveSpawner::enemiesDestroyed, 1) << "the vehicle only: a flung soldier is no kill";
    // A flung soldier leaves 4 seconds after the blast, so 4.2 is just past it; the other two have
    // to be still there.
    data.tw->RunFor(4.2f);
    EXPECT_FALSE(near->activeInHierarchy());
    EXPECT_TRUE(far->activeInHierarchy());
    EXPECT_TRUE(otherLayer->activeInHierarchy());
}

TEST_F(ArmorUnitTest, ADestroyedUnitHidesThePathOfItsKind) {
    data.Launch();
    for (const auto& [unitName, hidden] :
         {std::pair{"heli", true}, std::pair{"apc", true}, std::pair{"tank", false}}) {
        SCOPED_TRACE(unitName);
        ArmorUnit* unit = SpawnUnit(unitName);
        // Each unit gets a path of its own, so one hidden by an earlier unit cannot affect the
        // result. The tank's path stays visible.
        GameObject* path = FollowPath(unit);
        unit->Damage(5000);
        EXPECT_EQ(path->activeSelf(), !hidden);
    }
}

// The first prefab has no Enemy beside its ArmorUnit. The second has one, but no mover, and its
// mask says "Soldiers" where the project names the layer "Soldier". Both of its faults must be
// reported from a single load.
TEST_F(ArmorUnitTest, AVehicleWithoutItsKindOrMoverIsALoadError) {
    data.Write(
        "prefabs/nokind.json",
        R"({"name": "NoKind", "components": [{"type": "ArmorUnit", "explosionPrefab": "prefab:boom"}]})");
    data.Write("prefabs/nomover.json",
               R"({"name": "NoMover", "components": [{"type": "Enemy", "enemyType": "ScoutHeli"},
        {"type": "ArmorUnit", "explosionPrefab": "prefab:boom", "layerMask": ["Soldiers"]}]})");
    data.Write("scenes/s.json", R"({"objects": [{"prefab": "nokind"}, {"prefab": "nomover"}]})");
    // The lines are joined and searched for fragments, so their order and any further messages do
    // not matter.
    std::string all;
    for (const std::string& line : test::SceneErrorLines(data.root, "s"))
        all += line + "\n";
    for (const char* expected :
         {"prefabs/nokind.json: /components/0: a vehicle needs an Enemy",
          "prefabs/nomover.json: /components/1: a vehicle of this kind hides the path of a SplinePathMover",
          "prefabs/nomover.json: /components/1/layerMask/0: expected a layer named in project.json"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
}

}  // namespace
}  // namespace gp
