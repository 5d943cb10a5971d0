/*
 * Drives four enemy projectiles through hits, misses and timeouts, and checks the damage to the
 * gun post, the impact effects left behind and when each projectile leaves play. The fixture
 * writes small prefab files, launches a world and adds the post. Most tests then spawn a
 * projectile and call its OnCollisionEnter with a hand-made Collision, which separates the
 * reaction from the physics; one test lets a bullet really fly. Health carries over between hits
 * within a test, while projectiles return to a pool. The last test validates broken templates
 * instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "damage/DamageWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/BulletScriptEnemy.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileRocketEnemy.h"
#include "weapons/SoldierRockProjectile.h"
#include "weapons/TargetScript.h"

namespace gp {
namespace {

// The four enemy projectiles, effects named after their surface, the gun post and surfaces.
class EnemyProjectilesTest : public ::testing::Test {
  protected:
    EnemyProjectilesTest() {
        // These effects have a name and no components, and Effects() relies on both to find and
        // count them.
        for (const char* fx : {"blood1", "blood2", "metal1", "dirt1", "concrete1", "dirtboom"})
            data.Write(std::string("prefabs/") + fx + ".json", std::string(R"({"name": ")") + fx + "\"}");
        // This fragment is spliced into the components array of three templates, giving each the
        // same gravity-free body and small sphere. The seeker has its own kinematic body instead.
        const char* flying =
            R"({"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.05})";
        data.Write("prefabs/bullet.json", std::string(R"({"name": "Bullet", "components": [)") + flying + R"(,
            {"type": "BulletScriptEnemy", "bulletDamage": 7, "bloodImpactPrefabs": ["prefab:blood1", "prefab:blood2"],
             "metalImpactPrefabs": ["prefab:metal1"], "dirtImpactPrefabs": ["prefab:dirt1"],
             "concreteImpactPrefabs": ["prefab:concrete1"]}]})");
        data.Write("prefabs/rocket.json", std::string(R"({"name": "Rocket", "components": [)") + flying + R"(,
            {"type": "ProjectileRocketEnemy", "damage": 30, "explosionPrefab": "prefab:boom"}]})");
        data.Write("prefabs/rock.json", std::string(R"({"name": "Rock", "components": [)") + flying + R"(,
            {"type": "SoldierRockProjectile", "explosion": "prefab:boom", "groundExplosion": "prefab:dirtboom"}]})");
        data.Write("prefabs/seeker.json",
                   R"({"name": "Seeker", "components": [{"type": "Rigidbody", "isKinematic": true},
            {"type": "SphereCollider", "radius": 0.1}, {"type": "Projectile", "damageAmount": 12, "speed": 10}]})");
        data.Launch();
        post = data.GunPost();
    }
    // A touch of an object of this tag, as the physics reports it; the object itself stands
    // far off, out of the projectiles' way.
    Collision Touch(const char* tag) {
        GameObject* g = data.tw->Create(tag);
        g->SetTag(tag);
        // Each object gets its own height, -1010 for the first touch, -1020 for the second and so
        // on, so they don't overlap one another either.
        g->transform()->SetPosition(glm::vec3(0, -1000.0f - 10.0f * static_cast<float>(++touches), 0));
        Collision c;
        c.collider = g->AddComponent<BoxCollider>();
        c.contacts.push_back(ContactPoint{glm::vec3(1, 2, 3), glm::vec3(0, 1, 0)});
        return c;
    }
    Collision TouchPlayer() {
        Collision c;
        // Every call adds another collider to the post's own object, so the projectile under test
        // finds the player through the collider it was handed.
        c.collider = post->gameObject()->AddComponent<BoxCollider>();
        c.contacts.push_back(ContactPoint{post->transform()->position(), glm::vec3(0, 0, -1)});
        return c;
    }
    // Active objects of each effect's name.
    std::map<std::string, int> Effects() {
        std::map<std::string, int> out;
        for (GameObject* g : (*data.tw)->objects())
            if (g->activeInHierarchy() && g->pooledFrom() && g->GetComponents<Component>().empty())
                ++out[g->name()];
        return out;
    }

    test::DamageWorld data;
    Health* post = nullptr;
    int touches = 0;
};

TEST_F(EnemyProjectilesTest, AnEnemyBulletHurtsThePlayerMarksItsSurfaceOrKnocksDownATarget) {
    GameObject* bullet = data.Spawn("bullet");
    bullet->GetComponent<BulletScriptEnemy>()->OnCollisionEnter(TouchPlayer());
    // The post starts with 1000 health, so 7 damage leaves 993.
    EXPECT_FLOAT_EQ(post->currentHealth, 993) << "7 damage, as a float";
    EXPECT_FALSE(bullet->activeInHierarchy());

    // Twenty shots give a pick from a wrong list many chances to show. Comparing the whole map
    // also proves that the earlier hit on the player left no effect of its own.
    for (int i = 0; i < 20; ++i)
        data.Spawn("bullet")->GetComponent<BulletScriptEnemy>()->OnCollisionEnter(Touch("Metal"));
    EXPECT_EQ(Effects(), (std::map<std::string, int>{{"metal1", 20}})) << "the metal list only";
    for (const char* surface : {"Blood", "Dirt", "Concrete"})
        data.Spawn("bullet")->GetComponent<BulletScriptEnemy>()->OnCollisionEnter(Touch(surface));
    const auto effects = Effects();
    EXPECT_EQ(effects.at("dirt1"), 1);
    EXPECT_EQ(effects.at("concrete1"), 1);
    // The blood list has two effects and one shot was fired, so exactly one of the two names may
    // be present, whichever was picked.
    EXPECT_EQ(effects.count("blood1") + effects.count("blood2"), 1u);

    // A target needs both the tag and the script here: the bullet must set isHit on the script and
    // then leave play itself.
    GameObject* target = data.tw->Create("Target");
    target->SetTag("Target");
    TargetScript* script = target->AddComponent<TargetScript>();
    Collision hitTarget;
    hitTarget.collider = target->AddComponent<BoxCollider>();
    GameObject* shot = data.Spawn("bullet");
    shot->GetComponent<BulletScriptEnemy>()->OnCollisionEnter(hitTarget);
    EXPECT_TRUE(script->isHit);
    EXPECT_FALSE(shot->activeInHierarchy());
}

TEST_F(EnemyProjectilesTest, AnEnemyBulletThatHitsNothingItKnowsLivesThreeSecondsOfItsOwnLife) {
    GameObject* bullet = data.Spawn("bullet");
    bullet->GetComponent<BulletScriptEnemy>()->OnCollisionEnter(Touch("Wood"));
    EXPECT_TRUE(bullet->activeInHierarchy());
    data.tw->RunFor(2.0f);
    ObjectPool::Despawn(bullet);
    // The rest of the test makes sense only if the pool hands back the same object, since a timer
    // left over from the first life could then end the second.
    ASSERT_EQ(data.Spawn("bullet"), bullet);
    // The first life's three seconds would run out 1 second into this stretch (2.0 + 1.0). After
    // 1.5 seconds the bullet must still be there, and after 1.5 + 1.6 = 3.1 seconds its own timer
    // has ended it.
    data.tw->RunFor(1.5f);
    EXPECT_TRUE(bullet->activeInHierarchy()) << "the first life's timer leaves the second alone";
    data.tw->RunFor(1.6f);
    EXPECT_FALSE(bullet->activeInHierarchy());
}

TEST_F(EnemyProjectilesTest, AFlyingBulletHitsTheGunPost) {
    post->gameObject()->AddComponent<BoxCollider>();
    // Here the physics has to report the hit itself. At 200 units per second the bullet covers 20
    // units in 0.1 seconds, so it moves far in each step and must not skip through the post.
    GameObject* bullet = data.Spawn("bullet", glm::vec3(0, 0, -20));
    bullet->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0, 0, 200));
    data.tw->Step(20);
    EXPECT_FLOAT_EQ(post->currentHealth, 993);
    EXPECT_FALSE(bullet->activeInHierarchy());
}

TEST_F(EnemyProjectilesTest, AnEnemyRocketBurstsOnceAFrameOnTheGroundAndFliesOnPastMetal) {
    GameObject* rocket = data.Spawn("rocket");
    auto* script = rocket->GetComponent<ProjectileRocketEnemy>();
    script->OnCollisionEnter(Touch("Dirt"));
    // The rocket has already left play when this second contact arrives, as can happen when one
    // physics step reports two contacts, so the script must ignore it.
    script->OnCollisionEnter(Touch("Concrete"));
    EXPECT_EQ(Effects()["Boom"], 1) << "two ground contacts in one frame, one explosion";
    EXPECT_FALSE(rocket->activeInHierarchy());

    GameObject* second = data.Spawn("rocket");
    second->GetComponent<ProjectileRocketEnemy>()->OnCollisionEnter(Touch("Metal"));
    EXPECT_TRUE(second->activeInHierarchy()) << "metal does not stop it";
    // The metal contact must neither end the rocket nor change its lifetime: it is still there at
    // 3.9 seconds and gone by 4.1.
    data.tw->RunFor(3.9f);
    EXPECT_TRUE(second->activeInHierarchy());
    data.tw->RunFor(0.2f);
    EXPECT_FALSE(second->activeInHierarchy()) << "gone 4 seconds after its spawn";

    GameObject* third = data.Spawn("rocket");
    third->GetComponent<ProjectileRocketEnemy>()->OnCollisionEnter(TouchPlayer());
    // The template's 30 damage comes off the full 1000, as the ground bursts above did not hurt
    // the post.
    EXPECT_FLOAT_EQ(post->currentHealth, 970);
    EXPECT_FALSE(third->activeInHierarchy());
}

TEST_F(EnemyProjectilesTest, ASoldiersRocketEndsOnlyOnThePlayerOrOnDirt) {
    GameObject* rock = data.Spawn("rock");
    auto* script = rock->GetComponent<SoldierRockProjectile>();
    // Unlike the enemy rocket, this projectile passes concrete. The same object is then given
    // dirt, which shows that the first contact left it able to burst.
    script->OnCollisionEnter(Touch("Concrete"));
    EXPECT_TRUE(rock->activeInHierarchy());
    script->OnCollisionEnter(Touch("Dirt"));
    EXPECT_FALSE(rock->activeInHierarchy());
    EXPECT_EQ(Effects()["dirtboom"], 1);

    GameObject* second = data.Spawn("rock");
    second->GetComponent<SoldierRockProjectile>()->OnCollisionEnter(TouchPlayer());
    // The rock template sets no damage, so this reads the script's default: 1000 - 25 = 975.
    EXPECT_FLOAT_EQ(post->currentHealth, 975) << "25 by default";
    EXPECT_EQ(Effects()["Boom"], 1);
    EXPECT_FALSE(second->activeInHierarchy());
}

TEST_F(EnemyProjectilesTest, AProjectileStopsOnAStillTargetAndEndsWhenItsTargetLeaves) {
    GameObject* target = data.tw->Create("Mark");
    // At speed 10 the mark is 0.305 seconds away, so a projectile that did not stop would be
    // almost 7 units past it after the full second. The exact comparison below needs the last move
    // to be cut to the distance left.
    target->transform()->SetPosition(glm::vec3(0, 0, 3.05f));
    GameObject* seeker = data.Spawn("seeker");
    seeker->GetComponent<Projectile>()->SetTarget(target->transform());
    data.tw->RunFor(1.0f);
    EXPECT_EQ(seeker->transform()->position(), glm::vec3(0, 0, 3.05f)) << "exactly on it, no overshoot";
    EXPECT_TRUE(seeker->activeInHierarchy());

    // Deactivating the target is enough to count as leaving; it need not be destroyed.
    target->SetActive(false);
    data.tw->Step();
    EXPECT_FALSE(seeker->activeInHierarchy()) << "its target left play";

    GameObject* again = data.Spawn("seeker");
    // A hit on the player works without any target set, and takes the template's 12 from 1000.
    again->GetComponent<Projectile>()->OnCollisionEnter(TouchPlayer());
    EXPECT_FLOAT_EQ(post->currentHealth, 988);
    EXPECT_FALSE(again->activeInHierarchy());
}

TEST_F(EnemyProjectilesTest, AProjectileWithNowhereToGoEndsWithItsLife) {
    GameObject* seeker = data.Spawn("seeker");
    // No target is set, so only the lifetime can end it, somewhere between 9.9 and 10.1 seconds
    // after the spawn.
    data.tw->RunFor(9.9f);
    EXPECT_TRUE(seeker->activeInHierarchy());
    data.tw->RunFor(0.2f);
    EXPECT_FALSE(seeker->activeInHierarchy());
}

TEST_F(EnemyProjectilesTest, ProjectileTemplatesNeedTheirBodyAndEffects) {
    // The bullet template has two faults, no body and an empty metal list, and both must be
    // reported: one error may not hide the next.
    data.Write("prefabs/bad_bullet.json",
               R"({"name": "B", "components": [{"type": "BulletScriptEnemy", "metalImpactPrefabs": []}]})");
    data.Write("prefabs/bad_rocket.json",
               R"({"name": "R", "components": [{"type": "ProjectileRocketEnemy"}]})");
    data.Write("prefabs/bad_rock.json",
               R"({"name": "K", "components": [{"type": "SoldierRockProjectile"}]})");
    data.Write("prefabs/bad_seeker.json",
               R"({"name": "S", "components": [{"type": "Projectile", "speed": 5}]})");
    data.Write("scenes/s.json",
               R"({"objects": [{"prefab": "bad_bullet"}, {"prefab": "bad_rocket"}, {"prefab": "bad_rock"},
        {"prefab": "bad_seeker"}]})");
    data.tw.reset();  // the check builds a world of its own
    // The lines are joined into one string so that each expected message is looked for on its own,
    // whatever the order and whatever other errors are listed.
    std::string all;
    for (const std::string& line : test::SceneErrorLines(data.root, "s"))
        all += line + "\n";
    for (const char* expected :
         {"prefabs/bad_bullet.json: /components/0: an enemy bullet needs a Rigidbody",
          "prefabs/bad_bullet.json: /components/0/metalImpactPrefabs: expected at least one impact effect",
          "prefabs/bad_rocket.json: /components/0: an enemy rocket needs a Rigidbody",
          "prefabs/bad_rocket.json: /components/0/explosionPrefab: expected the template",
          "prefabs/bad_rock.json: /components/0: a soldier's projectile needs a Rigidbody",
          "prefabs/bad_seeker.json: /components/0: a projectile needs a Rigidbody"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
}

}  // namespace
}  // namespace gp
