/*
 * Plays scripted keys, mouse motion, stick and touches into a test world and checks what the
 * static Input queries answer frame by frame. Script calls are queued in order, Then moves on to a
 * later frame, and each Step plays one frame's share. Edges, motion and touch phases hold for a
 * single frame, so the queries must follow the right Step.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class InputTest : public ::testing::Test {
  protected:
    test::TestWorld tw;
    InputScript& script() { return tw->GetOrAddSystem<InputSystem>().Script(); }
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndNamesMatchScancodes) {
    // Then(2) puts the release two frames after the press: the first step has the down edge, the
    // second only the held key, the third the up edge.
    script().PressKey("Space").Then(2).ReleaseKey(SDL_SCANCODE_SPACE);
    tw.Step();
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(Input::GetKeyUp("Space"));
    tw.Step();
    EXPECT_FALSE(Input::GetKeyDown("Space")) << "the press edge lasts one frame";
    EXPECT_TRUE(Input::GetKey("Space"));
    tw.Step();
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_FALSE(Input::GetKey("Space"));
    tw.Step();
    EXPECT_FALSE(Input::GetKeyUp("Space"));

    // A press and release inside one frame still shows both edges.
    script().PressKey("R").ReleaseKey("R");
    tw.Step();
    EXPECT_TRUE(Input::GetKeyDown("R"));
    EXPECT_TRUE(Input::GetKeyUp("R"));
    EXPECT_FALSE(Input::GetKey("R"));
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
}

TEST_F(InputTest, MouseAxesReadThisFramesMotion) {
    // The two relative moves share the second frame and add up to 50 across and -10 up, read as 5
    // and -1.
    script().MoveMouseTo({100, 200}).Then().MoveMouseBy({30, -10}).MoveMouseBy({20, 0});
    tw.Step();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    tw.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f) << "a tenth of the frame's 50 pixels";
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200)) << "relative motion leaves the cursor";
    tw.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Z"), 0.0f) << "an unknown axis reads 0";

    script().PressKey("Left").SetStick({0.0f, 0.8f});
    tw.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTakeTheLowestFreeId) {
    script().TouchDown(70, {10, 10}).TouchDown(71, {50, 50});
    tw.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    script().TouchUp(70, {10, 10}).TouchMove(71, {60, 55});
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(10, 5));
    // Touch 70 ended last frame and is gone, so 71 drops to index 0. The new touch comes after it
    // at index 1 but takes the freed id 0: an index is not a finger id.
    script().TouchDown(72, {5, 5});
    tw.Step();
    ASSERT_EQ(Input::touchCount(), 2) << "an ended touch leaves after its frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the freed id is used again";
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range: a logged error and an empty touch";

    // A tap is a press at one frame and a release at the next, as a pointer.
    script().TouchUp(71, {60, 55}).TouchUp(72, {5, 5}).Then().Tap({300, 400});
    // The first step ends both touches, the second brings the tap's press; its release waits for
    // the step after.
    tw.Step(2);
    const auto pointers = tw->GetOrAddSystem<InputSystem>().pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_TRUE(pointers[0].pressedThisFrame);
    tw.Step();
    const auto released = tw->GetOrAddSystem<InputSystem>().pointers();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_TRUE(released[0].releasedThisFrame);
    EXPECT_FALSE(released[0].held);
}

}  // namespace
}  // namespace gp
