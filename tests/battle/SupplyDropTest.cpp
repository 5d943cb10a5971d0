/*
 * Follows a supply drop from the button press to the refilled launcher. A press spends a drop and
 * sends a plane, the plane releases its crates one after another, and a crate sinks under its
 * parachute until it nears the ground or a bullet hits it. Two tests run in the shipped battle,
 * because they need its spawner, guns and screen; the other two build just a plane or some ground
 * in an empty world and time the movement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/AirPlaneSupplies.h"
#include "battle/ParachuteCrate.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "common/Vocabulary.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Image.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"
#include "weapons/HeavyGuns.h"

namespace gp {
namespace {

class SupplyDropTest : public ::testing::Test {
  protected:
    SupplyDropTest() { RegisterGameTypes(); }

    // Finds the units of one prefab that are in use. Units returned to the pool stay in the world
    // switched off, so activeSelf must be checked too, and destroyed or empty entries are skipped.
    std::vector<GameObject*> Active(Prefab* prefab) {
        std::vector<GameObject*> found;
        for (GameObject* g : tw->objects())
            if (g && !g->isDestroyed() && g->pooledFrom() == prefab && g->activeSelf()) found.push_back(g);
        return found;
    }
    // The shipped battle after its tutorial, with a record of `key` at `value`.
    void OpenBattle(const char* key, int value) {
        {
            // Closed at the end of this scope, so the scene load finds the finished record.
            SaveStore store(tw.savePath());
            store.SetBool("Tutorial", false);
            store.SetInt(key, value);
        }
        ASSERT_TRUE(tw->LoadSceneNow("dune_fort"));
        tw.Step();
    }
    // Flat ground at y = 0 on `layer`, around x.
    void Ground(int layer, float x) {
        GameObject* g = tw.Create("Ground");
        g->SetLayer(layer);
        // The box is 1 high and centred at -0.5, which puts its top at 0. It reaches 100 to either
        // side of x, so grounds at 0 and 500 do not touch.
        g->transform()->SetPosition({x, -0.5f, 0});
        g->AddComponent<BoxCollider>()->size = {200, 1, 200};
    }

    test::TestWorld tw;
};

TEST_F(SupplyDropTest, OnePressSpendsTheOneDropOnAPlaneAndASecondPressDoesNothing) {
    OpenBattle("SupplyDrops", 1);
    auto* spawner = FindObjectOfType<WaveSpawner>();
    ASSERT_NE(spawner, nullptr);
    Prefab* plane = spawner->supplyPlane;
    spawner->CallAirDrop();
    ASSERT_EQ(Active(plane).size(), 1u);
    EXPECT_EQ(PlayerStats::Instance()->SupplyDrops(), 0);
    // By now the drop is spent and a plane is in the air; neither the count nor the number of
    // planes may change, and the count must not fall below 0.
    spawner->CallAirDrop();
    EXPECT_EQ(Active(plane).size(), 1u);
    EXPECT_EQ(PlayerStats::Instance()->SupplyDrops(), 0);

    // It flies its path, drops a rocket crate and a missile crate over the post, and leaves.
    bool rockets = false, missiles = false;
    for (int frame = 0; frame < 31 * 60 && !(rockets && missiles); ++frame) {
        tw.Step();
        // Once seen, a crate stays counted. The two need not be in the air in the same frame.
        rockets = rockets || GameObject::FindWithTag(Tags::SupplyCrateRockets);
        missiles = missiles || GameObject::FindWithTag(Tags::SupplyCrateMissiles);
    }
    EXPECT_TRUE(rockets);
    EXPECT_TRUE(missiles);
}

TEST_F(SupplyDropTest, CratesLeaveThePlaneInOrderAThirdOfASecondApartFromWhereItIsThen) {
    GameObject* plane = tw.Create("Plane");
    auto* supplies = plane->AddComponent<AirPlaneSupplies>();
    GameObject* drop = tw.Create("DropPoint");
    drop->transform()->SetParent(plane->transform());
    // Set after the parent, as a place in the world. As a child the point then moves along with
    // the plane.
    drop->transform()->SetPosition({0, 100, 0});
    supplies->spawnPosition = drop->transform();
    Prefab* rockets = Prefab::Load("battle/supply_crate_rockets");
    Prefab* missiles = Prefab::Load("battle/supply_crate_missiles");
    supplies->supplyCrates = {rockets, missiles};
    tw.Step();

    // The first crate leaves within this call, before time moves, so its place can be compared
    // exactly.
    supplies->CallParaCR();
    ASSERT_EQ(Active(rockets).size(), 1u);
    EXPECT_EQ(Active(rockets)[0]->transform()->position(), glm::vec3(0, 100, 0));
    EXPECT_TRUE(Active(missiles).empty());
    // Moved between the two crates: the second must appear at x = 30, which shows that the drop
    // point is read anew for it.
    plane->transform()->SetPosition({30, 0, 0});
    // 0.25 seconds is short of a third and 0.35 is just past it, which pins the gap between the
    // crates from both sides.
    tw.RunFor(0.25f);
    EXPECT_TRUE(Active(missiles).empty());
    tw.RunFor(0.1f);
    ASSERT_EQ(Active(missiles).size(), 1u);
    EXPECT_NEAR(Active(missiles)[0]->transform()->position().x, 30.0f, 1e-3f);
    EXPECT_GT(Active(missiles)[0]->transform()->position().y, 99.0f);

    supplies->Despawn();  // the pool did not make it: it is destroyed
    EXPECT_TRUE(plane->isDestroyed());
}

TEST_F(SupplyDropTest, ACrateIsReleasedOverTheLandingLayerAndDescendsOnOverAnyOther) {
    Ground(Layers::Ground, 0.0f);
    // The same ground on layer 0. It differs in nothing else but its place, so the layer alone
    // decides the outcome.
    Ground(0, 500.0f);
    Prefab* prefab = Prefab::Load("battle/supply_crate_rockets");
    GameObject* landing = ObjectPool::Spawn(prefab, {0, 30, 0}, glm::quat(1, 0, 0, 0));
    GameObject* other = ObjectPool::Spawn(prefab, {500, 30, 0}, glm::quat(1, 0, 0, 0));
    auto* chute = landing->GetComponent<ParachuteCrate>();
    // Taken now, because the parachute is destroyed after the landing and the box can no longer be
    // reached through it.
    Rigidbody* box = chute->crateBody;
    // 6 units a second from 30: the probe (9 long, from 4 above) meets the ground at 5.
    tw.RunFor(3.0f);
    EXPECT_TRUE(chute->falling);
    EXPECT_NEAR(landing->transform()->position().y, 30.0f - 6.0f * 3.0f, 0.5f);
    // From 30 down to 5 takes 25 / 6, or about 4.2 seconds, so a little over one second is left
    // after the three above. The limit of 300 frames ends the wait if the release never comes.
    for (int frame = 0; frame < 300 && chute->falling; ++frame)
        tw.Step();
    EXPECT_FALSE(chute->falling);
    EXPECT_NEAR(landing->transform()->position().y, 5.0f, 0.25f);
    // The box must have left its parent, or it would be destroyed along with the parachute.
    EXPECT_EQ(box->transform()->parent(), nullptr);
    EXPECT_FALSE(box->isKinematic());
    EXPECT_TRUE(box->useGravity());

    // A Ref turns empty when its object is destroyed, whereas a plain pointer would dangle.
    const Ref<GameObject> chuteLeft(landing);
    tw.RunFor(2.1f);
    EXPECT_TRUE(other->GetComponent<ParachuteCrate>()->falling);
    // By now the other crate has sunk for about 6.3 seconds at 6 units a second: 30 - 37.6 is
    // about -7.6, well under the ground's top.
    EXPECT_LT(other->transform()->position().y, -5.0f);  // on through the ground
    EXPECT_FALSE(chuteLeft);                             // the parachute is gone
    EXPECT_LT(box->transform()->position().y, 1.0f);     // fallen, resting on the ground
    EXPECT_GT(box->transform()->position().y, 0.2f);
}

TEST_F(SupplyDropTest, ABulletThatHitsACrateStillUnderItsCanopyRefillsTheLauncher) {
    OpenBattle("RocketsCapacity", 5);
    auto* guns = FindObjectOfType<HeavyGuns>();
    auto* ui = FindObjectOfType<UIManager>();
    ASSERT_NE(guns, nullptr);
    // The count is set behind the guns' back, so icons 1 to 4 are switched off by hand to match
    // the one rocket left.
    guns->currentRockets = 1;
    for (int i = 1; i < 5; ++i)
        ui->DeactivateImage(ui->currentRockets, i);
    GameObject* crate =
        ObjectPool::Spawn(Prefab::Load("battle/supply_crate_rockets"), {0, 40, 80}, glm::quat(1, 0, 0, 0));
    tw.Step();
    ASSERT_TRUE(crate->GetComponent<ParachuteCrate>()->falling);
    // Read after the step, since the crate has begun to sink and the bullet must be aimed at where
    // it is now.
    const glm::vec3 box = crate->GetComponent<ParachuteCrate>()->crateBody->transform()->position();
    GameObject* bullet =
        ObjectPool::Spawn(Prefab::Load("weapons/bullet"), box - glm::vec3(0, 0, 20), glm::quat(1, 0, 0, 0));
    // The 20 units between bullet and box are covered in 0.05 seconds at this speed, well before
    // the crate has sunk out of the line of fire.
    bullet->GetComponent<Rigidbody>()->SetVelocity({0, 0, 400});
    const Ref<GameObject> parachute(crate);
    tw.Step(10);
    // Filled to the capacity in the record, 5, and not to the ten icons of the row.
    EXPECT_EQ(guns->currentRockets, 5);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ui->currentRockets[i]->enabled(), i < 5) << i;
    EXPECT_FALSE(parachute);
}

}  // namespace
}  // namespace gp
