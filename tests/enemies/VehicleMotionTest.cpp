/*
 * These tests drive the vehicle components in a test world and measure what they do to transforms,
 * speeds, sounds and health after a known number of frames. A test builds its objects, wires the
 * public fields by hand, lets the world run with Step or RunFor, and then compares the result with
 * an angle or number worked out from the frame time. The fixture supplies the shared pieces: a
 * ground slab, agents already on their way over a navigation mesh, and an engine sound bound to
 * such an agent. Fields are set before the next frame runs, and the frame rate matters, because
 * several expected values are amounts per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/AccessRender.h"
#include "enemies/EnemieMecGround.h"
#include "enemies/GenerateNavMesh.h"
#include "enemies/HeliRotor.h"
#include "enemies/OrientArmor.h"
#include "enemies/PlayParticles.h"
#include "enemies/RotateToTarget.h"
#include "enemies/UnitOrientation.h"
#include "enemies/UnitSoundController.h"
#include "enemies/WheelBehavior.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class VehicleMotionTest : public ::testing::Test {
  protected:
    // Runs for each test, since gtest builds a new fixture every time, so a test that switches to
    // 32 frames a second does not affect the next one. The wheel test divides by this same 31, so
    // the two must change together.
    VehicleMotionTest() { Application::targetFrameRate = 31; }
    // A ground slab on the Ground layer, its top at y = 0, tilted `degrees` about z.
    GameObject* Ground(float degrees = 0.0f) {
        // The slab is 1 thick, so its centre goes half a unit down along its own tilted up axis.
        // That keeps the top face passing through the origin at any angle, which lets tests place
        // objects by their height above it.
        GameObject* g = tw.Create("Ground");
        g->SetLayer(18);
        g->transform()->SetRotation(Math::Euler(0, 0, degrees));
        g->transform()->SetPosition(g->transform()->rotation() * glm::vec3(0, -0.5f, 0));
        g->AddComponent<BoxCollider>()->size = {200, 1, 200};
        return g;
    }
    // Agents driving straight along +z at each of `speeds`, side by side over a built mesh.
    std::vector<NavMeshAgent*> Driving(std::vector<float> speeds) {
        // The units start at z = -80 and are sent 170 further, to z = 90, which stays on a slab
        // reaching from -100 to 100. Even at 14 units a second that takes about 12 seconds, longer
        // than any test here runs, so no agent slows down for its arrival during a measurement.
        // The acceleration of 100 brings it to 14 in about 0.14 seconds.
        Ground()->AddComponent<NavMeshSurface>()->layers = {"Ground"};
        std::vector<NavMeshAgent*> agents;
        for (std::size_t i = 0; i < speeds.size(); ++i) {
            GameObject* unit = tw.Create("Unit");
            unit->transform()->SetPosition({20.0f * static_cast<float>(i), 0, -80});
            auto* agent = unit->AddComponent<NavMeshAgent>();
            agent->speed = speeds[i];
            agent->acceleration = 100;
            agents.push_back(agent);
        }
        // One frame passes before destinations are set, and SetDestination must then succeed. An
        // agent with speed 0 gets no destination and serves as the standing case.
        tw.Step();
        for (NavMeshAgent* agent : agents) {
            if (agent->speed > 0) {
                EXPECT_TRUE(agent->SetDestination(agent->transform()->position() + glm::vec3(0, 0, 170)));
            }
        }
        return agents;
    }
    // The vector is spelled out on purpose: Driving({speed}) would prefer the float overload and
    // call itself without end.
    NavMeshAgent* Driving(float speed) { return Driving(std::vector<float>{speed}).front(); }
    // Puts the sound controller and its audio source on the agent's own object and links them
    // before another frame runs.
    static UnitSoundController* EngineOn(NavMeshAgent* agent) {
        auto* sound = agent->gameObject()->AddComponent<UnitSoundController>();
        sound->agent = agent;
        sound->audioSource = agent->gameObject()->AddComponent<AudioSource>();
        return sound;
    }
    test::TestWorld tw;
};

// Both objects hover over x = 0, where the slope's surface is at y = 0, so their heights of 1 and
// 4 are their distances straight down to it. Neither has anything else that would move it.
TEST_F(VehicleMotionTest, AVehicleEasesOntoTheSlopeBelowItAndKeepsItsRotationOverADrop) {
    Ground(20);
    GameObject* onSlope = tw.Create("OnSlope");
    onSlope->transform()->SetPosition({0, 1, 0});
    onSlope->AddComponent<UnitOrientation>()->terainMask = {"Ground"};
    GameObject* aboveDrop = tw.Create("AboveDrop");
    aboveDrop->transform()->SetPosition({0, 4, 0});  // the slope is more than 3 units below
    aboveDrop->AddComponent<UnitOrientation>()->terainMask = {"Ground"};
    tw.Step();
    const glm::vec3 normal = Math::Euler(0, 0, 20) * glm::vec3(0, 1, 0);
    // An upright object starts 20 degrees from this normal, so a value below 19 means that the
    // first frame has already taken off more than a degree.
    EXPECT_LT(Math::Angle(onSlope->transform()->up(), normal), 19.0f) << "moving, not there at once";
    tw.RunFor(1.0f);
    EXPECT_LT(Math::Angle(onSlope->transform()->up(), normal), 0.5f);
    EXPECT_LT(Math::Angle(aboveDrop->transform()->rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

// The first half runs with no ground in the world, so the component has no surface normal to work
// with and must leave the 30 degree heading alone. The slab is added afterwards to the same
// running world, and the tilt has two seconds to settle.
TEST_F(VehicleMotionTest, ArmourTiltsToTheGroundKeepingItsHeadingAndKeepsItsUpUntilItFindsGround) {
    GameObject* tank = tw.Create("Tank");
    tank->transform()->SetRotation(Math::Euler(0, 30, 0));
    auto* orient = tank->AddComponent<OrientArmor>();
    orient->thisTransform = tank->transform();
    tw.RunFor(0.5f);
    EXPECT_LT(Math::Angle(tank->transform()->rotation(), Math::Euler(0, 30, 0)), 0.01f) << "no ground yet";
    EXPECT_FALSE(std::isnan(tank->transform()->rotation().w));

    Ground(15);
    tw.RunFor(2.0f);
    const glm::vec3 normal = Math::Euler(0, 0, 15) * glm::vec3(0, 1, 0);
    EXPECT_LT(Math::Angle(tank->transform()->up(), normal), 0.5f);
    const glm::vec3 f = tank->transform()->forward();
    // A heading of 30 degrees points along (sin 30, 0, cos 30), which is (0.5, 0, 0.866). The
    // height is dropped because the tilt gives forward a y part. Tilting also bends the flattened
    // heading a little: turning it 15 degrees about z shortens x from 0.5 to 0.483, about 0.9
    // degrees off, so the tolerance is 3 degrees.
    EXPECT_NEAR(Math::Angle(glm::vec3(f.x, 0, f.z), glm::vec3(0.5f, 0, std::sqrt(3.0f) / 2)), 0.0f, 3.0f)
        << "still heading 30 degrees";
}

TEST_F(VehicleMotionTest, EngineSoundSettlesByTheAgentsSpeed) {
    struct Case {
        float speed, pitch, volume;
    };
    // The load is speed * 0.5 / 7, so 7 units a second gives 0.5 and standing still gives 0. With
    // a change of at most 0.02 a frame, reaching 0.5 takes at least 25 frames, and three seconds
    // leave room for about 93.
    const std::vector<Case> cases = {{0, 1.0f, 0.1f}, {7, 1.5f, 0.2f}};
    const std::vector<NavMeshAgent*> agents = Driving({cases[0].speed, cases[1].speed});
    std::vector<UnitSoundController*> engines;
    for (NavMeshAgent* agent : agents)
        engines.push_back(EngineOn(agent));
    tw.RunFor(3.0f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].speed);
        EXPECT_NEAR(glm::length(agents[i]->velocity()), cases[i].speed, 0.05f);
        EXPECT_NEAR(engines[i]->currentRate, cases[i].speed * 0.5f / 7.0f, 0.01f);
        EXPECT_NEAR(engines[i]->audioSource->pitch, cases[i].pitch, 0.01f);
        EXPECT_NEAR(engines[i]->audioSource->volume, cases[i].volume, 0.002f);
    }
}

// Full load is 1.0, at least 50 frames away at 0.02 a frame, so the 30 frames checked one by one
// fall within the climb. The extra 1e-6 absorbs float rounding, and the two seconds that follow
// let the load reach its end.
TEST_F(VehicleMotionTest, EngineLoadChangesByAtMostTwoHundredthsAFrame) {
    UnitSoundController* sound = EngineOn(Driving(14));
    float last = sound->currentRate;
    for (int i = 0; i < 30; ++i) {
        tw.Step();
        EXPECT_LE(sound->currentRate - last, 0.02f + 1e-6f);
        last = sound->currentRate;
    }
    tw.RunFor(2.0f);
    EXPECT_NEAR(sound->audioSource->pitch, 2.0f, 0.01f) << "full load at 14 units a second";
}

TEST_F(VehicleMotionTest, WheelsTurn600DegreesASecondPerUnitOfSpeedAndStandStillWhenStopped) {
    // The slow speed keeps the turn per frame small: 600 * 0.25 / 31 is about 4.8 degrees. At 14
    // units a second it would be about 271, which an angle between two rotations would report as
    // 89.
    NavMeshAgent* agent = Driving(0.25f);
    GameObject* wheel = tw.Create("Wheel");
    auto* wheels = agent->gameObject()->AddComponent<WheelBehavior>();
    wheels->navAgent = agent;
    wheels->WheelModel = {wheel->transform()};
    wheels->WheelPosition = {wheel->transform()};
    tw.RunFor(1.0f);
    const float speed = glm::length(agent->velocity());
    ASSERT_NEAR(speed, 0.25f, 0.01f);
    const glm::quat before = wheel->transform()->localRotation();
    tw.Step();
    EXPECT_NEAR(Math::Angle(before, wheel->transform()->localRotation()), 600.0f * speed / 31.0f, 0.2f);
    // Turning about its own x-axis leaves the wheel's right vector where it was, so a turn about
    // another axis would show here.
    EXPECT_GT(glm::dot(wheel->transform()->right(), glm::vec3(1, 0, 0)), 0.9999f) << "about its own x-axis";

    agent->SetEnabled(false);  // parked: no speed
    const glm::quat parked = wheel->transform()->localRotation();
    tw.RunFor(1.0f);
    // Exact equality is intended: a stopped wheel must not creep even by a rounding error.
    EXPECT_EQ(wheel->transform()->localRotation(), parked);
}

TEST_F(VehicleMotionTest, RotorsTurnOnceASecondAboutTheirAxis) {
    GameObject* main = tw.Create("MainRotor");
    main->AddComponent<HeliRotor>()->isRotor = true;
    GameObject* tail = tw.Create("TailRotor");
    tail->AddComponent<HeliRotor>()->isRotor = false;
    // At 32 frames a second, 8 frames are exactly 0.25 seconds, a quarter turn of 90 degrees. At
    // the fixture's 31 they would give about 92.9 degrees and miss the 0.1 tolerance.
    Application::targetFrameRate = 32;
    tw.Step(8);  // a quarter of a second
    EXPECT_LT(Math::Angle(main->transform()->rotation(), Math::Euler(0, 90, 0)), 0.1f);
    EXPECT_LT(Math::Angle(tail->transform()->rotation(), Math::Euler(90, 0, 0)), 0.1f);
}

// The reference is 90 degrees away and the speed is 45 a second, so one second of turning ends
// halfway, and the part cannot have stopped merely because it arrived. The seconds before
// StartRotating and after EndRotating must add nothing.
TEST_F(VehicleMotionTest, APartTurnsTowardItsReferenceAtItsSpeedOnlyWhileRotating) {
    GameObject* reference = tw.Create("Reference");
    reference->transform()->SetRotation(Math::Euler(0, 90, 0));
    GameObject* part = tw.Create("Part");
    auto* rotate = part->AddComponent<RotateToTarget>();
    rotate->target = reference->transform();
    rotate->speed = 45;
    Application::targetFrameRate = 32;
    tw.RunFor(1.0f);
    EXPECT_LT(Math::Angle(part->transform()->rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    part->BroadcastMessage("StartRotating");
    tw.RunFor(1.0f);
    EXPECT_NEAR(Math::Angle(part->transform()->rotation(), glm::quat(1, 0, 0, 0)), 45.0f, 0.1f);
    part->BroadcastMessage("EndRotating");
    tw.RunFor(1.0f);
    EXPECT_NEAR(Math::Angle(part->transform()->rotation(), glm::quat(1, 0, 0, 0)), 45.0f, 0.1f);
}

// After 5 damage 5 health is left, so the machine began with 10. The next 25 would take it to -20,
// and the value must stop at 0.
TEST_F(VehicleMotionTest, AGroundMachinesHealthStopsAtZero) {
    GameObject* g = tw.Create("Machine");
    auto* health = g->AddComponent<EnemieMecGround>();
    tw.Step();
    EXPECT_TRUE(health->IsAlive());
    health->Damage(5);
    EXPECT_EQ(health->currentHealth, 5.0f);
    EXPECT_TRUE(health->IsAlive());
    health->Damage(25);
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_FALSE(health->IsAlive());
}

// A single frame is allowed, so the mesh must exist and both effects must be playing by the end of
// the first one.
TEST_F(VehicleMotionTest, SceneHelpersBuildTheMeshAndStartTheEffectsAtStart) {
    GameObject* ground = Ground();
    auto* surface = ground->AddComponent<NavMeshSurface>();
    surface->layers = {"Ground"};
    GameObject* helpers = tw.Create("Helpers");
    helpers->AddComponent<GenerateNavMesh>()->surface = surface;
    auto* fire = tw.Create("Fire")->AddComponent<ParticleSystem>();
    auto* smoke = tw.Create("Smoke")->AddComponent<ParticleSystem>();
    helpers->AddComponent<PlayParticles>()->particles = {fire, smoke};
    tw.Step();
    EXPECT_TRUE(tw->GetOrAddSystem<NavSystem>().hasMesh());
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_TRUE(smoke->isPlaying());
}

TEST_F(VehicleMotionTest, AccessRenderSwitchesOffTheRenderersFirstOptionalPassForTheRestOfTheRun) {
    // An ASSERT, because front() on an empty list is undefined and the test must stop before it.
    ASSERT_FALSE(tw->project().rendererFeatures.empty()) << "the game's project lists its passes";
    const std::string first = tw->project().rendererFeatures.front().name;
    // Confirms that the pass starts out active, so that the later false can be put down to the
    // component.
    EXPECT_TRUE(tw->project().RendererFeatureActive(first));
    tw.Create("Render")->AddComponent<AccessRender>();
    tw.Step();
    EXPECT_FALSE(tw->project().RendererFeatureActive(first));
}

}  // namespace
}  // namespace gp
