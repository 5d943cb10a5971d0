/*
 * Loads the battle scene and works its gun post through the on-screen buttons, the mouse and the
 * keys, then checks that cameras, bullets and casings behave as the scene wires them. Input goes
 * through the scripted InputSystem or the buttons themselves, the world is stepped so the gun can
 * react, and the gun's public state is read back. Unlike tests that build a gun in code, a wrong
 * reference in the scene itself shows here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OrientationControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"
#include "weapons/AutomaticGunScriptZarn.h"

namespace gp {
namespace {

// The shipped battle scene's gun post, driven as a player would.
class GunPostSceneTest : public ::testing::Test {
  protected:
    GunPostSceneTest() {
        RegisterGameTypes();
        EXPECT_TRUE(tw->LoadSceneNow("dune_fort"));
        // One step lets the scene's objects start before the tests look for the gun and the
        // controls.
        tw.Step();
        gun = FindObjectOfType<AutomaticGunScriptZarn>();
        controls = FindObjectOfType<OrientationControls>();
    }
    Button* ButtonNamed(const char* name) {
        // The lookup is dereferenced without a check, so the name must be that of an object under
        // GunControls that has a Button.
        return GameObject::Find(std::string("GunControls/") + name)->GetComponent<Button>();
    }
    InputScript& Input() { return tw->GetOrAddSystem<InputSystem>().Script(); }

    test::TestWorld tw;
    AutomaticGunScriptZarn* gun = nullptr;
    OrientationControls* controls = nullptr;
};

TEST_F(GunPostSceneTest, TheOnScreenButtonsPressTheGunsOperations) {
    ASSERT_NE(gun, nullptr);
    // Fire follows the button's press and release because it is held down, whereas aim and reload
    // act on a completed click.
    ButtonNamed("FireButton")->Press();
    EXPECT_TRUE(gun->pressedFireBtn);
    ButtonNamed("FireButton")->Release();
    EXPECT_FALSE(gun->pressedFireBtn);
    ButtonNamed("AimButton")->Click();
    EXPECT_TRUE(gun->pressedAimBtn);
    ButtonNamed("ReloadButton")->Click();
    EXPECT_TRUE(gun->isReloading);
}

TEST_F(GunPostSceneTest, OnADesktopTheMouseAndKeysWorkTheGun) {
    Input().PressKey("Space");
    tw.Step(3);
    EXPECT_TRUE(gun->pressedFireBtn);
    EXPECT_LT(gun->currentAmmo, gun->ammo);
    Input().ReleaseKey("Space");
    tw.Step();
    EXPECT_FALSE(gun->pressedFireBtn);

    Input().MoveMouseTo({200, 500}).PressMouse(0);  // away from the on-screen buttons
    tw.Step();
    EXPECT_TRUE(gun->pressedFireBtn);
    Input().ReleaseMouse(0);
    tw.Step();
    EXPECT_FALSE(gun->pressedFireBtn);

    // The right button toggles the aim: pressedAimBtn is still true after the release. Then() puts
    // the release after the press, and the two steps play both.
    Input().PressMouse(1).Then().ReleaseMouse(1);
    tw.Step(2);
    EXPECT_TRUE(gun->pressedAimBtn);
    Input().PressKey("R").Then().ReleaseKey("R");
    tw.Step(2);
    EXPECT_TRUE(gun->isReloading);
}

TEST_F(GunPostSceneTest, TheGunCamerasAndBulletsFollowTheAim) {
    controls->Turn(30.0f, 10.0f);
    tw.Step(2);
    // The expected aim has no roll, and the main camera and the gun must both match it to within
    // 0.01 degrees.
    const glm::quat aim = OrientationControls::RotationFor(controls->heading(), controls->pitch(), 0.0f);
    EXPECT_LT(Math::Angle(Camera::main()->transform()->rotation(), aim), 0.01f);
    EXPECT_LT(Math::Angle(gun->transform()->rotation(), aim), 0.01f);
    gun->PressFireButton();
    tw.Step();
    Prefab* bullet = gun->Prefabs.bulletPrefab;
    for (GameObject* g : tw->objects())
        if (g && g->pooledFrom() == bullet && g->activeSelf()) {
            // A bullet must leave along the aim's forward axis, within half a degree, and at a
            // speed within 1 of bulletForce.
            const glm::vec3 v = g->GetComponent<Rigidbody>()->velocity();
            EXPECT_LT(Math::Angle(v, aim * glm::vec3(0, 0, 1)), 0.5f);
            EXPECT_NEAR(glm::length(v), gun->bulletForce, 1.0f);
        }
}

// A casing flies up and to the right from the gun, lands on the post and comes to rest there,
// asleep, well before it leaves play, still spinning as its script turns it.
TEST_F(GunPostSceneTest, ACasingThrownOntoThePostComesToRestThereAndSleeps) {
    gun->PressFireButton();
    GameObject* casing = nullptr;
    // The fire button stays down until a casing appears, then is let go so that no further shots
    // are fired while this casing is followed.
    while (!casing) {
        tw.Step();
        for (GameObject* g : tw->objects())
            if (g && g->pooledFrom() == gun->Prefabs.casingPrefab && g->activeSelf()) casing = g;
    }
    gun->pressedFireBtn = false;
    const auto* body = casing->GetComponent<Rigidbody>();
    const glm::vec3 thrownFrom = casing->transform()->position();
    const double thrownAt = Time::timeAsDouble;
    float highest = thrownFrom.y;
    // The loop ends at sleep or after 1.5 seconds of game time, so a casing that never settles
    // fails the check below instead of hanging the test.
    while (!body->IsSleeping() && Time::timeAsDouble - thrownAt < 1.5) {
        tw.Step();
        // The peak has to be recorded on the way, since the casing ends up lower than it.
        highest = std::max(highest, casing->transform()->position().y);
    }
    EXPECT_TRUE(body->IsSleeping()) << "at rest within a second and a half";
    EXPECT_GT(highest, thrownFrom.y + 0.5f) << "thrown up";
    const glm::vec3 rests = casing->transform()->position();
    EXPECT_GT(rests.x, thrownFrom.x + 0.5f) << "and to the right";
    // The post's top is at height 3 and the casing's centre rests 0.015 above it.
    EXPECT_NEAR(rests.y, 3.0f + 0.015f, 0.01f) << "on the post's top";
    const glm::quat spin = casing->transform()->rotation();
    // In one step the rotation must change by more than 10 degrees while the position stays
    // exactly equal: the sleeping body no longer moves, but the turning goes on and must not wake
    // it.
    tw.Step();
    EXPECT_TRUE(casing->activeSelf());
    EXPECT_GT(Math::Angle(casing->transform()->rotation(), spin), 10.0f) << "spinning still";
    EXPECT_EQ(casing->transform()->position(), rests);
}

}  // namespace
}  // namespace gp
