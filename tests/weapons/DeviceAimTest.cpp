/*
 * Checks how the device's orientation reaches the weapons: cameras, turret and gun stay level
 * under a roll, a plain follower takes the roll too, and the zoom sets the gyro amplifiers while
 * aiming. The fixture wires the components by hand around one shared OrientationControls. A test
 * turns those controls or changes the camera's field of view, steps the world so that the
 * components run, then reads the transforms or amplifiers back.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "platform/core/Math.h"
#include "platform/input/OrientationControls.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"
#include "weapons/AutomaticGunScriptZarn.h"
#include "weapons/PlayerControl.h"
#include "weapons/TurretCamera.h"
#include "weapons/TurretRotation.h"

namespace gp {
namespace {

// The controls, the turret and gun, both cameras and an automatic gun whose aim toggle the
// zoom amplifier follows (the gun itself never wakes here).
class DeviceAimTest : public ::testing::Test {
  protected:
    DeviceAimTest() {
        RegisterGameTypes();
        controls = tw.Create("OrientationControls")->AddComponent<OrientationControls>();
        // The object is inactive before the gun is added, so the gun's own start-up stays out of
        // these tests; they set its pressedAimBtn by hand.
        GameObject* dormant = tw.Create("Gun");
        dormant->SetActive(false);
        gun = dormant->AddComponent<AutomaticGunScriptZarn>();

        GameObject* head = tw.Create("PlayerCamera");
        mainCamera = head->AddComponent<Camera>();
        GameObject* gunCam = tw.Create("GunCamera");
        gunCam->transform()->SetParent(head->transform(), false);
        rotation = gunCam->AddComponent<TurretRotation>();
        rotation->controls = controls;
        rotation->playerCamera = head->transform();
        rotation->gunCamera = gunCam->transform();
        rotation->turret = tw.Create("Turret")->transform();
        rotation->gun = tw.Create("GunModel")->transform();

        amplifier = head->AddComponent<TurretCamera>();
        amplifier->controls = controls;
        amplifier->mainCamera = mainCamera;
        amplifier->automaticGunScriptZarn = gun;
    }

    test::TestWorld tw;
    OrientationControls* controls = nullptr;
    AutomaticGunScriptZarn* gun = nullptr;
    Camera* mainCamera = nullptr;
    TurretRotation* rotation = nullptr;
    TurretCamera* amplifier = nullptr;
};

TEST_F(DeviceAimTest, TheAmplifierFollowsTheZoomThroughItsCurveWhileAiming) {
    struct Case {
        float fieldOfView, amplifier;
    };
    gun->pressedAimBtn = true;
    // The expected values match a smoothstep from 1.1 at 20 degrees to 1.3 at 60, held flat
    // outside that range. At 30 the fraction is (30 - 20) / 40 = 0.25, and 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625, giving 1.13125; at 40 the halfway point gives 1.2.
    for (const Case& c : {Case{60, 1.3f}, Case{80, 1.3f}, Case{40, 1.2f}, Case{30, 1.1f + 0.2f * 0.15625f},
                          Case{20, 1.1f}, Case{10, 1.1f}}) {
        mainCamera->fieldOfView = c.fieldOfView;
        tw.Step();
        EXPECT_NEAR(controls->gyroHeadingAmplifier, c.amplifier, 1e-5f) << "at " << c.fieldOfView;
        EXPECT_NEAR(controls->gyroPitchAmplifier, c.amplifier, 1e-5f) << "at " << c.fieldOfView;
    }
}

TEST_F(DeviceAimTest, WithoutTheAimTheAmplifiersKeepWhatTheyHad) {
    mainCamera->fieldOfView = 60;
    tw.Step(3);
    EXPECT_FLOAT_EQ(controls->gyroHeadingAmplifier, 1.0f);  // the controls' own setting
    gun->pressedAimBtn = true;
    mainCamera->fieldOfView = 40;
    tw.Step();
    gun->pressedAimBtn = false;
    // A field of view of 20 would give 1.1 if it were still followed, so reading 1.2 shows that
    // the value set at 40 was kept.
    mainCamera->fieldOfView = 20;
    tw.Step(3);
    EXPECT_NEAR(controls->gyroHeadingAmplifier, 1.2f, 1e-5f);
    EXPECT_NEAR(controls->gyroPitchAmplifier, 1.2f, 1e-5f);
}

TEST_F(DeviceAimTest, TheCamerasStayLevelWhateverTheRoll) {
    controls->Turn(35.0f, 12.0f);
    controls->SetRoll(40.0f);
    tw.Step();
    // The expected rotation has the controls' heading and pitch but zero roll, so the 40 degrees
    // set above must not show in any of the three transforms.
    const glm::quat aim = OrientationControls::RotationFor(controls->heading(), controls->pitch(), 0.0f);
    for (Transform* t : {rotation->playerCamera, rotation->gunCamera, rotation->gun}) {
        EXPECT_LT(Math::Angle(t->rotation(), aim), 0.01f) << t->gameObject()->name();
        EXPECT_NEAR(t->right().y, 0.0f, 1e-5f) << t->gameObject()->name();
    }
    // The turret takes the heading alone: its forward stays horizontal despite the pitch of 12,
    // and lies 35 degrees from +z.
    EXPECT_NEAR(rotation->turret->forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(Math::Angle(rotation->turret->forward(), glm::vec3(0, 0, 1)), 35.0f, 0.01f);
}

TEST_F(DeviceAimTest, UnderTheAccelerometerSchemeNeitherTheTurretNorTheAmplifiersMove) {
    // What the battle screen does for that scheme.
    rotation->SetEnabled(false);
    amplifier->SetEnabled(false);
    gun->pressedAimBtn = true;
    // With the aim on, this zoom would bring the amplifiers to 1.1 if the component still ran, so
    // the final 1.0 is a real check.
    mainCamera->fieldOfView = 20;
    controls->Turn(50.0f, 20.0f);
    tw.Step(3);
    EXPECT_LT(Math::Angle(rotation->turret->rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_LT(Math::Angle(rotation->playerCamera->rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_FLOAT_EQ(controls->gyroHeadingAmplifier, 1.0f);
}

TEST_F(DeviceAimTest, PlayerControlGivesItsTransformTheWholeOrientationRollIncluded) {
    auto* follower = tw.Create("Device")->AddComponent<PlayerControl>();
    follower->controls = controls;
    follower->someTransform = tw.Create("Mount")->transform();
    controls->Turn(-20.0f, 5.0f);
    controls->SetRoll(15.0f);
    tw.Step();
    EXPECT_LT(Math::Angle(follower->someTransform->rotation(), controls->rotation()), 0.01f);
}

}  // namespace
}  // namespace gp
