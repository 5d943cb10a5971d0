#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "platform/core/Math.h"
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
        tw.Step();
        gun = FindObjectOfType<AutomaticGunScriptZarn>();
        controls = FindObjectOfType<OrientationControls>();
    }
    Button* ButtonNamed(const char* name) {
        return GameObject::Find(std::string("GunControls/") + name)->GetComponent<Button>();
    }
    InputScript& Input() { return tw->GetOrAddSystem<InputSystem>().Script(); }

    test::TestWorld tw;
    AutomaticGunScriptZarn* gun = nullptr;
    OrientationControls* controls = nullptr;
};

TEST_F(GunPostSceneTest, TheOnScreenButtonsPressTheGunsOperations) {
    ASSERT_NE(gun, nullptr);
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
    const glm::quat aim = OrientationControls::RotationFor(controls->heading(), controls->pitch(), 0.0f);
    EXPECT_LT(Math::Angle(Camera::main()->transform()->rotation(), aim), 0.01f);
    EXPECT_LT(Math::Angle(gun->transform()->rotation(), aim), 0.01f);
    gun->PressFireButton();
    tw.Step();
    Prefab* bullet = gun->Prefabs.bulletPrefab;
    for (GameObject* g : tw->objects())
        if (g && g->pooledFrom() == bullet && g->activeSelf()) {
            const glm::vec3 v = g->GetComponent<Rigidbody>()->velocity();
            EXPECT_LT(Math::Angle(v, aim * glm::vec3(0, 0, 1)), 0.5f);
            EXPECT_NEAR(glm::length(v), gun->bulletForce, 1.0f);
        }
}

}  // namespace
}  // namespace gp
