/*
 * Hands the rocket template collisions built by hand and checks damage, cash, achievement flags
 * and whether the rocket is used up. The fixture lays ground tagged Dirt; a test places its units,
 * Launch spawns a rocket and Touch reports a contact at a chosen point. The rocket never flies to
 * its target: a ground blast spreads from the contact point, wherever the rocket itself is. Ground
 * blasts pay by the number of colliders in reach, direct hits by what was struck.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage/ArmorUnit.h"
#include "damage/EnemieSoldier.h"
#include "enemies/Enemy.h"
#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/pool/ObjectPool.h"
#include "platform/services/GameServices.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"
#include "weapons/ProjectileRocket.h"

namespace gp {
namespace {

// The game's rocket template against units standing on open ground around (0, 0, 20).
class ProjectileRocketTest : public ::testing::Test {
  protected:
    ProjectileRocketTest() {
        RegisterGameTypes();
        tw.Create("Stats")->AddComponent<PlayerStats>();
        ground = tw.Create("Ground");
        ground->SetTag("Dirt");
        // The blasts land on this collider, yet the counts of three and five in the tests leave it
        // out: only the units around it add up.
        ground->AddComponent<BoxCollider>()->size = {200, 0.2f, 200};
        tw.Step();
    }

    ProjectileRocket* Launch() {
        return ObjectPool::Spawn(Prefab::Load("weapons/rocket"), {0, 5, 0}, glm::quat(1, 0, 0, 0))
            ->GetComponent<ProjectileRocket>();
    }

    void Touch(ProjectileRocket* rocket, GameObject* other, glm::vec3 point) {
        Collision c;
        // Searches the children too, so a unit may carry its collider on its root or below it.
        c.collider = other->GetComponentInChildren<Collider>();
        c.contacts.push_back({point, {0, 1, 0}});
        rocket->OnCollisionEnter(c);
    }

    EnemieSoldier* Soldier(glm::vec3 at) {
        GameObject* g = ObjectPool::Spawn(Prefab::Load("units/soldier"), at, glm::quat(1, 0, 0, 0));
        return g->GetComponent<EnemieSoldier>();
    }

    // An armoured unit of one collider, strong enough to live through the rocket.
    ArmorUnit* Vehicle(const char* tag, glm::vec3 at, int layer, EnemyType type = EnemyType::Apc) {
        GameObject* g = tw.Create(tag);
        g->SetTag(tag);
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->size = {2, 2, 2};
        g->AddComponent<Enemy>()->enemyType = type;
        GameObject* hull = tw.Create("Hull");
        hull->transform()->SetParent(g->transform(), false);
        ArmorUnit* armor = hull->AddComponent<ArmorUnit>();
        // A rocket takes 1000, so the unit survives and its remaining health can be read as 4000.
        armor->currentHealth = 5000;
        return armor;
    }

    test::TestWorld tw;
    GameObject* ground = nullptr;
};

TEST_F(ProjectileRocketTest, AGroundBlastCountsEveryColliderInReachAndPaysEachQualifyingOne) {
    const int cash = PlayerStats::Instance()->Cash();
    ArmorUnit* apc = Vehicle("Armor", {2, 1, 20}, 23);
    EnemieSoldier* a = Soldier({-1, 0, 20});
    EnemieSoldier* b = Soldier({0, 0, 22});
    // The tests that depend on the blast's reach step the world between placing units and the
    // contact. The direct hits do without, since their contact names the collider itself.
    tw.Step();
    ProjectileRocket* rocket = Launch();
    Touch(rocket, ground, {0, 0, 20});
    EXPECT_FLOAT_EQ(apc->currentHealth, 4000.0f);
    // One vehicle and two soldiers make the three. The whole count picks the bonus, but only the
    // vehicle qualifies for it, so 1000 is paid once.
    EXPECT_EQ(PlayerStats::Instance()->Cash(), cash + 1000) << "three colliders: the armour bonus of three";
    EXPECT_TRUE(PlayerStats::Instance()->Destroy3Armor());
    EXPECT_TRUE(GameServices::Get().IsRevealed("carnage armor units pro"));
    EXPECT_FALSE(PlayerStats::Instance()->Destroy5Soldiers()) << "not more than four: no soldier bonus";
    EXPECT_FALSE(a->anim->enabled()) << "blown apart";
    EXPECT_FALSE(b->anim->enabled());
    EXPECT_EQ(PlayerStats::Instance()->SoldiersKilled(), 0) << "an explosion counts no kill";
    EXPECT_FALSE(rocket->gameObject()->activeInHierarchy());
}

TEST_F(ProjectileRocketTest, FiveCollidersWithTwoSoldiersPayTheSoldierBonusTwice) {
    const int cash = PlayerStats::Instance()->Cash();
    Soldier({-1, 0, 20});
    Soldier({1, 0, 20});
    // Three helicopters at x -1, 0 and 1 bring the count to five, which is more than four and so
    // earns the soldier bonus. The two soldiers are paid 500 each, 1000 together; the helicopters
    // raise the count but add no cash.
    for (int i = 0; i < 3; ++i)
        Vehicle("AirMech", {static_cast<float>(i) - 1.0f, 3, 22}, 31, EnemyType::ScoutHeli);
    tw.Step();
    Touch(Launch(), ground, {0, 0, 20});
    EXPECT_EQ(PlayerStats::Instance()->Cash(), cash + 1000);
    EXPECT_TRUE(PlayerStats::Instance()->Destroy5Soldiers());
}

TEST_F(ProjectileRocketTest, TheBlastReachesAsFarAsTheRadiusBoughtBeforeTheLaunch) {
    // The boxes are 2 deep, so their nearest faces lie 4 and 7 from the impact. A radius of 10
    // would take in both, which is why the far one shows whether the later purchase leaked into
    // this rocket.
    ArmorUnit* near = Vehicle("Armor", {0, 1, 25}, 23);  // 5 away
    ArmorUnit* far = Vehicle("Armor", {0, 1, 28}, 23);   // 8 away
    tw.Step();
    ProjectileRocket* rocket = Launch();
    PlayerStats::Instance()->SetRocketRadius(10);  // bought after the launch: not this rocket's
    Touch(rocket, ground, {0, 0, 20});
    EXPECT_FLOAT_EQ(near->currentHealth, 4000.0f);
    EXPECT_FLOAT_EQ(far->currentHealth, 5000.0f);
    EXPECT_FALSE(PlayerStats::Instance()->Destroy2Armor()) << "one collider pays no bonus";
}

TEST_F(ProjectileRocketTest, DirectHitsByKind) {
    const int cash = PlayerStats::Instance()->Cash();
    ArmorUnit* jet = Vehicle("AirMech", {0, 40, 100}, 31, EnemyType::JetFighter);
    // The contact needs the object that holds the collider, and Vehicle returned the armour on the
    // hull below it, hence the climb to the parent.
    Touch(Launch(), jet->transform()->parent()->gameObject(), {0, 40, 99});
    EXPECT_EQ(PlayerStats::Instance()->Cash(), cash + 1500) << "paid for the hit, though the jet lives";
    EXPECT_TRUE(PlayerStats::Instance()->DestroyPlaneWithRocket());
    EXPECT_FLOAT_EQ(jet->currentHealth, 4000.0f);

    EnemieSoldier* soldier = Soldier({0, 0, 30});
    ProjectileRocket* rocket = Launch();
    Touch(rocket, soldier->gameObject(), {0, 1, 30});
    // Unlike the ground blast, which leaves the body in play with its animator off, a direct hit
    // takes the whole soldier out of play.
    EXPECT_FALSE(soldier->gameObject()->activeInHierarchy()) << "torn away whole";
    EXPECT_EQ(PlayerStats::Instance()->SoldiersKilled(), 0);
    EXPECT_FALSE(rocket->gameObject()->activeInHierarchy());

    for (const char* tag : {"Untagged", "Blood", "EnemieBody"}) {
        SCOPED_TRACE(tag);
        GameObject* other = tw.Create(tag);
        other->SetTag(tag);
        other->AddComponent<BoxCollider>();
        // Each tag gets its own rocket, so the outcome for one tag cannot affect the next.
        rocket = Launch();
        Touch(rocket, other, {0, 0, 0});
        EXPECT_TRUE(rocket->gameObject()->activeInHierarchy()) << "an unknown tag does not consume it";
    }
}

}  // namespace
}  // namespace gp
