/*
 * Spawns vehicle wrecks and a ricochet sound from the pool and checks the jolt they get, when
 * their fire starts and when they leave. The fixture writes the prefabs and launches the world, so
 * tests can spawn at once and then step time to just before and just after each limit. Pooled
 * objects are borrowed a second time to show that old timers and old positions do not carry over.
 * The last test drops the running world and checks load errors.
 */
#include <gtest/gtest.h>

#include "damage/DamageWorld.h"
#include "damage/DestroyedArmorAir.h"
#include "damage/DestroyedArmorGround.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"

namespace gp {
namespace {

class WrecksTest : public ::testing::Test {
  protected:
    WrecksTest() {
        // Gravity is off on both parts, so a change in upward speed comes from the jolt and not
        // from falling. B starts at x = 3 to give the later reset something to show.
        data.Write(
            "prefabs/air_wreck.json",
            R"({"name": "AirWreck", "components": [{"type": "DestroyedArmorAir", "myBodys": ["@/A", "@/B"]}],
            "children": [{"name": "A", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
                         {"name": "B", "transform": {"position": [3, 0, 0]},
                          "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})");
        // The fire does not play on waking, so if it burns, the wreck has started it.
        data.Write("prefabs/ground_wreck.json", R"({"name": "GroundWreck",
            "components": [{"type": "Rigidbody", "mass": 10, "useGravity": false}, {"type": "BoxCollider"},
                           {"type": "DestroyedArmorGround", "hasTurret": true, "turret": "@/Turret", "fireFx": "@/Fire"}],
            "children": [{"name": "Turret", "transform": {"position": [0, 2, 0]},
                          "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
                         {"name": "Fire", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})");
        data.Write("prefabs/ricochet.json",
                   R"({"name": "Ricochet", "components": [{"type": "RicochetSound", "duration": 2}]})");
        data.Launch();
    }
    // The named child must exist, as the result of Find is used unchecked.
    static Rigidbody* Part(GameObject* g, const char* name) {
        return g->transform()->Find(name)->gameObject()->GetComponent<Rigidbody>();
    }
    test::DamageWorld data;
};

TEST_F(WrecksTest, AnAirWreckIsJoltedOnceAndGoneHalfASecondLater) {
    GameObject* wreck = data.Spawn("air_wreck", glm::vec3(0, 20, 0));
    data.tw->Step(2);  // a physics step
    const float up = Part(wreck, "A")->velocity().y;
    EXPECT_GT(up, 100.0f) << "an impulse of 800 up";
    EXPECT_GT(Part(wreck, "B")->velocity().y, 100.0f);
    // Two more steps leave room for a second jolt, which would raise the speed far beyond the
    // tolerance of 1.
    data.tw->Step(2);
    EXPECT_NEAR(Part(wreck, "A")->velocity().y, up, 1.0f) << "once: no second jolt";
    EXPECT_FALSE(wreck->GetComponent<DestroyedArmorAir>()->m_oneTime);
    // The four steps so far plus 0.36 seconds stay within the half second; another 0.1 passes it.
    data.tw->RunFor(0.36f);
    EXPECT_TRUE(wreck->activeInHierarchy());
    data.tw->RunFor(0.1f);
    EXPECT_FALSE(wreck->activeInHierarchy());

    // Returned early and lent again: the first timer does not cut the second life short,
    // and the parts start from their places.
    ASSERT_EQ(data.Spawn("air_wreck", glm::vec3(0, 20, 0)), wreck);
    EXPECT_EQ(wreck->transform()->Find("B")->localPosition(), glm::vec3(3, 0, 0));
    // Returned at 0.3 seconds and lent again. After another 0.3 the first timer, set for 0.5, has
    // run out at 0.6 in all, while the second life is only 0.3 old and must go on. A further 0.3
    // ends it by its own timer.
    data.tw->RunFor(0.3f);
    ObjectPool::Despawn(wreck);
    data.Spawn("air_wreck", glm::vec3(0, 20, 0));
    data.tw->RunFor(0.3f);
    EXPECT_TRUE(wreck->activeInHierarchy());
    data.tw->RunFor(0.3f);
    EXPECT_FALSE(wreck->activeInHierarchy());
}

TEST_F(WrecksTest, AGroundWreckLosesItsTurretBurnsFromHalfASecondAndIsGoneAtSixAndAHalf) {
    GameObject* wreck = data.Spawn("ground_wreck", glm::vec3(0, 5, 0));
    ParticleSystem* fire = wreck->transform()->Find("Fire")->gameObject()->GetComponent<ParticleSystem>();
    data.tw->Step(2);
    // Hull and turret are checked separately, because each has its own Rigidbody and needs its own
    // push.
    EXPECT_GT(wreck->GetComponent<Rigidbody>()->velocity().y, 10.0f);
    EXPECT_GT(Part(wreck, "Turret")->velocity().y, 10.0f);
    EXPECT_FALSE(fire->isPlaying());
    data.tw->RunFor(0.5f);
    EXPECT_TRUE(fire->isPlaying());
    // Together with the earlier 0.5 this makes 6.25 seconds plus two steps, still short of 6.5;
    // the next 0.3 goes past it.
    data.tw->RunFor(5.75f);
    EXPECT_TRUE(wreck->activeInHierarchy());
    data.tw->RunFor(0.3f);
    EXPECT_FALSE(wreck->activeInHierarchy());
    // Shows that the fire started in the last life was stopped, because the pool hands out the
    // same particle system again.
    data.Spawn("ground_wreck");
    EXPECT_FALSE(fire->isPlaying()) << "a wreck from the pool starts cold";
}

// The prefab sets a duration of 2, so the sound is there at 1.9 seconds and gone at 2.1.
TEST_F(WrecksTest, ARicochetSoundLastsItsDuration) {
    GameObject* sound = data.Spawn("ricochet");
    data.tw->RunFor(1.9f);
    EXPECT_TRUE(sound->activeInHierarchy());
    data.tw->RunFor(0.2f);
    EXPECT_FALSE(sound->activeInHierarchy());
}

// The air wreck lists no parts. The ground wreck has neither fire nor Rigidbody, and since it sets
// hasTurret, a missing turret is an error as well.
TEST_F(WrecksTest, AWreckWithoutItsPartsIsALoadError) {
    data.Write("prefabs/bad_air.json",
               R"({"name": "BadAir", "components": [{"type": "DestroyedArmorAir"}]})");
    data.Write(
        "prefabs/bad_ground.json",
        R"({"name": "BadGround", "components": [{"type": "DestroyedArmorGround", "hasTurret": true}]})");
    data.Write("scenes/s.json", R"({"objects": [{"prefab": "bad_air"}, {"prefab": "bad_ground"}]})");
    data.tw.reset();  // the check builds a world of its own
    std::string all;
    for (const std::string& line : test::SceneErrorLines(data.root, "s"))
        all += line + "\n";
    for (const char* expected : {"prefabs/bad_air.json: /components/0/myBodys: expected the wreck's parts",
                                 "prefabs/bad_ground.json: /components/0/fireFx: expected the ParticleSystem",
                                 "prefabs/bad_ground.json: /components/0: a ground wreck needs a Rigidbody",
                                 "prefabs/bad_ground.json: /components/0/turret: expected the turret"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
}

}  // namespace
}  // namespace gp
