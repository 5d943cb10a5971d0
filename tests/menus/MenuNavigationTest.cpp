/*
 * Tests moving through the title screen by keyboard. Scripted key presses go through the
 * InputSystem, MenuNavigation moves its focus in answer, and the tests read the focused button's
 * name, the highlight or the effect of a press. The expected names rest on the layout of
 * Main_Menu, so moving a button there can change them.
 */
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "menus/MainMenu.h"
#include "menus/MenuNavigation.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace gp {
namespace {

class MenuNavigationTest : public test::MenuScene {
  protected:
    void SetUp() override {
        // Both sensors are forced on, because a scheme button is hidden when its sensor is missing
        // and the focus orders below count on both.
        Open("Main_Menu", {}, [] { SystemInfo::OverrideSupport(true, true); });
    }
    MenuNavigation& nav() { return *Get<MenuNavigation>("MenuCanvas"); }
    void Key(const char* name) {
        // The release belongs to the press: several tests send the same key again, and a key still
        // held would not be a new press.
        tw()->GetOrAddSystem<InputSystem>().Script().PressKey(name).Then().ReleaseKey(name);
        tw().Step(2);
    }
    std::string Focused() { return nav().focused() ? nav().focused()->gameObject()->name() : "none"; }
};

TEST_F(MenuNavigationTest, TabStepsThroughTheButtonsInReadingOrder) {
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(Find("MenuCanvas/Highlight")->activeSelf());
    Key("Tab");
    EXPECT_EQ(Focused(), "Play");
    EXPECT_TRUE(Find("MenuCanvas/Highlight")->activeSelf());
    Key("Tab");
    EXPECT_EQ(Focused(), "Gyroscope");
    Key("Tab");
    EXPECT_EQ(Focused(), "Accelerometer");
    Key("Tab");
    EXPECT_EQ(Focused(), "SettingsButton");
    Key("Tab");
    // From the last button on screen the focus wraps round to the first.
    EXPECT_EQ(Focused(), "Play");  // the settings panel is parked off screen
}

TEST_F(MenuNavigationTest, ArrowsMoveToTheNearestButtonThatWayAndEnterPresses) {
    // With nothing focused, the first arrow doesn't move anywhere; it puts the focus on Play, just
    // as the first Tab does.
    Key("Down");
    EXPECT_EQ(Focused(), "Play");
    Key("Down");
    EXPECT_EQ(Focused(), "Gyroscope");
    Key("Right");
    EXPECT_EQ(Focused(), "Accelerometer");
    Key("Return");
    EXPECT_EQ(stats().ControlScheme(), 1);
    // Left returns to Gyroscope, so Space stores scheme 0 where Return had stored 1. Both keys
    // press the focused button.
    Key("Left");
    Key("Space");
    EXPECT_EQ(stats().ControlScheme(), 0);
    Key("Up");
    EXPECT_EQ(Focused(), "Play");
}

TEST_F(MenuNavigationTest, TheHighlightFramesTheFocusedButton) {
    Key("Tab");
    const UiRect play = Find("MenuCanvas/Play")->GetComponent<RectTransform>()->rect();
    const UiRect frame = Find("MenuCanvas/Highlight")->GetComponent<RectTransform>()->rect();
    // The comparisons are strict on all four sides: a frame of exactly the button's size would
    // fail.
    EXPECT_LT(frame.min.x, play.min.x);
    EXPECT_GT(frame.max.x, play.max.x);
    EXPECT_LT(frame.min.y, play.min.y);
    EXPECT_GT(frame.max.y, play.max.y);
}

TEST_F(MenuNavigationTest, EscapeClosesTheSettingsPanel) {
    MainMenu& menu = *Get<MainMenu>("MenuCanvas");
    menu.SettingsBtn();
    tw().RunFor(1.2f);
    Key("Escape");
    EXPECT_FALSE(menu.settingsMenuOpen);
}

}  // namespace
}  // namespace gp
