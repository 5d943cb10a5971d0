/*
 * Runs scripted aircraft built from JSON templates through simulated frames and checks when they
 * shoot, how fast the shots leave and which way the models turn. The fixture writes the templates,
 * and most tests then start a world, spawn a unit, steer it with broadcast messages and advance
 * time with RunFor. Results are read from the shared shot log, which a test clears before it
 * measures another life of the unit. Units go back to the pool in mid-attack so that leftover
 * countdowns would show. The last cases load scene or template files and compare positions or
 * error lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/AirbornLookAtPlayer.h"
#include "enemies/AttackHeli.h"
#include "enemies/JetFighter.h"
#include "enemies/ScoutHeli.h"
#include "enemies/ShooterWorld.h"
#include "platform/core/Math.h"
#include "platform/data/SceneBuild.h"

namespace gp {
namespace {

class AircraftTest : public test::ShooterWorld {
  protected:
    AircraftTest() {
        // The muzzle is a child of the gun, 2 units ahead of it, so it swings along when the gun
        // turns toward the post. References such as "@/Gun/Muzzle" are paths from the template's
        // root and must follow the names of the children.
        Template("heli", R"({"name": "heli", "components": [
            {"type": "AttackHeli", "bulletPrefab": "prefab:shot", "bulletSpawnPoint": "@/Gun/Muzzle", "heliGun": "@/Gun"}],
          "children": [{"name": "Gun", "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 2]}}]}]})");
        // The fire rate is in shots a second, so 0.4 leaves 1 / 0.4 = 2.5 seconds between shots,
        // which the burst test counts on. The rotVector holds Euler angles in degrees and is the
        // attitude the rotation test expects of the model.
        Template("jet", R"({"name": "jet", "components": [
            {"type": "JetFighter", "bulletPrefab": "prefab:shot", "bulletSpawnPoint": "@/Muzzle", "jetObject": "@/Model",
             "fireRate": 0.4, "rotVector": [0, 90, 0]}],
          "children": [{"name": "Muzzle"}, {"name": "Model"}]})");
        // Left and Right differ in the sign of x, so the x of a logged shot tells which launch
        // point it came from. Back lies far along +z, so a model turned toward it has a forward z
        // near 1.
        Template("scout", R"({"name": "scout", "components": [
            {"type": "ScoutHeli", "rocket": "prefab:shot", "rocketSpawnPoint": ["@/Left", "@/Right"],
             "heliObject": "@/Model", "rotBackTransform": "@/Back"}],
          "children": [{"name": "Left", "transform": {"position": [-1, 0, 0]}},
                       {"name": "Right", "transform": {"position": [1, 0, 0]}},
                       {"name": "Model"}, {"name": "Back", "transform": {"position": [0, 0, 100]}}]})");
    }
    // Relies on the log being in firing order. The -1 for an empty log can't pass a timing check
    // by accident: subtracting a start time of zero or more leaves a negative number, nowhere near
    // the expected delay.
    float FirstShot() const { return shots.empty() ? -1.0f : shots.front().time; }
    float LastShot() const { return shots.empty() ? -1.0f : shots.back().time; }
};

TEST_F(AircraftTest, AnAttackHelicopterWaitsFiveSecondsThenFiresForEightWhateverTheFrameRate) {
    for (int fps : {20, 31, 60}) {
        SCOPED_TRACE(fps);
        shots.clear();
        Start(fps);
        GameObject* heli = Spawn("heli", {0, 30, 60});
        const float dt = 1.0f / static_cast<float>(fps);
        // The second round takes its helicopter from the pool after the first was despawned in the
        // middle of a burst. A countdown or burst that outlived the despawn would show up as shots
        // in the three idle seconds.
        for (int life = 0; life < 2; ++life) {
            shots.clear();
            tw->RunFor(3.0f);
            EXPECT_TRUE(shots.empty()) << "idle until it is told to attack";
            const float start = Time::time;
            heli->BroadcastMessage("Attacking");
            // Twenty seconds hold the 5 of waiting and the 8 of firing with 7 to spare, so a burst
            // that failed to stop would stretch the measured span well past 8.
            tw->RunFor(20.0f);
            ASSERT_FALSE(shots.empty());
            // The tolerance is two and a half frames, because a shot can only fall on a frame:
            // 0.125 seconds at 20 frames a second, about 0.04 at 60.
            EXPECT_NEAR(FirstShot() - start, 5.0f, 2.5f * dt);
            EXPECT_NEAR(LastShot() - FirstShot(), 8.0f, 2.5f * dt);
            heli->BroadcastMessage("Attacking");
            // Seven seconds are the 5-second wait plus 2 seconds of fire, so the despawn that
            // follows interrupts a running burst.
            tw->RunFor(7.0f);
            ObjectPool::Despawn(heli);
            heli = Spawn("heli", {0, 30, 60});
        }
    }
}

TEST_F(AircraftTest, ShotsFlyFromTheMuzzleTowardThePostAtTheBulletForce) {
    Start();
    GameObject* heli = Spawn("heli", {0, 30, 60});
    heli->BroadcastMessage("Attacking");
    // Five seconds of waiting leave four of firing, enough shots to sample the random spread.
    tw->RunFor(9.0f);
    ASSERT_FALSE(shots.empty());
    // The post stands at the origin, so the direction to it is the spawn position negated. The
    // muzzle's small offset from that position is absorbed by the tolerance below, as the post is
    // about 67 units away.
    const glm::vec3 toPost = glm::normalize(-glm::vec3(0, 30, 60));
    for (const test::ShotLog::Shot& s : shots) {
        // An offset of 0.02 on all three axes has length 0.02 * sqrt(3), about 0.0346, hence the
        // factor 0.035 on the speed. The dot product of 0.998 allows an angle of about 3.6
        // degrees.
        const glm::vec3 v = VelocityOf(s);
        // Within the spread: 0.02 on each axis of a unit forward.
        EXPECT_NEAR(glm::length(v), 400.0f, 400.0f * 0.035f);
        EXPECT_GT(glm::dot(glm::normalize(v), toPost), 0.998f);
    }
    const glm::vec3 gunForward = heli->transform()->Find("Gun")->forward();
    EXPECT_GT(glm::dot(gunForward, toPost), 0.95f) << "the gun turned toward the post";
}

TEST_F(AircraftTest, AJetFiresAFullBurstForEachAttackEachEndingWithOneExtraShot) {
    // A frame of 1/32 second is an exact binary fraction, so frame times can be summed without
    // rounding, which keeps shots due at 2.5 and 5 seconds on their frames.
    Start(32);
    GameObject* jet = Spawn("jet", {0, 50, 100});
    const float first = Time::time;
    jet->BroadcastMessage("Attacking");
    // Ten seconds outlast the 6-second burst, so the second attack starts after the first has
    // ended and the two counting windows don't share shots.
    tw->RunFor(10.0f);
    const float second = Time::time;
    jet->BroadcastMessage("Attacking");
    tw->RunFor(10.0f);
    // At 0.4 shots a second a 6-second burst fires at 0, 2.5 and 5 seconds, then once more as it ends.
    for (float start : {first, second}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(ShotsBetween(start, start + 10.0f), 4);
        EXPECT_EQ(ShotsBetween(start + 5.5f, start + 6.5f), 1) << "the extra shot as the burst ends";
        EXPECT_EQ(ShotsBetween(start + 6.5f, start + 10.0f), 0);
    }
}

TEST_F(AircraftTest, AJetTurnsItsModelToItsPresetAttitudeOnlyOnceToldToRotate) {
    Start();
    GameObject* jet = Spawn("jet", {0, 50, 100});
    Transform* model = jet->transform()->Find("Model");
    // Without a message the model must keep the identity rotation. Checking this first shows that
    // the later turn comes from "Rotating" and not from spawning.
    tw->RunFor(2.0f);
    EXPECT_LT(Math::Angle(model->rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    jet->BroadcastMessage("Rotating");
    tw->RunFor(4.0f);
    EXPECT_LT(Math::Angle(model->rotation(), Math::Euler(0, 90, 0)), 0.5f);
}

TEST_F(AircraftTest, AScoutHelicopterFiresSalvosOfTwoAfterItsCountdown) {
    Start(60);
    GameObject* scout = Spawn("scout", {0, 20, 50});
    const float start = Time::time;
    scout->BroadcastMessage("Attacking");
    tw->RunFor(4.0f);
    ASSERT_FALSE(shots.empty());
    // The countdown is 2 seconds, with two and a half frames of slack, about 0.04 seconds at 60
    // frames a second.
    EXPECT_NEAR(FirstShot() - start, 2.0f, 2.5f / 60.0f);
    // Must hold before the loop, which reads the entries in pairs: with an odd count the last i +
    // 1 would run past the end of the log.
    ASSERT_EQ(shots.size() % 2, 0u);
    // Each salvo: one rocket from each launch point, in the same frame.
    for (std::size_t i = 0; i < shots.size(); i += 2) {
        EXPECT_EQ(shots[i].time, shots[i + 1].time);
        // Exact comparison works because the scout spawned at x = 0 without rotation and stays
        // there. The order within a salvo follows rocketSpawnPoint, Left before Right.
        EXPECT_EQ(shots[i].at.x, -1.0f);
        EXPECT_EQ(shots[i + 1].at.x, 1.0f);
        EXPECT_NEAR(glm::length(VelocityOf(shots[i])), ScoutHeli::kRocketForce,
                    ScoutHeli::kRocketForce * 0.035f);
    }
    EXPECT_NEAR(static_cast<int>(shots.size()) / 2, 2 * 15, 2) << "15 salvos a second for the last 2 seconds";

    scout->BroadcastMessage("EndAttacking");
    const std::size_t fired = shots.size();
    // Three seconds without a new shot show that firing has stopped, and they give the model time
    // to turn toward Back.
    tw->RunFor(3.0f);
    EXPECT_EQ(shots.size(), fired);
    EXPECT_GT(scout->transform()->Find("Model")->forward().z, 0.95f) << "turned toward its retreat point";
}

TEST_F(AircraftTest, AScoutHelicopterToldToEndItsAttackBeforeItBeganNeverFires) {
    Start();
    GameObject* scout = Spawn("scout", {0, 20, 50});
    // Ending an attack that never started must still turn the model toward its retreat point, yet
    // release no rocket.
    scout->BroadcastMessage("EndAttacking");
    tw->RunFor(5.0f);
    EXPECT_TRUE(shots.empty());
    EXPECT_GT(scout->transform()->Find("Model")->forward().z, 0.95f);

    // Back from the pool mid-attack: the new life waits for "Attacking" and counts down afresh.
    scout->BroadcastMessage("Attacking");
    // An early "EndAttacking" doesn't block a later attack. Three seconds are the 2-second
    // countdown plus one of fire, so the despawn comes in mid-attack.
    tw->RunFor(3.0f);
    ASSERT_FALSE(shots.empty());
    ObjectPool::Despawn(scout);
    shots.clear();
    scout = Spawn("scout", {0, 20, 50});
    // Longer than the 2-second countdown, so an attack carried over from the previous life would
    // have fired by now.
    tw->RunFor(3.0f);
    EXPECT_TRUE(shots.empty());
    const float start = Time::time;
    scout->BroadcastMessage("Attacking");
    tw->RunFor(3.0f);
    EXPECT_NEAR(FirstShot() - start, 2.0f, 2.5f / 31.0f);
}

TEST_F(AircraftTest, ALookAtComponentFacesItsTargetOnlyWhileLooking) {
    Start();
    GameObject* g = tw->Create("Pilot");
    g->transform()->SetPosition({10, 0, 0});
    auto* look = g->AddComponent<AirbornLookAtPlayer>();
    look->player = player->transform();
    tw->Step();
    // An unrotated object faces +z. The player stands along -x from here, so a component that
    // looked before being told would fail this check.
    EXPECT_GT(g->transform()->forward().z, 0.99f);
    g->BroadcastMessage("LookAt");
    tw->Step();
    EXPECT_LT(g->transform()->forward().x, -0.99f);
    g->BroadcastMessage("StopLooking");
    // The player is now straight along +z from the pilot. A component still tracking would swing
    // there, while a stopped one keeps facing -x.
    player->transform()->SetPosition({10, 0, 10});
    tw->Step();
    EXPECT_LT(g->transform()->forward().x, -0.99f);
}

TEST_F(AircraftTest, BadShooterDataIsALoadErrorWithItsPlace) {
    test::WriteFile(root, "prefabs/bad_aircraft.json", R"({"name": "bad", "children": [
        {"name": "A", "components": [{"type": "AttackHeli"}]},
        {"name": "B", "components": [{"type": "JetFighter", "bulletPrefab": "prefab:bare", "bulletSpawnPoint": "@/B"}]},
        {"name": "C", "components": [{"type": "ScoutHeli", "rocket": "prefab:shot", "rocketSpawnPoint": ["@/C"]}]}]})");
    Template("bare", R"({"name": "bare"})");
    Start();
    const std::vector<std::string> lines = TemplateErrors("bad_aircraft");
    const std::string at = "prefabs/bad_aircraft.json: /children/";
    EXPECT_TRUE(Mentions(lines, at + "0/components/0/bulletPrefab: expected a projectile template"));
    EXPECT_TRUE(Mentions(lines, at + "0/components/0/bulletSpawnPoint: expected the muzzle point"));
    EXPECT_TRUE(Mentions(lines, at + "1/components/0/bulletPrefab: the template \"bare\" has no Rigidbody"));
    EXPECT_TRUE(
        Mentions(lines, at + "2/components/0/rocketSpawnPoint: expected the two launch points, found 1"));
    // A gives two errors, B and C one each. The exact total also shows that C's valid rocket
    // template draws no complaint.
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(AircraftTest, AStandAloneHelicopterFliesItsPathTemplateHoversAndAttacksAtItsWaypoint) {
    Template("solo_heli", R"({"name": "solo_heli", "components": [{"type": "SplinePathMover", "speed": 20},
            {"type": "AttackHeli", "bulletPrefab": "prefab:shot", "bulletSpawnPoint": "@/"}]})");
    test::WriteFile(root, "paths/Hover.json",
                    R"({"name": "Hover", "components": [{"type": "WaypointPath"}], "children": [
        {"name": "W0"}, {"name": "W1", "transform": {"position": [0, 0, -20]}},
        {"name": "W2", "transform": {"position": [0, 0, -40]}}, {"name": "W3", "transform": {"position": [0, 0, -200]}}]})");
    test::WriteFile(root, "scenes/solo.json", R"({"objects": [{"name": "GunPost", "tag": "Player"},
        {"name": "Run", "components": [{"type": "HeliEnimie", "pathName": "Hover", "startPos": [0, 30, 100],
                                        "heliPrefab": "prefab:solo_heli", "waypointNumberAttack": 1}]}]})");
    // This world takes its post from the scene, as the object tagged "Player", so it is built
    // directly here once the path, template and scene files are written.
    tw = std::make_unique<test::TestWorld>(root);
    ASSERT_TRUE((*tw)->LoadSceneNow("solo"));
    // One step lets the HeliEnimie component bring its helicopter into the world before the search
    // below.
    tw->Step();
    GameObject* heli = nullptr;
    for (GameObject* g : (*tw)->objects())
        if (g && g->GetComponent<AttackHeli>()) heli = g;
    ASSERT_TRUE(heli);
    // 20 units at 20 a second to its attack waypoint, a hover of 10 seconds, fire 5 seconds in.
    tw->RunFor(3.0f);
    // The start z of 100 plus the waypoint's -20 gives 80, reached after about 1 second. The
    // 5-second wait then ends near second 6, so the log is still empty at 3 and filled by 8, while
    // the hover lasts until about 11.
    EXPECT_NEAR(heli->transform()->position().z, 80.0f, 0.5f) << "hovering at its waypoint";
    EXPECT_TRUE(shots.empty());
    tw->RunFor(5.0f);
    EXPECT_FALSE(shots.empty());
    EXPECT_NEAR(heli->transform()->position().z, 80.0f, 0.5f);
}

TEST_F(AircraftTest, AStandAloneHelicopterWhosePathTemplateIsMissingIsALoadError) {
    Template("solo_heli", R"({"name": "solo_heli", "components": [{"type": "SplinePathMover"}]})");
    // The two components fail differently: a well-formed name without a file is reported with the
    // path that was looked for, while a name with a directory step is refused as a name. The
    // second also lacks its heliPrefab, and both of its errors must be reported.
    test::WriteFile(root, "scenes/solo.json", R"({"objects": [{"name": "Run", "components": [
        {"type": "HeliEnimie", "pathName": "Nowhere", "heliPrefab": "prefab:solo_heli"},
        {"type": "HeliEnimie", "pathName": "../secrets"}]}]})");
    const std::vector<std::string> lines = test::SceneErrorLines(root, "solo");
    EXPECT_TRUE(Mentions(
        lines,
        "scenes/solo.json: /objects/0/components/0/pathName: no template \"Nowhere\" (paths/Nowhere.json)"))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(Mentions(
        lines, "scenes/solo.json: /objects/0/components/1/pathName: \"../secrets\" is not a template name"));
    EXPECT_TRUE(Mentions(
        lines, "scenes/solo.json: /objects/0/components/1/heliPrefab: expected the helicopter's template"));
}

}  // namespace
}  // namespace gp
