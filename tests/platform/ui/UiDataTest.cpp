/*
 * Loads small scenes from JSON and checks that sprites, shortcut keys and button actions named in
 * the data reach the right objects, or are refused with the place of the mistake. The fixture
 * builds a temporary data folder; ErrorsOf wraps a snippet of components in a scene, writes it
 * there and returns the loader's complaints. The good scene is then loaded into a world and
 * operated by scripted input.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/SceneBuild.h"
#include "platform/data/Types.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A global, because the scene loader creates the Screen and the test holds no pointer to it. The
// fixture sets it back to 0 for each test.
int gPauses = 0;

struct Screen : Component {
    void PauseGame() { ++gPauses; }
    // The registered name is what "action" in the scene data is matched against.
    void describe(Fields& f) { f.action("PauseGame", &Screen::PauseGame); }
};

// A data folder of its own, with the screen component and a 2 x 1 PNG in ui/.
class UiDataTest : public ::testing::Test {
  protected:
    UiDataTest() {
        RegisterUiTypes();
        Types::Register<Screen>("Screen");
        gPauses = 0;
        test::WriteFile(root, "project.json", R"({"tags": ["Untagged", "PlayerCanvas"]})");
        std::filesystem::create_directories(root / "ui/icons");
        // Opaque red, then blue at alpha 128. The last argument of the write call is the row
        // length, 2 pixels of 4 bytes.
        const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
        stbi_write_png((root / "ui/icons/rocket.png").c_str(), 2, 1, 4, pixels, 8);
        test::WriteFile(root, "ui/broken.png", "not a picture");
    }
    ~UiDataTest() override { std::filesystem::remove_all(root); }

    // The snippet goes into "Pause", the first child of the first object, and that is why expected
    // errors start with /objects/0/children/0. The scene file stays on disk afterwards, so a test
    // can load what it has just checked.
    std::vector<std::string> ErrorsOf(const std::string& components) {
        test::WriteFile(root, "scenes/s.json",
                        R"({"objects": [
            {"name": "PlayerCanvas", "tag": "PlayerCanvas", "components": [{"type": "Canvas"}, {"type": "Screen"}],
             "children": [{"name": "Pause", "components": [)" +
                            components + R"(]}]}]})");
        return test::SceneErrorLines(root, "s");
    }

    std::filesystem::path root = test::MakeTempDir("gunpost-ui");
};

TEST_F(UiDataTest, AButtonBoundInDataCallsItsTargetsAction) {
    const std::string components =
        R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "sprite": "icons/rocket", "color": "#FFFFFF80"},
        {"type": "Button", "key": "Escape", "onClick": [{"target": "@/PlayerCanvas", "action": "PauseGame"}]})";
    // Does two jobs: it proves that the data has no errors, and it writes the scene loaded below.
    ASSERT_EQ(ErrorsOf(components), std::vector<std::string>{});
    test::TestWorld tw(root);
    ASSERT_TRUE(tw->LoadSceneNow("s"));
    auto* image = tw->Find("PlayerCanvas/Pause")->GetComponent<Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->width(), 2);
    EXPECT_EQ(image->sprite->rgba()[0], 255) << "the first pixel is red";
    // Byte 7 is the second pixel's alpha. The file's own 128 must be there, as the component's
    // "color" is no part of the sprite.
    EXPECT_EQ(image->sprite->rgba()[7], 128);

    InputScript& script = tw->GetOrAddSystem<InputSystem>().Script();
    // The button is stretched over the whole canvas, so a tap near the corner hits it too. The
    // shortcut comes two frames later, so the two clicks are separate.
    script.Tap({10, 10}).Then(2).PressKey("Escape").Then().ReleaseKey("Escape");
    tw.Step(5);
    EXPECT_EQ(gPauses, 2) << "one tap and one shortcut";
}

TEST_F(UiDataTest, BadBindingsAndSpritesAreLoadErrorsWithTheirPlace) {
    struct Case {
        const char* what;
        std::string components;
        std::string error;
    };
    // Each case has its faulty component first in the list, hence components/0; the case adds the
    // field.
    const std::string at = "scenes/s.json: /objects/0/children/0/components/0/";
    const std::vector<Case> cases = {
        {"an action no component registers",
         R"({"type": "Button", "onPress": [{"target": "@/PlayerCanvas", "action": "PauseGaem"}]})",
         at + "onPress/0/action: no component of \"PlayerCanvas\" has an action \"PauseGaem\""},
        {"no target", R"({"type": "Button", "onClick": [{"action": "PauseGame"}]})",
         at + "onClick/0/target: expected the object whose component has the action"},
        {"an unknown key", R"({"type": "Button", "key": "Spacebar"})", at + "key: expected an SDL key name"},
        {"a missing sprite", R"({"type": "Image", "sprite": "icons/missile"})",
         at + "sprite: no sprite \"icons/missile\": ui/icons/missile.png does not exist"},
        {"a file that is no picture", R"({"type": "Image", "sprite": "broken"})",
         at + "sprite: no sprite \"broken\": ui/broken.png is not a readable PNG"},
        {"an unknown generated sprite", R"({"type": "Image", "sprite": "generated/star"})",
         at + "sprite: no generated sprite \"generated/star\""},
        {"a fill out of range", R"({"type": "Image", "sprite": "generated/circle", "fillAmount": 2})",
         at + "fillAmount: expected a fill from 0 to 1"},
        {"a bad fill method", R"({"type": "Image", "fillMethod": "Radial90"})",
         at + "fillMethod: expected one of Horizontal, Radial360"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> got = ErrorsOf(c.components);
        // Exactly one line: a mistake must not set off further errors.
        ASSERT_EQ(got.size(), 1u) << ::testing::PrintToString(got);
        // Finding the text at position 0 makes this a prefix test, so a message may go on after
        // the expected part.
        EXPECT_EQ(got[0].rfind(c.error, 0), 0u) << got[0];
    }
}

}  // namespace
}  // namespace gp
