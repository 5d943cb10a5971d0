/*
 * Pushes raw SDL events into SDL's own queue and checks what Input reports after the pump has run
 * in a step. SetUp starts the event subsystem before anything is pushed and adds the pump and the
 * input system to the world. The tests cover the turn from SDL's downward y to an upward one, key
 * repeat, touches and a change of window size.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// SDL's own events, through the pump, as a windowed run gets them (no window needed).
class SdlEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL counts the users of a subsystem, so each successful start needs the matching quit in
        // TearDown.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        tw->GetOrAddSystem<SdlEventPump>();
        input = &tw->GetOrAddSystem<InputSystem>();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    // SDL_PushEvent answers 1 when the event is queued, 0 when a filter dropped it and a negative
    // number on failure, so only 1 will do.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Key(Uint32 type, SDL_Scancode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }

    test::TestWorld tw;
    InputSystem* input = nullptr;
};

TEST_F(SdlEventsTest, KeysAndTheMouseArriveInScreenCoordinatesWithYUp) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    tw.Step();
    EXPECT_TRUE(Input::GetKeyDown("A"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 700)) << "20 pixels below the top of a 720 pixel window";

    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, true));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 110;
    motion.motion.y = 30;
    motion.motion.xrel = 10;
    motion.motion.yrel = 10;
    Push(motion);
    tw.Step();
    EXPECT_FALSE(Input::GetKeyDown("A")) << "a key's auto-repeat is no new press";
    EXPECT_TRUE(Input::GetKey("A"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f) << "moving down the window is negative";
}

TEST_F(SdlEventsTest, FingersAreTouchesAndSdlsMouseCopiesOfThemAreDropped) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 99;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    // The mouse id SDL_TOUCH_MOUSEID is what tells this copy of the finger from a real click at
    // the same place.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 180, SDL_TOUCH_MOUSEID));
    tw.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger positions are fractions of the window from its top left: 0.5 x 1280 = 640 across, and
    // 720 - 0.25 x 720 = 540 up.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640, 540));
    EXPECT_FALSE(Input::GetMouseButton(0));

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1920;
    resized.window.data2 = 1080;
    Push(resized);
    // Pushed after the resize with its fractions unchanged, the finger is measured against the new
    // size: 0.5 x 1920 = 960 and 1080 - 0.25 x 1080 = 810.
    finger.type = SDL_FINGERUP;
    Push(finger);
    tw.Step();
    EXPECT_EQ(input->screenSize(), glm::ivec2(1920, 1080));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(960, 810));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace gp
