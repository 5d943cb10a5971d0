/*
 * Fires turret guns, car rockets and mortars at a post in a simulated world and checks their
 * range, aim, rate and clean-up. The fixture writes the unit templates. Most tests then start a
 * world, with a chosen frame rate or post position where it matters, spawn a unit, and fire by
 * stepping time, by a message or by a direct call. Shots land in a shared log, and their recorded
 * velocities show where they were aimed. The last test loads faulty templates and checks the error
 * lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/Ballistics.h"
#include "enemies/APC_Tank_Gun.h"
#include "enemies/Mortar.h"
#include "enemies/ShooterWorld.h"
#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Physics.h"

namespace gp {
namespace {

class GroundWeaponsTest : public test::ShooterWorld {
  protected:
    GroundWeaponsTest() {
        // The turret sits three levels below the unit's root, as on the tank.
        Template(
            "tank",
            R"({"name": "tank", "children": [{"name": "Body", "children": [{"name": "Turret", "children": [
            {"name": "Gun", "components": [{"type": "APC_Tank_Gun", "bulletPrefab": "prefab:shot",
                                            "bulletSpawnPoint": "@/Body/Turret/Gun/Muzzle"}],
             "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1.5]}}]}]}]}]})");
        Template("car_rockets", R"({"name": "car_rockets", "components": [
            {"type": "LightArmorCarRockets", "bulletPrefab": "prefab:rocket", "bulletSpawnPoint": "@/"}]})");
        // The rocket flies without gravity and ends itself after 4 seconds, the lifetime that the
        // created-rocket test waits out.
        Template("rocket", R"({"name": "rocket", "layer": "EnemyBullet", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "ShotLog"}, {"type": "DespawnAfter", "seconds": 4}]})");
        Template("pickup", R"({"name": "pickup", "components": [
            {"type": "NavMeshAgent"}, {"type": "NavMeshObstacle", "enabled": false},
            {"type": "Mortar", "Projectile": "prefab:shell", "navAgent": "@/", "navObstacle": "@/"}]})");
    }
    // Needs a world, so Start has to come first. The same goes for Pickup.
    GameObject* Tank(glm::vec3 at, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        return Spawn("tank", at, rotation);
    }
    static Transform* GunOf(GameObject* tank) { return tank->transform()->Find("Body/Turret/Gun"); }
    // The errors are overwritten after the spawn and default to zero, so a mortar throws at the
    // exact post unless a test asks for scatter.
    Mortar* Pickup(glm::vec3 at, int errorX = 0, int errorZ = 0) {
        auto* mortar = Spawn("pickup", at)->GetComponent<Mortar>();
        mortar->aimErrorX = errorX;
        mortar->aimErrorZ = errorZ;
        return mortar;
    }
};

TEST_F(GroundWeaponsTest, ATurretFiresAtItsRangeAndBeyondItOnlyTurns) {
    // The range limit is inclusive: a post at exactly 20 units is fired on, one at 20.01 is not.
    for (const float distance : {20.0f, 20.01f}) {
        SCOPED_TRACE(distance);
        shots.clear();
        Start();
        Transform* gun = GunOf(Tank({0, 0, distance}));
        const glm::quat before = gun->rotation();
        tw->RunFor(1.0f);
        EXPECT_EQ(shots.empty(), distance > 20.0f);
        // At 1 radian a second the gun turns about 57 degrees in this second, safely over 50.
        EXPECT_GT(Math::Angle(before, gun->rotation()), 50.0f) << "it turns toward the post either way";
    }
}

TEST_F(GroundWeaponsTest, ATurretFacingAwayTakesAboutPiSecondsToFaceThePostAndFiresMeanwhile) {
    Start(60);
    GameObject* tank = Tank({0, 0, 15});  // facing +z, the post behind it
    Transform* gun = GunOf(tank);
    const glm::vec3 aim = glm::normalize(glm::vec3(0, TurretWeapon::kAimLift, -15));
    // With a turn rate of 1 radian a second the angle in radians is also the time in seconds. The
    // lift of the aim point keeps it a little under pi.
    const float needed = std::acos(glm::dot(glm::vec3(0, 0, 1), aim));  // radians at 1 a second
    // Stops 0.1 seconds early, which leaves about 0.1 radians to turn. The next 0.2 seconds carry
    // the gun past the moment it arrives.
    tw->RunFor(needed - 0.1f);
    // Rounding can lift the dot product just above 1, where acos gives NaN, hence the clamp.
    EXPECT_GT(std::acos(std::min(1.0f, glm::dot(gun->forward(), aim))), 0.05f) << "not there yet";
    EXPECT_GT(shots.size(), 0u) << "firing does not wait for the aim";
    for (const test::ShotLog::Shot& s : shots)
        EXPECT_LT(glm::normalize(VelocityOf(s)).z, -0.9f) << "the shot itself flies at the post";
    tw->RunFor(0.2f);
    EXPECT_GT(glm::dot(gun->forward(), aim), 0.9999f);
    EXPECT_NEAR(needed, 3.0f, 0.15f) << "about pi";
}

TEST_F(GroundWeaponsTest, AFrameInWhichSeveralShotsAreDueFiresOne) {
    Start(10);  // 0.1 s frames against a shot every 1/15 s
    Tank({0, 0, 10});
    // Twenty frames last 2 seconds, in which 30 shots fall due at 15 a second. One shot a frame
    // gives 20, so the surplus is dropped and not saved up.
    tw->Step(20);
    EXPECT_EQ(shots.size(), 20u);
    std::set<float> frames;
    for (const test::ShotLog::Shot& s : shots)
        frames.insert(s.time);
    // The set merges equal times, so matching sizes mean that no two shots share a frame.
    EXPECT_EQ(frames.size(), shots.size());
}

TEST_F(GroundWeaponsTest, TheAPCLikeTankLeavesThroughItsGun) {
    Start();
    GameObject* tank = Tank({0, 0, 50});
    // The message goes to the gun, far below the root, and yet the whole tank must return to the
    // pool. At 50 units the post is out of range.
    GunOf(tank)->gameObject()->BroadcastMessage("Despawn");
    EXPECT_FALSE(tank->activeInHierarchy());
    EXPECT_EQ((*tw)->pool().AvailableCount(*Prefab::Load("tank")), 1u);
}

TEST_F(GroundWeaponsTest, TheArmouredCarsCreatedRocketsEndAfterTheirLifetime) {
    Start();
    Spawn("car_rockets", {0, 0, 10});
    tw->RunFor(1.0f);
    ASSERT_GT(shots.size(), 5u);
    GameObject* first = shots.front().object;
    EXPECT_EQ(first->pooledFrom(), nullptr) << "made anew, not pooled";
    // The Ref turns false once its object is destroyed, whereas the raw pointer could not be
    // examined after that.
    const Ref<GameObject> watched(first);
    tw->RunFor(3.5f);
    EXPECT_FALSE(watched) << "destroyed 4 seconds after it was fired";
}

TEST_F(GroundWeaponsTest, MortarErrorsAreWholeUnitsFromMinusTheErrorUpToOneLess) {
    Start();
    // The z error is zero, so the possible aim points lie on the x axis and one loop over x can
    // identify them.
    Mortar* mortar = Pickup({40, 0, 0}, 3, 0);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        shots.clear();
        mortar->FireCannonAtPoint();
        ASSERT_EQ(shots.size(), 1u);
        // Undo the throw to find the point it was aimed at.
        const glm::vec3 v = VelocityOf(shots.front());
        bool found = false;
        // Each candidate point is launched at with the same ballistics and compared with the
        // logged velocity. The range is wider than the expected -3 to 2, so an aim point outside
        // the rule would be caught and named.
        for (int ex = -5; ex <= 5; ++ex) {
            const auto expected = Ballistics::LaunchVelocity({40, 0, 0}, {ex, 0, 0}, 45, 9.81f);
            if (expected && glm::distance(*expected, v) < 1e-3f) {
                seen.insert(ex);
                found = true;
            }
        }
        ASSERT_TRUE(found);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

TEST_F(GroundWeaponsTest, AMortarWithoutErrorLandsItsShellOnThePost) {
    Start(60, {0, 3, 0});
    Mortar* mortar = Pickup({35, 0, 20});
    mortar->FireCannonAtPoint();
    ASSERT_EQ(shots.size(), 1u);
    GameObject* shell = shots.front().object;
    const glm::vec3 v = VelocityOf(shots.front());
    // The angle between the velocity and its own horizontal part is the elevation.
    EXPECT_NEAR(Math::Angle(v, glm::vec3(v.x, 0, v.z)), 45.0f, 0.01f);
    // Carried by the physics world until it comes down to the post's height.
    float closest = 1e9f;
    // Being below 3 is not enough to stop, as the shell also starts below that height while
    // climbing. It must be falling too.
    for (int i = 0; i < 600 && !(shell->transform()->position().y < 3.0f &&
                                 shell->GetComponent<Rigidbody>()->velocity().y < 0);
         ++i) {
        tw->Step();
        closest = std::min(closest, glm::distance(shell->transform()->position(), glm::vec3(0, 3, 0)));
    }
    // The shell flies at roughly 20 units a second, about a third of a unit per frame, so the
    // nearest sampled position can miss the true path's closest point by a little.
    EXPECT_LT(closest, 0.6f);
}

TEST_F(GroundWeaponsTest, AMortarWithNoThrowThatReachesThePostHoldsFireAndSaysSoOnce) {
    // At 45 degrees a throw gains less height than the ground it covers, so over 10 units it can't
    // reach a post 100 high at any speed.
    Start(31, {0, 100, 0});
    std::vector<std::string> lines;
    Debug::SetSink([&](Debug::Level, std::string_view line) { lines.emplace_back(line); });
    Mortar* mortar = Pickup({10, 0, 0});
    mortar->FireCannonAtPoint();
    mortar->FireCannonAtPoint();
    // The sink holds a reference to the local vector, so it is removed before that goes out of
    // scope.
    Debug::SetSink(nullptr);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(GroundWeaponsTest, AContinuousMortarFiresAtOnceThenEveryFourSecondsUntilItsUnitLeaves) {
    Start();
    Mortar* mortar = Pickup({40, 0, 0});
    const float start = Time::time;
    mortar->gameObject()->BroadcastMessage("ShootMortarContinuous");
    // No step has run since the message, so the first shell leaves during the broadcast itself.
    ASSERT_EQ(shots.size(), 1u);
    mortar->gameObject()->BroadcastMessage("ActivateCarve");
    EXPECT_FALSE(mortar->navAgent->enabled());
    EXPECT_TRUE(mortar->navObstacle->enabled());
    // Long enough for the shots at 4 and 8 seconds but not for the one at 12.
    tw->RunFor(8.5f);
    ASSERT_EQ(shots.size(), 3u) << "parked, and still firing";
    EXPECT_NEAR(shots[1].time - start, 4.0f, 2.5f / 31);
    EXPECT_NEAR(shots[2].time - start, 8.0f, 2.5f / 31);
    ObjectPool::Despawn(mortar->gameObject());
    // Shots at 12 and 16 seconds would fall into this stretch if the firing outlived the unit.
    tw->RunFor(10.0f);
    EXPECT_EQ(shots.size(), 3u);
}

TEST_F(GroundWeaponsTest, BadGroundWeaponDataIsALoadErrorWithItsPlace) {
    Template("bare", R"({"name": "bare"})");
    Template("bad_armour", R"({"name": "bad", "components": [
        {"type": "APC_Tank_Gun", "bulletPrefab": "prefab:bare"},
        {"type": "Mortar", "Projectile": "prefab:shell", "firingAngle": 90},
        {"type": "Mortar", "firingAngle": 0}]})");
    Start();
    const std::vector<std::string> lines = TemplateErrors("bad_armour");
    const std::string at = "prefabs/bad_armour.json: /components/";
    EXPECT_TRUE(Mentions(lines, at + "0/bulletPrefab: the template \"bare\" has no Rigidbody"));
    EXPECT_TRUE(Mentions(lines, at + "0/bulletSpawnPoint: expected the muzzle point"));
    EXPECT_TRUE(Mentions(lines, at + "1/firingAngle: expected an elevation between 0 and 90 degrees"));
    EXPECT_TRUE(Mentions(lines, at + "2/firingAngle:"));
    EXPECT_TRUE(Mentions(lines, at + "2/Projectile: expected a projectile template"));
    // The gun gives two errors, the first mortar one and the second two. Neither mortar names a
    // navAgent or navObstacle, so the exact count shows that leaving those out is accepted.
    EXPECT_EQ(lines.size(), 5u);
}

}  // namespace
}  // namespace gp
