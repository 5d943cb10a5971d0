/*
 * Exercises the small scripts around a weapon: casings that clink and leave play, the recoil
 * spring, a sign that faces the camera and an animator state that plays a clip. The casing, sign
 * and animator tests let the world's clock run, while the recoil tests call Fire and FixedUpdate
 * by hand, so the spring moves only when told to. The casing tests also pin down the pool's part:
 * a pooled casing goes back for reuse, and one made outside the pool is destroyed.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"
#include "weapons/CasingScript.h"
#include "weapons/LookAtCamera.h"
#include "weapons/New_Weapon_Recoil_Script.h"

namespace gp {
namespace {

class WeaponDressingTest : public ::testing::Test {
  protected:
    WeaponDressingTest() { RegisterGameTypes(); }
    test::TestWorld tw;

    // Kicks and decay rates are left for each test to set. Position and rotation go to two
    // separate objects, so either output can be read without the other.
    New_Weapon_Recoil_Script* Recoil() {
        GameObject* g = tw.Create("Gun");
        auto* r = g->AddComponent<New_Weapon_Recoil_Script>();
        r->RecoilPositionTranform = tw.Create("Kick")->transform();
        r->RecoilRotationTranform = tw.Create("Turn")->transform();
        r->PositionDampTime = 10;
        r->RotationDampTime = 10;
        return r;
    }
};

TEST_F(WeaponDressingTest, ACasingClinksOnceJustAfterItIsThrownAndLeavesAfterItsTime) {
    Prefab* casing = Prefab::Load("weapons/casing");
    // With exactly one casing made in advance, the available count of 1 at the end means that this
    // casing came back.
    tw->pool().Prewarm(*casing, 1);
    GameObject* c = ObjectPool::Spawn(casing, {0, 5, 0}, glm::quat(1, 0, 0, 0));
    auto* script = c->GetComponent<CasingScript>();
    EXPECT_FALSE(script->audioSource->isPlaying());
    const glm::quat thrown = c->transform()->rotation();
    tw.Step();
    EXPECT_TRUE(script->audioSource->isPlaying());
    EXPECT_NE(std::find(script->casingSounds.begin(), script->casingSounds.end(), script->audioSource->clip),
              script->casingSounds.end());
    tw.Step();
    EXPECT_GT(Math::Angle(c->transform()->rotation(), thrown), 10.0f);  // it spins
    // The margin of 0.1 leaves room for the two steps already taken; the 0.2 that follows then
    // crosses the removal time.
    tw.RunFor(script->despawnTime - 0.1f);
    EXPECT_TRUE(c->activeSelf());
    tw.RunFor(0.2f);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(tw->pool().AvailableCount(*casing), 1u);
}

TEST_F(WeaponDressingTest, AnEarlierLifesRemovalNeverEndsALaterLife) {
    Prefab* casing = Prefab::Load("weapons/casing");
    GameObject* c = ObjectPool::Spawn(casing, {0, 5, 0}, glm::quat(1, 0, 0, 0));
    const float lifetime = c->GetComponent<CasingScript>()->despawnTime;
    // Left running, the first life's timer would end a quarter of a lifetime into the second. Half
    // a lifetime passes that point and the casing must still be there; another 0.6 makes 1.1
    // lifetimes, past its own end.
    tw.RunFor(lifetime * 0.75f);
    ObjectPool::Despawn(c);
    GameObject* again = ObjectPool::Spawn(casing, {0, 5, 0}, glm::quat(1, 0, 0, 0));
    // The pool must hand back the same object, or the old timer would have nothing to hit and the
    // test would prove nothing.
    ASSERT_EQ(again, c);
    tw.RunFor(lifetime * 0.5f);  // past the first life's end
    EXPECT_TRUE(again->activeSelf());
    tw.RunFor(lifetime * 0.6f);
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(WeaponDressingTest, ACasingMadeAnewLeavesPlayTooAfterItsTime) {
    Prefab* casing = Prefab::Load("weapons/casing");
    GameObject* c = ObjectPool::Instantiate(casing, {0, 5, 0}, glm::quat(1, 0, 0, 0));
    // Reads as false once the object is destroyed, which the raw pointer could not tell.
    Ref<GameObject> made(c);
    EXPECT_EQ(c->pooledFrom(), nullptr);
    tw.RunFor(c->GetComponent<CasingScript>()->despawnTime + 0.1f);
    EXPECT_FALSE(made);  // destroyed: the pool does not keep what it did not make
}

TEST_F(WeaponDressingTest, TheRecoilSpringKicksWithTheSetOfTheAimAndDecaysInTheFixedStep) {
    New_Weapon_Recoil_Script* r = Recoil();
    r->RecoilRotation = {5, 3, 3};
    r->RecoilKickBack = {0.1f, 0.1f, -0.3f};
    r->RecoilRotation_Aim = {2, 0, 0};
    r->RecoilKickBack_Aim = {0, 0, -0.1f};
    // Aiming selects the _Aim pair, so the first kick is exactly (2, 0, 0) and (0, 0, -0.1).
    r->aim = true;
    r->Fire();
    EXPECT_EQ(r->CurrentRecoil1, glm::vec3(2, 0, 0));  // a zero in a kick adds nothing there
    EXPECT_EQ(r->CurrentRecoil3, glm::vec3(0, 0, -0.1f));
    r->aim = false;
    r->Fire();
    // Kicks add up until the spring decays: 2 + 5 gives 7 here, and -0.1 - 0.3 gives the -0.4
    // below. The sideways part is only known to stay within the 3 that was set.
    EXPECT_FLOAT_EQ(r->CurrentRecoil1.x, 7.0f);
    EXPECT_LE(std::abs(r->CurrentRecoil1.y), 3.0f);
    EXPECT_FLOAT_EQ(r->CurrentRecoil3.z, -0.4f);

    r->Recoil1 = 10;  // 10 × 0.02: a fifth of the way home each step
    // A rate of zero means no decay, so the kick-back must still read -0.4 after the step while
    // the rotation shrinks to 0.8 of its value.
    r->Recoil3 = 0;
    const glm::vec3 before = r->CurrentRecoil1;
    r->FixedUpdate();
    EXPECT_NEAR(glm::length(r->CurrentRecoil1 - before * 0.8f), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(r->CurrentRecoil3.z, -0.4f);
    EXPECT_LT(r->RecoilPositionTranform->localPosition().z, 0.0f);
    EXPECT_GT(Math::Angle(r->RecoilRotationTranform->localRotation(), glm::quat(1, 0, 0, 0)), 0.1f);
}

TEST_F(WeaponDressingTest, RecoilSnapsBackInOneStepWhenItsRateTimesTheStepReachesOne) {
    // With a step of 0.02 these rates give shares of 1 and 4. Both must land on exactly zero: a
    // share of 4 applied as it stands would throw x from 4 to -12.
    for (float rate : {50.0f, 200.0f}) {
        New_Weapon_Recoil_Script* r = Recoil();
        r->RecoilRotation = {4, 2, 2};
        r->Recoil1 = rate;
        r->Fire();
        r->FixedUpdate();
        EXPECT_EQ(r->CurrentRecoil1, glm::vec3(0.0f)) << rate;
    }
}

TEST_F(WeaponDressingTest, LookAtCameraMirrorsItsScaleAndFacesTheMainCamera) {
    GameObject* camera = tw.Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform()->SetPosition({10, 0, 0});
    GameObject* sign = tw.Create("Sign");
    sign->transform()->SetLocalScale({3, 2, 0.5f});
    sign->AddComponent<LookAtCamera>();
    tw.Step();
    // The starting scale of (3, 2, 0.5) is replaced and not just negated, so its size is lost
    // along with its sign.
    EXPECT_EQ(sign->transform()->localScale(), glm::vec3(-1, 1, 1));
    EXPECT_NEAR(glm::dot(sign->transform()->forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(WeaponDressingTest, AStateWithPlaySoundScriptPlaysItsClipOnTheAnimatedObjectEachEntry) {
    GameObject* g = tw.Create("Gun");
    // Kept inactive while it is put together, so it first becomes active with its controller and
    // audio source in place.
    g->SetActive(false);
    tw.Create("Model")->transform()->SetParent(g->transform(), false);
    auto* animator = g->AddComponent<Animator>();
    animator->controller = tw->assets().Get<AnimatorController>("automatic_gun");
    auto* source = g->AddComponent<AudioSource>();
    g->SetActive(true);
    AudioClip* click = tw->assets().Get<AudioClip>("synth/click");
    tw.Step();
    EXPECT_FALSE(source->isPlaying());
    // The second round shows that the clip plays on each entry and not just the first. Stopping
    // the source and leaving the state for 0.3 seconds makes the next entry a new one.
    for (int burst = 0; burst < 2; ++burst) {
        animator->SetBool("Firing", true);
        tw.Step();
        EXPECT_TRUE(source->isPlaying()) << burst;
        EXPECT_EQ(source->clip, click);
        source->Stop();
        animator->SetBool("Firing", false);
        tw.RunFor(0.3f);
    }
}

}  // namespace
}  // namespace gp
