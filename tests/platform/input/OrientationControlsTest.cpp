#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/SceneBuild.h"
#include "platform/input/AccelerometerInput.h"
#include "platform/input/GyroscopeInput.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/input/OrientationControls.h"
#include "platform/input/SystemInfo.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The controls with their two input objects, as a battle scene has them.
class OrientationControlsTest : public ::testing::Test {
  protected:
    OrientationControlsTest() {
        GameObject* root = tw.Create("Controls");
        controls = root->AddComponent<OrientationControls>();
        gyro = tw.Create("Gyro");
        gyro->transform()->SetParent(root->transform());
        gyro->AddComponent<GyroscopeInput>();
        accel = tw.Create("Accel");
        accel->transform()->SetParent(root->transform());
        accel->AddComponent<AccelerometerInput>();
        // Starts with the gyroscope alone; a test that wants tilt has to swap the two objects.
        accel->SetActive(false);
    }
    InputScript& script() { return tw->GetOrAddSystem<InputSystem>().Script(); }

    test::TestWorld tw;
    OrientationControls* controls;
    GameObject* gyro;
    GameObject* accel;
};

TEST_F(OrientationControlsTest, AmplifiersAndTheLookSensitivityScaleTheMouseStandInForTheGyroscope) {
    struct Case {
        float amplifier;
        float sensitivity;
        float expectedTurn;  // 100 px at 0.15 degrees per pixel, amplified
    };
    // The turn is 100 x 0.15 x amplifier x sensitivity, so 1.3 and 2 give 15 x 1.3 x 2 = 39
    // degrees.
    for (const Case c : {Case{1.0f, 1.0f, 15.0f}, Case{1.3f, 1.0f, 19.5f}, Case{0.5f, 1.0f, 7.5f},
                         Case{1.3f, 2.0f, 39.0f}, Case{1.0f, 0.25f, 3.75f}}) {
        SCOPED_TRACE(testing::Message() << c.amplifier << " x " << c.sensitivity);
        // Turns add up from frame to frame, so each case has to begin at zero.
        controls->Reset();
        OrientationControls::lookSensitivity = c.sensitivity;
        controls->SetGyroHeadingAmplifier(c.amplifier);
        controls->SetGyroPitchAmplifier(c.amplifier);
        script().MoveMouseBy({100, 100});
        tw.Step();
        EXPECT_NEAR(controls->heading(), c.expectedTurn, 1e-4f);
        EXPECT_NEAR(controls->pitch(), c.expectedTurn, 1e-4f);
    }
}

TEST_F(OrientationControlsTest, PitchStaysInItsRangeAndHeadingWraps) {
    controls->minPitch = -10.0f;
    controls->maxPitch = 30.0f;
    // 1300 pixels are 195 degrees, which wraps to 195 - 360 = -165. 1000 pixels would pitch 150
    // degrees and stop at 30; the next frame's -300 degrees stop at -10.
    script().MoveMouseBy({1300, 1000}).Then().MoveMouseBy({0, -2000});
    tw.Step();
    EXPECT_FLOAT_EQ(controls->pitch(), 30.0f);
    EXPECT_NEAR(controls->heading(), -165.0f, 1e-3f) << "195 degrees to the right is 165 to the left";
    tw.Step();
    EXPECT_FLOAT_EQ(controls->pitch(), -10.0f);
}

TEST_F(OrientationControlsTest, OnlyTheActiveInputObjectFeedsTheControls) {
    gyro->SetActive(false);
    accel->SetActive(true);
    script().MoveMouseBy({500, 0}).PressKey("Right");
    tw.RunFor(0.5f);
    // Full tilt turns 90 degrees per second, so half a second gives 45. Had the mouse counted, its
    // 500 pixels would have added 75 more.
    EXPECT_NEAR(controls->heading(), 0.5f * 90.0f, 2.0f)
        << "the arrow key turns at full tilt; the mouse does nothing";
    EXPECT_FLOAT_EQ(controls->pitch(), 0.0f);

    // Paused: the tilt rate stands still.
    Time::timeScale = 0.0f;
    // The arrow key is still held, so only the stopped clock can keep the heading where it is.
    const float before = controls->heading();
    tw.Step(10);
    EXPECT_FLOAT_EQ(controls->heading(), before);
}

