/*
 * Tests what a pooled bullet does to whatever it hits: soldiers, vehicles, crates, practice
 * targets and plain surfaces. Most tests spawn a bullet and hand it a made-up collision, so the
 * outcome depends on the object's tag and components rather than on physics; one test flies real
 * bullets through the simulation instead. The fixture supplies the player record, the battle
 * screen and the launchers that the hits act on. A bullet that has ended its life goes inactive
 * and may be lent out again by the next spawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/UIManager.h"
#include "damage/ArmorUnit.h"
#include "damage/EnemieSoldier.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Image.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"
#include "weapons/BulletScript.h"
#include "weapons/HeavyGuns.h"
#include "weapons/TargetScript.h"

namespace gp {
namespace {

// The game's bullet template and a soldier of the game's own, fired at from the pool, with the
// battle screen and the launchers a crate refills.
class BulletScriptTest : public ::testing::Test {
  protected:
    BulletScriptTest() {
        RegisterGameTypes();
        tw.Create("Stats")->AddComponent<PlayerStats>();
        GameObject* canvas = tw.Create("Canvas");
        canvas->SetTag("PlayerCanvas");
        ui = canvas->AddComponent<UIManager>();
        // More icons than either capacity used below, and all switched off, so a refill has to
        // light the right number itself.
        for (int i = 0; i < 10; ++i) {
            ui->currentRockets.push_back(tw.Create("Rocket icon")->AddComponent<Image>());
            ui->currentMissile.push_back(tw.Create("Missile icon")->AddComponent<Image>());
            ui->currentRockets.back()->SetEnabled(false);
            ui->currentMissile.back()->SetEnabled(false);
        }
        GameObject* arms = tw.Create("Arms");
        arms->SetTag("GunArms");
        guns = arms->AddComponent<HeavyGuns>();
        // Runs one frame with the screen and the launchers in place before any bullet is fired.
        tw.Step();
        bulletPrefab = Prefab::Load("weapons/bullet");
    }

    // May return a bullet that an earlier hit sent back to the pool, so pointers from two calls
    // can be equal.
    BulletScript* Fire() {
        GameObject* g = ObjectPool::Spawn(bulletPrefab, {0, 1, 0}, glm::quat(1, 0, 0, 0));
        return g->GetComponent<BulletScript>();
    }

    // The bullet touches `other` (an object, or the object of one of its colliders).
    static void Touch(BulletScript* bullet, GameObject* other) {
        Collision c;
        c.collider = other->GetComponent<Collider>();
        // An object without a collider gets a box, because the collision must name one. The
        // contact is made up too, with its normal facing back along the shot.
        if (!c.collider) c.collider = other->AddComponent<BoxCollider>();
        c.contacts.push_back({{0, 1, 5}, {0, 0, -1}});
        bullet->OnCollisionEnter(c);
    }

    GameObject* Tagged(const std::string& tag) {
        GameObject* g = tw.Create(tag);
        g->SetTag(tag);
        return g;
    }

    static bool InPlay(const BulletScript* bullet) { return bullet->gameObject()->activeInHierarchy(); }

    GameObject* Soldier(float health) {
        GameObject* g = ObjectPool::Spawn(Prefab::Load("units/soldier"), {0, 0, 5}, glm::quat(1, 0, 0, 0));
        // Set after the spawn, so that it replaces whatever health the template starts with.
        g->GetComponent<EnemieSoldier>()->currentHealth = health;
        return g;
    }

    test::TestWorld tw;
    UIManager* ui = nullptr;
    HeavyGuns* guns = nullptr;
    Prefab* bulletPrefab = nullptr;
};

TEST_F(BulletScriptTest, TheTwentyFifthCareerHeadShotPaysOnceAndTheHeadGoesEvenWhenTheSoldierLives) {
    PlayerStats& stats = *PlayerStats::Instance();
    // One short of the 25 that pays, so the next head shot is the one under test.
    stats.SetHeadShots(24);
    const int cash = stats.Cash();
    // Health of 1000 lets the soldier survive the fixed 100 damage, so the head's disappearance
    // cannot come from his death.
    GameObject* soldier = Soldier(1000);
    GameObject* head = soldier->transform()->Find("Body/Head")->gameObject();
    BulletScript* bullet = Fire();
    Touch(bullet, head);
    EXPECT_EQ(stats.HeadShots(), 25);
    EXPECT_EQ(stats.Cash(), cash + 500);
    EXPECT_TRUE(GameServices::Get().IsRevealed("head hunter rookie"));
    EXPECT_EQ(head->transform()->localScale(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(soldier->GetComponent<EnemieSoldier>()->currentHealth, 900.0f) << "a fixed 100";
    EXPECT_FALSE(InPlay(bullet));

    // The same head still counts when hit again, although its scale is now zero.
    Touch(Fire(), head);
    EXPECT_EQ(stats.HeadShots(), 26);
    EXPECT_EQ(stats.Cash(), cash + 500) << "the 26th pays nothing";
}

TEST_F(BulletScriptTest, BodyAndVehicleHitsDealTheBoughtDamage) {
    // Must come before the spawn, because that is when a bullet picks up its damage.
    PlayerStats::Instance()->SetBulletDamage(7);
    GameObject* soldier = Soldier(100);
    BulletScript* bullet = Fire();
    EXPECT_EQ(bullet->bulletDamage, 7) << "read at every spawn";
    // A leg carries the bought damage and not the head's fixed 100: 100 - 7 leaves 93.
    Touch(bullet, soldier->transform()->Find("LegL")->gameObject());
    EXPECT_FLOAT_EQ(soldier->GetComponent<EnemieSoldier>()->currentHealth, 93.0f);
    EXPECT_FALSE(InPlay(bullet));

    GameObject* vehicle = Tagged("Armor");
    GameObject* hull = tw.Create("Hull");
    // The collider sits on the tagged vehicle and the armour on its child, so the bullet has to
    // search downwards. 50 - 7 leaves 43.
    hull->transform()->SetParent(vehicle->transform(), false);
    ArmorUnit* armor = hull->AddComponent<ArmorUnit>();
    armor->currentHealth = 50;
    bullet = Fire();
    Touch(bullet, vehicle);
    EXPECT_FLOAT_EQ(armor->currentHealth, 43.0f) << "the first ArmorUnit found below the vehicle";
    EXPECT_FALSE(InPlay(bullet));
}

TEST_F(BulletScriptTest, ABulletFlownAtAStandingSoldiersTorsoFromAnySideHitsHim) {
    // Nothing that his parts do not cover (the core that blasts find) turns a bullet aside.
    for (const float height : {0.9f, 1.0f, 1.12f, 1.3f}) {
        for (const float bearing : {0.0f, 45.0f, 90.0f, 180.0f}) {
            SCOPED_TRACE(testing::Message() << "height " << height << ", from " << bearing << " degrees");
            GameObject* soldier = Soldier(100);
            tw.Step();
            // Starts 30 units from the soldier on a level circle around him: bearing 0 lies on his
            // +z side, 90 on +x and 180 on -z.
            const glm::vec3 from =
                glm::vec3(0, height, 5) +
                30.0f * glm::vec3(std::sin(glm::radians(bearing)), 0, std::cos(glm::radians(bearing)));
            GameObject* bullet = ObjectPool::Spawn(bulletPrefab, from, glm::quat(1, 0, 0, 0));
            const glm::vec3 toward = glm::normalize(glm::vec3(0, height, 5) - from);
            bullet->GetComponent<Rigidbody>()->SetVelocity(400.0f * toward);
            // At 400 units a second the 30 units take 0.075 s, which these eight frames have to
            // cover.
            tw.Step(8);
            // Equality demands exactly one hit: a miss would leave 100, and two hits would take
            // the damage twice.
            EXPECT_FLOAT_EQ(soldier->GetComponent<EnemieSoldier>()->currentHealth,
                            100.0f - static_cast<float>(PlayerStats::Instance()->BulletDamage()));
            // Clears the spot, so that the next bullet meets one fresh soldier there.
            ObjectPool::Despawn(soldier);
        }
    }
}

TEST_F(BulletScriptTest, ThePlayersOwnCollidersAndUnknownSurfacesDoNotEndTheBullet) {
    for (const char* tag : {"Player", "SoldierMainCollider", "Wood", "Soldier", "Untagged"}) {
        SCOPED_TRACE(tag);
        BulletScript* bullet = Fire();
        // A bare object with nothing but the tag, so the tag alone decides. Even "Soldier" does
        // not stop a bullet this way.
        Touch(bullet, Tagged(tag));
        EXPECT_TRUE(InPlay(bullet));
        tw.RunFor(bullet->destroyAfter - 0.2f);
        EXPECT_TRUE(InPlay(bullet));
        // The two waits end 0.2 s before and 0.2 s after the bullet's lifetime, which pins its end
        // between them.
        tw.RunFor(0.4f);
        EXPECT_FALSE(InPlay(bullet)) << "it lives on until its lifetime";
    }
}

TEST_F(BulletScriptTest, ABulletReturnedEarlyLetsItsLaterLifeRunItsWholeLength) {
    BulletScript* bullet = Fire();
    Touch(bullet, Tagged("Dirt"));
    ASSERT_FALSE(InPlay(bullet));
    // Leaves 1 s on the timer of the first life. The second life then runs 1.5 s, so an old timer
    // still in force would have ended it half a second earlier.
    tw.RunFor(bullet->destroyAfter - 1.0f);
    BulletScript* again = Fire();
    ASSERT_EQ(again, bullet) << "the pool lends the same bullet again";
    tw.RunFor(1.5f);
    EXPECT_TRUE(InPlay(again)) << "the first life's timer does not end the second";
}

TEST_F(BulletScriptTest, ACrateRefillsItsLauncherToCapacityShowsEveryIconAndGoes) {
    struct Case {
        const char* tag;
        bool missiles;
    };
    for (const Case c : {Case{"SupplyCrateRockets", false}, Case{"SupplyCrateMissiles", true}}) {
        SCOPED_TRACE(c.tag);
        // The two capacities differ, so a crate that used the wrong one would show in both the
        // rounds and the icons.
        PlayerStats::Instance()->SetRocketsCapacity(7);
        PlayerStats::Instance()->SetMissilesCapacity(6);
        guns->currentRockets = 1;
        guns->currentMissiles = 0;
        GameObject* parachute = tw.Create("Parachute");
        GameObject* crate = Tagged(c.tag);
        crate->transform()->SetParent(parachute->transform(), false);
        // Turns false once the object is destroyed, where a plain pointer would be left dangling.
        // The check comes after a step, to give the destruction a frame to take effect.
        const Ref<GameObject> gone(parachute);
        BulletScript* bullet = Fire();
        Touch(bullet, crate);
        EXPECT_FALSE(InPlay(bullet));
        tw.Step();
        EXPECT_FALSE(gone) << "the crate goes with what carries it";
        const auto& icons = c.missiles ? ui->currentMissile : ui->currentRockets;
        const int capacity = c.missiles ? 6 : 7;
        EXPECT_EQ(c.missiles ? guns->currentMissiles : guns->currentRockets, capacity);
        // Goes through all ten icons, so those past the capacity are checked to be off as well:
        // with 7 rockets, icons 0 to 6 are on and 7 to 9 are off.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(icons[static_cast<std::size_t>(i)]->enabled(), i < capacity) << i;
    }
}

TEST_F(BulletScriptTest, APracticeTargetGoesDownAndComesBackUp) {
    GameObject* target = ObjectPool::Spawn(Prefab::Load("range/target"), {0, 0, 10}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(target, nullptr);
    // The script may sit on a child of the spawned target, so the hit is aimed at the object that
    // carries it.
    auto* script = target->GetComponentInChildren<TargetScript>();
    Touch(Fire(), script->gameObject());
    EXPECT_TRUE(script->isHit);
    tw.Step();
    EXPECT_TRUE(script->routineStarted);
    // A second hit while the target is down must not keep it from rising on time.
    Touch(Fire(), script->gameObject());
    // Waits a little past the target's own maxTime, after which both flags must be cleared.
    tw.RunFor(script->maxTime + 0.2f);
    EXPECT_FALSE(script->isHit);
    EXPECT_FALSE(script->routineStarted) << "back up, it can be knocked down again";
}

}  // namespace
}  // namespace gp
