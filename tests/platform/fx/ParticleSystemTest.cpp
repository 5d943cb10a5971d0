/*
 * Drives a particle system in a stepped test world and checks emission, lifetime, motion, pausing,
 * activation and messages, then the load errors for bad settings. The fixture registers the effect
 * types before each test and makes an emitter whose ten second lifetime keeps particles from
 * expiring unless a test shortens it. Tests set the component's fields, call Play or Emit, advance
 * time with Step or RunFor and read the particles back. The data test instead writes a scene file
 * for each bad value and builds it in a fresh world.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/SceneBuild.h"
#include "platform/fx/FxTypes.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterFxTypes(); }

    ParticleSystem* Make(const glm::vec3& position = glm::vec3(0)) {
        GameObject* g = tw.Create("Effect");
        g->transform()->SetPosition(position);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->lifetime = 10.0f;
        return ps;
    }

    test::TestWorld tw;
};

TEST_F(ParticleSystemTest, EmitPlayAndLifetime) {
    ParticleSystem* ps = Make();
    ps->lifetime = 0.5f;
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_FALSE(ps->isPlaying());
    // 0.45 s stays short of the 0.5 s lifetime and the next 0.1 s goes past it, so neither check
    // hangs on the exact frame of death.
    tw.RunFor(0.45f);
    EXPECT_EQ(ps->particleCount(), 7);
    tw.RunFor(0.1f);
    EXPECT_EQ(ps->particleCount(), 0) << "particles die at the end of their lifetime";

    // A steady rate while playing, plus the burst at once.
    ps->lifetime = 10.0f;
    ps->rate = 20.0f;
    ps->burst = 5;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5);
    // The burst of 5 and one second at 20 per second make 25; one either way allows for where
    // emission falls between frames.
    tw.RunFor(1.0f);
    EXPECT_NEAR(ps->particleCount(), 25, 1);
    ps->Stop();
    tw.RunFor(1.0f);
    EXPECT_NEAR(ps->particleCount(), 25, 1) << "stopping ends emission, not the live particles";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotEmitsForItsDurationAndRespectsTheCap) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rate = 100.0f;
    ps->Play();
    // 0.5 s at 100 per second makes about 50. The other 1.5 s must add none, and at a 10 s
    // lifetime none has died yet.
    tw.RunFor(2.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 50, 2);

    // About 50 are still alive, so only some 10 of the 100 asked for fit under the cap.
    ps->maxParticles = 60;
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 60);
}

TEST_F(ParticleSystemTest, MotionGravityAndChangeOverLife) {
    ParticleSystem* ps = Make(glm::vec3(1, 2, 3));
    ps->transform()->SetRotation(Math::Euler(0, 90, 0));  // forward is +X
    ps->spread = 0.0f;
    ps->speed = 4.0f;
    ps->lifetime = 2.0f;
    ps->startSize = 1.0f;
    ps->endSize = 3.0f;
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(0, 0, 1, 0);
    ps->gravity = 0.5f;
    ps->Emit(1);
    // No step has run since Emit, so this is the particle exactly as it was spawned.
    const Particle& fresh = ps->particles().front();
    EXPECT_NEAR(fresh.velocity.x, 4.0f, 1e-4f);
    EXPECT_NEAR(fresh.velocity.z, 0.0f, 1e-4f);
    EXPECT_EQ(fresh.position, glm::vec3(1, 2, 3));

    tw.RunFor(1.0f);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.age, 1.0f, 0.02f);
    // Expected values use the particle's own age, as the time run may be a frame off one second.
    // At age 1 the fall speed is 4.905, x is 5, size is 2, and red and alpha are 0.5.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f * p.age, 0.01f);
    EXPECT_NEAR(p.position.x, 1.0f + 4.0f * p.age, 0.01f);
    // Free fall at 4.905 for one second drops about 2.45, from 2 to about -0.45.
    EXPECT_LT(p.position.y, 2.0f - 2.0f);
    EXPECT_NEAR(p.size, 1.0f + 2.0f * p.age / 2.0f, 0.01f);
    EXPECT_NEAR(p.color.r, 1.0f - p.age / 2.0f, 0.01f);
    EXPECT_NEAR(p.color.a, 1.0f - p.age / 2.0f, 0.01f);
}

TEST_F(ParticleSystemTest, ConeAndPauseAndActivation) {
    ParticleSystem* ps = Make();
    ps->spread = 30.0f;
    ps->speed = 1.0f;
    ps->Emit(200);
    for (const Particle& p : ps->particles())
        EXPECT_LE(Math::Angle(p.velocity, glm::vec3(0, 0, 1)), 30.0f + 1e-3f);

    Time::timeScale = 0.0f;
    const glm::vec3 before = ps->particles().front().position;
    tw.Step(10);
    EXPECT_EQ(ps->particles().front().position, before) << "a paused game freezes particles";
    Time::timeScale = 1.0f;

    // A pooled effect replays each time its object comes back.
    ps->playOnAwake = true;
    ps->burst = 3;
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    // An inactive object's system must leave the simulation's list, not merely lose its particles.
    EXPECT_EQ(tw->GetSystem<ParticleSimulation>()->systems().size(), 0u);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, MessagesDriveIt) {
    ParticleSystem* ps = Make();
    ps->gameObject()->BroadcastMessage("Emit", 4);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->gameObject()->BroadcastMessage("Play");
    EXPECT_TRUE(ps->isPlaying());
    ps->gameObject()->BroadcastMessage("Stop");
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemData, BadSettingsAreLoadErrorsNamingThePlace) {
    RegisterFxTypes();
    const std::string root = test::MakeTempDir("fx-data").string();
    test::WriteFile(root, "project.json", "{}");
    struct Case {
        const char* fields;
        const char* pointer;
    } cases[] = {
        {R"("rate": -1)", "/objects/0/components/0/rate"},
        {R"("lifetime": 0)", "/objects/0/components/0/lifetime"},
        {R"("speed": -2)", "/objects/0/components/0/speed"},
        {R"("startSize": -0.1)", "/objects/0/components/0/startSize"},
        {R"("burst": -3)", "/objects/0/components/0/burst"},
        {R"("maxParticles": 0)", "/objects/0/components/0/maxParticles"},
        {R"("spread": 200)", "/objects/0/components/0/spread"},
        {R"("blend": "glow")", "/objects/0/components/0/blend"},
    };
    for (const Case& c : cases) {
        test::WriteFile(
            root, "scenes/s.json",
            std::string(R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleSystem", )") +
                c.fields + "}]}]}");
        test::TestWorld tw{std::filesystem::path(root)};
        SceneBuild build(tw.world(), "s");
        // The JSON is well formed, so reading succeeds; the bad value is only found by Build.
        ASSERT_TRUE(build.Read());
        EXPECT_FALSE(build.Build()) << c.fields;
        ASSERT_EQ(build.errors().size(), 1u) << c.fields << "\n" << build.errors().ToString();
        const LoadError& e = build.errors().all().front();
        EXPECT_EQ(e.pointer, c.pointer);
        EXPECT_NE(e.file.find("s.json"), std::string::npos) << e.file;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace gp