TEST_F(OrientationControlsTest, RollNeverReachesTheHeadingAndPitch) {
    // A device rolling at 90 degrees per second, neither turning nor pitching.
    script().SetGyroscope({0.0f, 0.0f, 90.0f});
    tw.RunFor(0.5f);
    EXPECT_NEAR(controls->roll(), 45.0f, 2.0f);
    EXPECT_FLOAT_EQ(controls->heading(), 0.0f);
    EXPECT_FLOAT_EQ(controls->pitch(), 0.0f);
    // At 45 degrees of roll the up vector's y is cos 45, about 0.71, which leaves room below 0.8
    // for a frame's difference.
    const glm::vec3 up = controls->rotation() * glm::vec3(0, 1, 0);
    EXPECT_LT(up.y, 0.8f) << "the whole rotation carries the roll";
    // Built again from the same heading and pitch with no roll, the view must be level, which
    // shows the roll did not leak into either angle.
    const glm::vec3 level =
        OrientationControls::RotationFor(controls->heading(), controls->pitch(), 0) * glm::vec3(0, 1, 0);
    EXPECT_NEAR(level.y, 1.0f, 1e-5f);
}

TEST_F(OrientationControlsTest, RotationForFollowsHeadingRightAndPitchUp) {
    // Forward is +Z. A heading of 90 degrees turns it to +X, and a pitch of 30 lifts it to y = sin
    // 30 = 0.5.
    const glm::vec3 f = OrientationControls::RotationFor(90.0f, 0.0f, 0.0f) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    const glm::vec3 g = OrientationControls::RotationFor(0.0f, 30.0f, 0.0f) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(g.y, 0.5f, 1e-5f);
}

TEST_F(OrientationControlsTest, CapabilitiesCountTheStandInsUntilTheyAreOff) {
    EXPECT_TRUE(SystemInfo::supportsGyroscope());
    EXPECT_TRUE(SystemInfo::supportsAccelerometer());
    SystemInfo::SetDesktopStandIns(false);
    EXPECT_FALSE(SystemInfo::supportsGyroscope());
    script().MoveMouseBy({100, 0}).SetAcceleration({-1, 0, 0});
    tw.Step();
    EXPECT_FLOAT_EQ(controls->heading(), 0.0f) << "with the stand-ins off the mouse does not aim";
    EXPECT_TRUE(SystemInfo::supportsAccelerometer()) << "a real sensor still counts";
    SystemInfo::SetDesktopStandIns(true);
    SystemInfo::OverrideSupport(false, std::nullopt);
    EXPECT_FALSE(SystemInfo::supportsGyroscope());
    EXPECT_TRUE(SystemInfo::supportsAccelerometer());
}

TEST(OrientationControlsData, BadRangesAndInputObjectsAreLoadErrors) {
    RegisterInputTypes();
    const auto root = test::MakeTempDir("gunpost-input");
    test::WriteFile(root, "project.json", R"({"tags": ["Untagged"]})");
    // Three mistakes: a pitch range of 40 to 20, a gyroInput that names an object with only an
    // AccelerometerInput, and a full tilt of 0. accelInput names the same object rightly and must
    // add no error.
    test::WriteFile(root, "scenes/s.json", R"({"objects": [
        {"name": "Controls", "components": [{"type": "OrientationControls", "minPitch": 40, "maxPitch": 20,
                                             "gyroInput": "@/Controls/Accel", "accelInput": "@/Controls/Accel"}],
         "children": [{"name": "Accel", "components": [{"type": "AccelerometerInput", "fullTilt": 0}]}]}]})");
    const std::vector<std::string> lines = test::SceneErrorLines(root, "s");
    std::filesystem::remove_all(root);
    const std::vector<std::string> expected = {
        "scenes/s.json: /objects/0/components/0/minPitch: expected minPitch no greater than maxPitch",
        "scenes/s.json: /objects/0/components/0/gyroInput: expected an object with a GyroscopeInput",
        "scenes/s.json: /objects/0/children/0/components/0/fullTilt: expected a tilt above 0",
    };
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    // rfind from position 0 matches only at the start of a line, so a line may go on after the
    // expected text, and the order of the errors does not matter.
    for (const std::string& e : expected)
        EXPECT_TRUE(
            std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(e, 0) == 0; }))
            << "missing: " << e << "\nin: " << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace gp
