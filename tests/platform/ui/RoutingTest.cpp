/*
 * Follows scripted touches, keys and mouse buttons to the buttons that should react. Input is
 * queued on the input system's script and plays out as the world is stepped; the buttons' events
 * append to one shared log, which the tests compare as a whole, so order and absence count as
 * well. The frames stepped have to cover the script, or its tail would be missing from the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gp {
namespace {

// Two buttons where a touch at the centre meets both: "Under" first, "Over" on top of it.
class RoutingTest : public test::UiFixture {
  protected:
    // Creation order sets the stacking: "Under" hangs on the canvas first, so the panel made after
    // it, and "Over" inside that, lie on top.
    RoutingTest() {
        under = AddButton("Under", nullptr);
        overPanel = Element("OverPanel", {640, 360}, {400, 400});
        overGroup = overPanel->AddComponent<CanvasGroup>();
        over = AddButton("Over", overPanel);
    }
    // The Image gives the button a graphic for touches to hit. The handlers capture the name by
    // value because they run long after this call has returned.
    Button* AddButton(const std::string& name, GameObject* parent) {
        GameObject* g = Element(name, {640, 360}, {200, 100}, parent);
        g->AddComponent<Image>();
        auto* b = g->AddComponent<Button>();
        b->clicked.Subscribe([this, name] { log.push_back(name + ".click"); });
        b->pressed.Subscribe([this, name] { log.push_back(name + ".press"); });
        b->released.Subscribe([this, name] { log.push_back(name + ".release"); });
        return b;
    }
    // Clears the log first, so the result holds this tap alone. The two frames let both the press
    // and the release of the tap arrive.
    std::vector<std::string> TapCentre() {
        log.clear();
        input().Script().Tap({640, 360});
        tw.Step(2);
        return log;
    }
    using Log = std::vector<std::string>;

    Log log;
    Button* under;
    GameObject* overPanel;
    CanvasGroup* overGroup;
    Button* over;
};

TEST_F(RoutingTest, TouchesReachTheTopmostButtonWhoseGroupsBlockAndAreInteractable) {
    struct Case {
        const char* what;
        bool blocks, interactable;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"blocking and interactable: the top button",
         true,
         true,
         {"Over.press", "Over.release", "Over.click"}},
        {"not blocking: the touch goes through",
         false,
         true,
         {"Under.press", "Under.release", "Under.click"}},
        {"blocking, not interactable: swallowed", true, false, {}},
    };
    // Both flags are written in each case, as the group is shared between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        overGroup->blocksRaycasts = c.blocks;
        overGroup->interactable = c.interactable;
        EXPECT_EQ(TapCentre(), c.expected);
    }
    overGroup->blocksRaycasts = true;
    overGroup->interactable = true;
    over->interactable = false;
    EXPECT_EQ(TapCentre(), Log{}) << "a button that is not interactable swallows the touch";
    // Disabling the button was not enough to let the touch through; taking its object out of the
    // scene is.
    over->gameObject()->SetActive(false);
    EXPECT_EQ(TapCentre(), (Log{"Under.press", "Under.release", "Under.click"}));
}

TEST_F(RoutingTest, ImagesOverAButtonCatchTouchesAndTextsDoNot) {
    // Deactivating the panel takes "Over" with it, which leaves "Under" as the only button at the
    // centre.
    overPanel->SetActive(false);
    GameObject* label = Element("Label", {640, 360}, {300, 300});
    label->AddComponent<Text>()->text = "Fire";
    EXPECT_EQ(TapCentre(), (Log{"Under.press", "Under.release", "Under.click"}));
    // The cover has no button, yet its image takes the touch by default, and the touch is not
    // passed on to what lies below.
    GameObject* cover = Element("Cover", {640, 360}, {300, 300});
    auto* image = cover->AddComponent<Image>();
    EXPECT_EQ(TapCentre(), Log{});
    image->raycastTarget = false;
    EXPECT_EQ(TapCentre(), (Log{"Under.press", "Under.release", "Under.click"}));
    // A child graphic of a button presses the button.
    GameObject* icon = Element("Icon", {640, 360}, {20, 20}, under->gameObject());
    icon->AddComponent<Image>();
    EXPECT_EQ(TapCentre(), (Log{"Under.press", "Under.release", "Under.click"}));
}

TEST_F(RoutingTest, HoldToFirePressesOnDownAndReleasesWhereverThePointerComesUp) {
    overPanel->SetActive(false);
    // Then(n) moves the script on by n frames: down in frame 1, the move in frame 4, up in frame
    // 5. The single step below therefore sees just the press, and the four after it the rest.
    input().Script().TouchDown(1, {640, 360}).Then(3).TouchMove(1, {100, 100}).Then().TouchUp(1, {100, 100});
    tw.Step();
    EXPECT_EQ(log, Log{"Under.press"});
    EXPECT_TRUE(under->isPressed());
    tw.Step(4);
    EXPECT_EQ(log, (Log{"Under.press", "Under.release"})) << "released off the button: no click";
    EXPECT_FALSE(under->isPressed());

    // Two fingers on two buttons at once, as fire and rockets.
    log.clear();
    GameObject* other = AddButton("Rocket", nullptr)->gameObject();
    other->GetComponent<RectTransform>()->anchoredPosition = {1000, 200};
    // One action per frame over four frames. Finger 2 comes and goes while finger 1 stays down, so
    // each finger must keep its own pressed button for "Under" still to get its click at the end.
    input().Script().TouchDown(1, {640, 360}).Then().TouchDown(2, {1000, 200}).Then().TouchUp(2, {1000, 200});
    input().Script().Then().TouchUp(1, {640, 360});
    tw.Step(4);
    EXPECT_EQ(log, (Log{"Under.press", "Rocket.press", "Rocket.release", "Rocket.click", "Under.release",
                        "Under.click"}));
}

TEST_F(RoutingTest, KeyboardShortcutsPressButtonsThatTakeInput) {
    over->key = "Space";
    // The key goes down in frame 1 and up in frame 3, so the button is held across a frame in
    // between; press and release follow the key, not a timer.
    input().Script().PressKey("Space").Then(2).ReleaseKey("Space");
    tw.Step();
    EXPECT_EQ(log, Log{"Over.press"});
    tw.Step(2);
    EXPECT_EQ(log, (Log{"Over.press", "Over.release", "Over.click"}));

    log.clear();
    overGroup->blocksRaycasts = false;
    input().Script().PressKey("Space").Then().ReleaseKey("Space");
    tw.Step(2);
    EXPECT_EQ(log, Log{}) << "a group that takes no touches takes no shortcuts either";
}

TEST_F(RoutingTest, TheMouseIsAPointerToo) {
    // The right button goes down in the frame in which the left one comes up, with the pointer
    // still over "Over"; a second "Over.press" would show in the log.
    input().Script().MoveMouseTo({640, 360}).PressMouse(0).Then().ReleaseMouse(0).PressMouse(1);
    tw.Step(2);
    EXPECT_EQ(log, (Log{"Over.press", "Over.release", "Over.click"})) << "only the left button presses";
}

}  // namespace
}  // namespace gp
