/*
 * Writes controllers, clips and prefabs as JSON into a temporary directory, loads them through a
 * TestWorld and checks either the error lines or the resulting motion. The first test breaks one
 * thing at a time in a small controller and expects a single error that names the file and the
 * JSON path. The second spawns a prefab with an Animation component and steps frames to read the
 * pose of its part. Files have to be on disk before the load that reads them, and the types have
 * to be registered before any JSON names them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

struct WithClip : StateMachineBehaviour {
    AudioClip* soundClip = nullptr;
    // The string is the JSON key a behaviours entry uses for this field. A key that is not
    // described here, such as "volume" in the cases below, is reported as an unknown field.
    void describe(Fields& f) override { f("soundClip", soundClip); }
};

class AnimDataTest : public ::testing::Test {
  protected:
    // Prefabs and controllers name their types as strings ("Animator", "WithClip"), so the
    // registrations run here, ahead of every load in the test bodies.
    AnimDataTest() {
        RegisterAnimTypes();
        RegisterAudioTypes();
        StateBehaviours::Register<WithClip>("WithClip");
    }
    // The worlds are locals of the test bodies and the helper, so they are gone by the time the
    // directory is deleted.
    ~AnimDataTest() override { std::filesystem::remove_all(root); }

    // Keeps the order in which the errors are held, which the tests rely on when they index the
    // result.
    std::vector<std::string> Lines(const LoadErrors& errors) {
        std::vector<std::string> out;
        for (const LoadError& e : errors.all())
            out.push_back(e.ToString());
        return out;
    }
    // Loads anim/c.json as the controller of a template's Animator; answers the error lines.
    std::vector<std::string> ErrorsOfController(const std::string& text) {
        // Each call overwrites the same two files. The prefab's one child is "Body", so a
        // controller that moves any other part loads but does not fit the object.
        test::WriteFile(root, "anim/c.json", text);
        test::WriteFile(root, "prefabs/unit.json",
                        R"({"name": "Unit", "components": [{"type": "Animator", "controller": "c"}],
                            "children": [{"name": "Body"}]})");
        // A new world for each call makes the result depend on the files just written, not on a
        // controller or prefab loaded for an earlier case.
        test::TestWorld tw(root);
        LoadErrors errors;
        tw->prefabs().Get("unit", errors);
        return Lines(errors);
    }

    std::filesystem::path root = test::MakeTempDir("gunpost-animdata");
};

TEST_F(AnimDataTest, ControllerFaultsNameTheFileAndThePlace) {
    // One state and a parameter of each kind; each case breaks one thing.
    auto controller = [](const std::string& state, const std::string& extra = "") {
        // The given state lands after Idle, at index 1, which is why the expected paths read
        // /layers/0/states/1. The extra text goes behind the closing bracket of the states but
        // still inside the layer, so it has to begin with a comma.
        return R"({"parameters": [{"name": "Walk", "type": "bool"}, {"name": "Level", "type": "int"}],
                   "layers": [{"name": "Base", "states": [{"name": "Idle", "duration": 1}, )" +
               state + "]" + extra + "}]}";
    };
    // The expected text is a substring of the error line: some cases leave out the file name, and
    // the "Dance" case stops before the list of registered types.
    struct Case {
        std::string text;
        std::string expected;
    };
    // Paths count from zero. With the rotation keys [0.5, ...] and [0.2, ...] the second key goes
    // back in time, so the error points at rotation/1/0: key 1, element 0, its time. The
    // "Body/Arm" case is reported against the prefab, because the controller is valid in itself
    // and just does not match this object. The last two cases replace the whole controller text.
    const std::vector<Case> cases = {
        {controller(R"({"name": "Run", "duration": 1, "transitions": [{"to": "Sprint"}]})"),
         "anim/c.json: /layers/0/states/1/transitions/0/to: no state \"Sprint\" in layer \"Base\""},
        {controller(
             R"({"name": "Run", "duration": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Fast"}]}]})"),
         "anim/c.json: /layers/0/states/1/transitions/0/conditions/0/parameter: no parameter \"Fast\" in "
         "this controller"},
        {controller(R"({"name": "Run", "clip": "soldier_sprint"})"),
         "anim/c.json: /layers/0/states/1/clip: no animation \"soldier_sprint\" "
         "(anim/clips/soldier_sprint.json)"},
        {controller(
             R"({"name": "Run", "duration": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Level", "mode": "if"}]}]})"),
         "/layers/0/states/1/transitions/0/conditions/0/mode: expected one of greater, less, equals, "
         "notEqual for the int parameter \"Level\""},
        {controller(
             R"({"name": "Run", "duration": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Level", "mode": "equals"}]}]})"),
         "/layers/0/states/1/transitions/0/conditions/0: expected \"value\": an integer"},
        {controller(R"({"name": "Run"})"), "/layers/0/states/1: expected \"duration\""},
        {controller(R"({"name": "Idle", "duration": 1})"),
         "/layers/0/states/1/name: a second state named \"Idle\""},
        {controller(
             R"({"name": "Run", "duration": 1, "parts": {"Body": {"rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}}})"),
         "/layers/0/states/1/parts/Body/rotation/1/0: expected a time after the previous key's"},
        {controller(R"({"name": "Run", "duration": 1, "parts": {"Body": {"spin": [[0, 0, 0, 0]]}}})"),
         "/layers/0/states/1/parts/Body/spin: unknown key \"spin\""},
        {controller(R"({"name": "Run", "duration": 1, "behaviours": [{"type": "Dance"}]})"),
         "/layers/0/states/1/behaviours/0/type: no state behaviour type \"Dance\" (registered: "},
        {controller(
             R"({"name": "Run", "duration": 1, "behaviours": [{"type": "WithClip", "soundClip": "synth/whistle"}]})"),
         "anim/c.json: /layers/0/states/1/behaviours/0/soundClip: no synthesised clip \"synth/whistle\""},
        {controller(R"({"name": "Run", "duration": 1, "behaviours": [{"type": "WithClip", "volume": 1}]})"),
         "/layers/0/states/1/behaviours/0/volume: unknown field \"volume\""},
        {controller(R"({"name": "Run", "duration": 1})", R"(, "defaultState": "Sleep")"),
         "/layers/0/defaultState: no state \"Sleep\" in layer \"Base\""},
        {controller(R"({"name": "Run", "duration": 1, "parts": {"Body/Arm": {"position": [[0, 0, 0, 0]]}}})"),
         "prefabs/unit.json: /components/0/controller: the controller \"c\" moves the part \"Body/Arm\", "
         "which this object does not have"},
        {R"({"layers": []})", "anim/c.json: /layers: expected at least one layer"},
        {R"({"layers": [ oops ]})", "anim/c.json: (root): not valid JSON"},
    };
    for (const Case& c : cases) {
        const auto errors = ErrorsOfController(c.text);
        // One fault must give exactly one error, with no follow-on errors. The assertion also
        // guards the errors[0] below, and a failure here ends the test before the remaining cases.
        ASSERT_EQ(errors.size(), 1u) << c.expected << "\n" << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    // The counterpart without faults: a behaviour clip that exists, a transition with both an exit
    // time and conditions, and modes that suit their parameter kinds must load without an error.
    EXPECT_TRUE(ErrorsOfController(controller(R"({"name": "Run", "duration": 1,
        "behaviours": [{"type": "WithClip", "soundClip": "synth/click"}],
        "transitions": [{"to": "Idle", "exitTime": 0.9, "duration": 0.1,
                         "conditions": [{"parameter": "Walk", "mode": "ifNot"}, {"parameter": "Level", "mode": "greater", "value": 2}]}]})"))
                    .empty());

    // Asks for the asset directly, passing in the file and place that want it. The error carries
    // that place, followed by the path where the controller was looked for.
    test::TestWorld tw(root);
    LoadErrors errors;
    EXPECT_EQ(
        tw->assets().Get("controller", "soldier", errors, "prefabs/unit.json", "/components/0/controller"),
        nullptr);
    EXPECT_EQ(
        Lines(errors),
        std::vector<std::string>{
            "prefabs/unit.json: /components/0/controller: no controller \"soldier\" (anim/soldier.json)"});
}

TEST_F(AnimDataTest, AnimationPlaysNamedClipsAndHoldsTheLastPose) {
    // A key is a time in seconds followed by x, y and z. This clip tips the board to -90 degrees
    // about x in half a second, and target_up runs the same way back.
    test::WriteFile(
        root, "anim/clips/target_down.json",
        R"({"duration": 0.5, "parts": {"Board": {"rotation": [[0, 0, 0, 0], [0.5, -90, 0, 0]]}}})");
    test::WriteFile(
        root, "anim/clips/target_up.json",
        R"({"duration": 0.5, "parts": {"Board": {"rotation": [[0, -90, 0, 0], [0.5, 0, 0, 0]]}}})");
    test::WriteFile(
        root, "prefabs/target.json",
        R"({"name": "Target", "components": [{"type": "Animation", "clips": ["target_down", "target_up"]}],
                        "children": [{"name": "Board", "transform": {"position": [0, 1, 0]}}]})");
    test::TestWorld tw(root);
    LoadErrors errors;
    Prefab* prefab = tw->prefabs().Get("target", errors);
    ASSERT_TRUE(errors.empty()) << errors.ToString();
    GameObject* target = tw->pool().Spawn(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    auto* animation = target->GetComponent<Animation>();
    Transform* board = target->transform()->Find("Board");
    // DeltaAngle from zero gives a signed angle, so a tilt of -45 compares the same even if the
    // Euler angle comes out as 315.
    auto pitch = [&] { return Math::DeltaAngle(0.0f, Math::EulerAngles(board->localRotation()).x); };

    EXPECT_TRUE(animation->Play("target_down"));
    EXPECT_TRUE(animation->IsPlaying("target_down"));
    // 15 frames of 1/60 s are half the clip, hence half of -90. Each frame turns the board by 3
    // degrees, so a tolerance of 1 would catch a single frame too many or too few.
    tw.Step(15);
    EXPECT_NEAR(pitch(), -45.0f, 1.0f);
    Time::timeScale = 0.0f;
    // With time running, these 30 frames would be more than enough to finish the clip.
    tw.Step(30);
    EXPECT_NEAR(pitch(), -45.0f, 1.0f) << "frozen with the time scale";
    Time::timeScale = 1.0f;
    // 15 + 20 frames pass the clip's 30, so it has ended by itself.
    tw.Step(20);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(pitch(), -90.0f, 0.5f) << "the board stays down";
    EXPECT_EQ(board->localPosition(), glm::vec3(0, 1, 0)) << "channels a clip does not key are left alone";

    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it is taken away again before that
    // vector goes out of scope. Two plays of the same unknown name must leave one line.
    Debug::SetSink([&](Debug::Level, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(animation->Play("target_sideways"));
    EXPECT_FALSE(animation->Play("target_sideways"));
    Debug::SetSink({});
    EXPECT_EQ(lines.size(), 1u);

    animation->Play("target_up");
    // One frame more than the 30 the clip lasts.
    tw.Step(31);
    EXPECT_NEAR(pitch(), 0.0f, 0.5f);

    // Two independent faults in one component: a clip that does not exist, and one that exists but
    // moves a part this object lacks. Both must be reported from the same load.
    test::WriteFile(
        root, "prefabs/bad_target.json",
        R"({"name": "T", "components": [{"type": "Animation", "clip": "target_down", "clips": ["target_gone"]}]})");
    LoadErrors bad;
    tw->prefabs().Get("bad_target", bad);
    const auto got = Lines(bad);
    // The missing name comes first, although "clip" stands before "clips" in the JSON.
    ASSERT_EQ(got.size(), 2u) << ::testing::PrintToString(got);
    EXPECT_EQ(got[0],
              "prefabs/bad_target.json: /components/0/clips/0: no animation \"target_gone\" "
              "(anim/clips/target_gone.json)");
    EXPECT_EQ(got[1],
              "prefabs/bad_target.json: /components/0/clip: the animation \"target_down\" moves the part "
              "\"Board\", which this object does not have");
}

}  // namespace
}  // namespace gp
