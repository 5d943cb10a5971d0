/*
 * Runs a gun-like controller on a small hierarchy and checks states, parameters, poses, behaviours
 * and root motion frame by frame. The fixture writes the controller JSON, and MakeGun builds the
 * objects and attaches the loaded controller. A test then sets parameters or calls Play and steps
 * the world: parameter changes take effect through transitions during a step, while Play switches
 * the state at once. State exits are collected in a global list that the fixture clears for each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Expected times are written as frame counts times this, so 30 steps make half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Global because the behaviour objects are created from the controller's JSON and the tests hold
// no pointer to them.
std::vector<std::string> gExits;

// What game code adds: a behaviour with a clip of its own that sounds on entering its state.
struct SoundOnEnter : StateMachineBehaviour {
    AudioClip* soundClip = nullptr;
    void describe(Fields& f) override { f("soundClip", soundClip); }
    // Needs an AudioSource on the same object as the Animator; MakeGun adds one. The clip is put
    // in place before Play, replacing whatever the source held.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        AudioSource* source = animator.GetComponent<AudioSource>();
        source->clip = soundClip;
        source->Play();
    }
    // An entry is the state and the layer, such as "Inspect/0". Any other state would be written
    // as "?/", so an exit reported for the wrong state shows up in the comparison.
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int layer) override {
        gExits.push_back((state.IsName("Inspect") ? "Inspect/" : "?/") + std::to_string(layer));
    }
};

// A gun-like controller: every kind of parameter, a looping walk, an inspection that
// returns by exit time, an aim layer over the base layer, a cross-faded run.
constexpr const char* kGun = R"({
  "parameters": [{"name": "Aim", "type": "bool"}, {"name": "MoveState", "type": "int"},
                 {"name": "Speed", "type": "float", "default": 1.5}, {"name": "Inspect", "type": "trigger"},
                 {"name": "Step", "type": "trigger"}],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "duration": 1, "loop": true,
        "transitions": [{"to": "Walk", "conditions": [{"parameter": "MoveState", "mode": "equals", "value": 1}]},
                        {"to": "A", "conditions": [{"parameter": "Step"}]}]},
       {"name": "Walk", "duration": 1, "loop": true, "rootMotion": [0, 0, 2],
        "parts": {"Body": {"rotation": [[0, 0, 0, 0], [0.5, 40, 0, 0], [1, 0, 0, 0]]}},
        "transitions": [{"to": "Idle", "conditions": [{"parameter": "MoveState", "mode": "less", "value": 1}]},
                        {"to": "Run", "duration": 0.5, "conditions": [{"parameter": "Speed", "mode": "greater", "value": 2}]}]},
       {"name": "Run", "duration": 0.5, "loop": true, "speed": 2, "rootMotion": [0, 0, 3],
        "parts": {"Body": {"rotation": [[0, 80, 0, 0]]}}},
       {"name": "Inspect", "duration": 0.5, "parts": {"Body/Arm": {"position": [[0, 0, 0, 0], [0.5, 0, 1, 0]]}},
        "behaviours": [{"type": "SoundOnEnter", "soundClip": "synth/click"}],
        "transitions": [{"to": "Idle", "exitTime": 1}]},
       {"name": "A", "duration": 1, "loop": true, "transitions": [{"to": "B", "conditions": [{"parameter": "Step"}]}]},
       {"name": "B", "duration": 1, "loop": true, "transitions": [{"to": "C", "conditions": [{"parameter": "Step"}]}]},
       {"name": "C", "duration": 1, "loop": true},
       {"name": "Die", "duration": 2, "rootMotion": [0, 0, -1]}],
     "anyState": [{"to": "Inspect", "conditions": [{"parameter": "Inspect"}]}]},
    {"name": "Aim", "weight": 0,
     "states": [{"name": "Lowered", "duration": 1, "loop": true,
                 "transitions": [{"to": "Raised", "conditions": [{"parameter": "Aim", "mode": "if"}]}]},
                {"name": "Raised", "duration": 1, "loop": true,
                 "parts": {"Body/Arm": {"position": [[0, 0, 2, 0]]}},
                 "transitions": [{"to": "Lowered", "conditions": [{"parameter": "Aim", "mode": "ifNot"}]}]}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
  protected:
    // Registration has to come before MakeGun loads the controller, which names SoundOnEnter by
    // string. The file name gun.json is what makes the asset available as "gun". Exits left by an
    // earlier test in the same process are dropped.
    AnimatorTest() {
        RegisterAnimTypes();
        RegisterAudioTypes();
        StateBehaviours::Register<SoundOnEnter>("SoundOnEnter");
        test::WriteFile(root, "anim/gun.json", kGun);
        gExits.clear();
    }
    ~AnimatorTest() override { std::filesystem::remove_all(root); }

    // A root with a "Body" holding an "Arm", an audio source and an animator on the root.
    Animator* MakeGun() {
        // The names matter: the controller addresses its parts as "Body" and "Body/Arm", paths
        // that start below the object holding the Animator.
        GameObject* gun = tw.Create("Gun");
        GameObject* body = tw.Create("Body");
        body->transform()->SetParent(gun->transform());
        GameObject* arm = tw.Create("Arm");
        arm->transform()->SetParent(body->transform());
        // An offset that no clip keys, so a return to the rest pose can be told apart from a part
        // left where a clip put it.
        arm->transform()->SetLocalPosition({0.5f, 0.0f, 0.0f});
        gun->AddComponent<AudioSource>();
        auto* a = gun->AddComponent<Animator>();
        a->controller = tw->assets().Get<AnimatorController>("gun");
        EXPECT_NE(a->controller, nullptr);
        return a;
    }
    static Transform* Part(Animator* a, const char* path) { return a->transform()->Find(path); }
    static bool In(Animator* a, const char* state, int layer = 0) {
        return a->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    // Has to stay above tw, because members are initialised in order and the world is built from
    // this path.
    std::filesystem::path root = test::MakeTempDir("gunpost-anim");
    // Exists before gun.json is written in the constructor body, which works because the
    // controller is not asked for until MakeGun.
    test::TestWorld tw{root};
};

TEST_F(AnimatorTest, ParametersByNameOrHashDriveTheTransitions) {
    Animator* a = MakeGun();
    tw.Step();
    EXPECT_TRUE(In(a, "Idle"));
    EXPECT_TRUE(In(a, "Base.Idle")) << "a state answers to its full path too";
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f) << "the controller's default";

    // A plain function pointer is enough because the lambdas capture nothing; the animator is
    // passed in.
    struct Move {
        const char* what;
        void (*act)(Animator*);
        const char* expected;
    };
    // The rows depend on their order, each starting where the one before left the animator.
    // "greater" is strict: 2.0 against the bound 2 stays in Walk, while 2.5 starts the fade to
    // Run. Walk is still reported as the current state until that fade is over.
    const std::vector<Move> moves = {
        {"int by hash", [](Animator* x) { x->SetInteger(Animator::StringToHash("MoveState"), 1); }, "Walk"},
        {"float at the bound", [](Animator* x) { x->SetFloat("Speed", 2.0f); }, "Walk"},
        {"float above it (a cross-fade starts)", [](Animator* x) { x->SetFloat("Speed", 2.5f); }, "Walk"},
        {"the fade ends", [](Animator*) {}, "Run"},
    };
    for (const Move& m : moves) {
        m.act(a);
        // The fade lasts 0.5 s, which is 30 frames; the other rows need one frame for their
        // transition to be considered.
        tw.Step(m.what == std::string("the fade ends") ? 30 : 1);
        EXPECT_TRUE(In(a, m.expected)) << m.what;
    }
    EXPECT_FALSE(a->IsInTransition(0));

    // The Aim layer has weight 0 in the controller and changes state all the same, so the weight
    // affects the pose and not the transitions.
    a->SetBool("Aim", true);
    tw.Step();
    EXPECT_TRUE(In(a, "Raised", 1));
    EXPECT_TRUE(In(a, "Run")) << "layers run their own states";
    a->SetBool("Aim", false);
    tw.Step();
    EXPECT_TRUE(In(a, "Lowered", 1));
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheOneTransitionThatTakesIt) {
    Animator* a = MakeGun();
    tw.Step();
    // Idle to A, A to B and B to C all wait for this one trigger. If it were not used up, the
    // three further steps would carry the animator on to C.
    a->SetTrigger("Step");
    tw.Step();
    EXPECT_TRUE(In(a, "A"));
    tw.Step(3);
    EXPECT_TRUE(In(a, "A")) << "the trigger moved one step, not three";
    // Set by hash and reset by name: both have to reach the same parameter.
    a->SetTrigger(Animator::StringToHash("Step"));
    a->ResetTrigger("Step");
    tw.Step();
    EXPECT_TRUE(In(a, "A")) << "a reset trigger does nothing";
    a->SetTrigger("Step");
    a->SetTrigger("Step");  // setting it twice is still one trigger
    // Two steps on purpose: a second trigger left pending would have moved B on to C.
    tw.Step(2);
    EXPECT_TRUE(In(a, "B"));
}

TEST_F(AnimatorTest, AStateBehaviourSoundsOnEntryAndTheStateReturnsByExitTime) {
    Animator* a = MakeGun();
    auto* source = a->GetComponent<AudioSource>();
    tw.Step();
    // Inspect is entered through the anyState list, so no transition of Idle is involved.
    a->SetTrigger("Inspect");
    tw.Step();
    EXPECT_TRUE(In(a, "Inspect"));
    EXPECT_TRUE(source->isPlaying());
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "synth/click");
    // Idle, the state just left, has no behaviour, so nothing is recorded for it.
    EXPECT_TRUE(gExits.empty());

    tw.Step(15);  // a quarter second: the arm is halfway up
    EXPECT_NEAR(Part(a, "Body/Arm")->localPosition().y, 0.5f, 0.02f);
    // 31 frames since entry, one past the 30 of the half-second state. Its exit time of 1 means
    // one full length, and the transition back to Idle has no other condition.
    tw.Step(16);
    EXPECT_TRUE(In(a, "Idle")) << "the exit time took it back";
    EXPECT_EQ(gExits, (std::vector<std::string>{"Inspect/0"}));
    // Inspect keys the arm's x as 0, so finding 0.5 again shows that the rest position was
    // restored rather than the last pose kept.
    EXPECT_EQ(Part(a, "Body/Arm")->localPosition(), glm::vec3(0.5f, 0.0f, 0.0f))
        << "a part the playing states do not move is back at rest";
}

TEST_F(AnimatorTest, KeyframesLayersAndCrossFadesPoseTheParts) {
    Animator* a = MakeGun();
    // Walk goes back to Idle while MoveState is less than 1, so the parameter is set before Walk
    // is played.
    a->SetInteger("MoveState", 1);
    a->Play("Walk", 0, 0.0f);
    tw.Step(15);  // 0.25 s: between the keys at 0 and 0.5
    // Halfway from 0 to 40 degrees gives 20.
    EXPECT_NEAR(Math::EulerAngles(Part(a, "Body")->localRotation()).x, 20.0f, 0.5f);
    tw.Step(45);  // 1 s: looped back to the start
    // The normalised time of a looping state keeps counting past each loop instead of wrapping to
    // 0; the pose does wrap, as the next check shows.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-3f);
    EXPECT_NEAR(Math::Angle(Part(a, "Body")->localRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.5f);

    // Layer weights blend the aim layer's arm over the base layer's.
    a->SetBool("Aim", true);
    // Walk does not move the arm, so below the aim layer its y is the rest value 0. Raised holds
    // it at 2, which gives 0, 1 and 2 for the three weights.
    for (float w : {0.0f, 0.5f, 1.0f}) {
        a->SetLayerWeight(1, w);
        tw.Step();
        EXPECT_NEAR(Part(a, "Body/Arm")->localPosition().y, 2.0f * w, 1e-4f) << "weight " << w;
    }

    // A half-second cross-fade from Walk (Body at 0..40) to Run (Body at 80).
    a->Play("Walk", 0, 0.0f);
    // Above the bound of 2, so the next step starts the fade.
    a->SetFloat("Speed", 3.0f);
    tw.Step();
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Run"));
    tw.Step(14);
    EXPECT_TRUE(In(a, "Walk")) << "the current state is the one being left";
    const float walkX = 20.0f;           // Walk is 15 frames in, a quarter second
    const float f = 14 * kFrame / 0.5f;  // and the fade began a frame after Walk
    // f is 14/30, about 0.467, so the blend is 20 + 60 * 0.467, or 48 degrees.
    EXPECT_NEAR(Math::EulerAngles(Part(a, "Body")->localRotation()).x, walkX + (80.0f - walkX) * f, 0.5f);
    // Completes the 30 frames of the fade. Run has a single key, so its 80 degrees do not depend
    // on how far it has played.
    tw.Step(16);
    EXPECT_TRUE(In(a, "Run"));
    EXPECT_NEAR(Math::EulerAngles(Part(a, "Body")->localRotation()).x, 80.0f, 0.01f);
}

TEST_F(AnimatorTest, TimeScaleZeroAndSpeedZeroFreezeEverything) {
    Animator* a = MakeGun();
    a->SetInteger("MoveState", 1);
    a->Play("Walk", 0, 0.0f);
    tw.Step(6);
    // Walk lasts one second, so its normalised time equals seconds: about 0.1 after 6 frames.
    const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const glm::quat pose = Part(a, "Body")->localRotation();
    // This meets the condition of Walk's transition to Idle, so staying in Walk shows that a
    // frozen animator takes no transitions either.
    a->SetInteger("MoveState", 0);  // would go back to Idle
    Time::timeScale = 0.0f;
    tw.Step(30);
    EXPECT_TRUE(In(a, "Walk"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    EXPECT_EQ(Part(a, "Body")->localRotation(), pose);
    Time::timeScale = 1.0f;
    // The same freeze from the animator's own speed, with game time running again.
    a->speed = 0.0f;
    tw.Step(5);
    EXPECT_TRUE(In(a, "Walk"));
    a->speed = 2.0f;
    // Put back before time moves again, or the first step would leave Walk.
    a->SetInteger("MoveState", 1);
    // Three frames at speed 2 advance the state by six frames' worth, from about 0.1 to 0.2.
    tw.Step(3);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t + 6 * kFrame, 1e-4f)
        << "speed 2: twice the rate";
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndUnknownNamesAreLoggedOnce) {
    std::vector<std::string> lines;
    // Installed before anything else runs, so a complaint while building the gun would show in the
    // count as well.
    Debug::SetSink([&](Debug::Level, std::string_view line) { lines.emplace_back(line); });
    Animator* a = MakeGun();
    a->SetInteger("MoveState", 1);
    a->Play("Walk", 0, 0.5f);
    // Checked without a step in between: Play takes effect immediately.
    EXPECT_TRUE(In(a, "Walk"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    tw.Step();
    // Without a start time, playing the current state does not rewind it; passing a time, as
    // above, sets the position.
    a->Play("Walk");  // already playing: goes on
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    a->Play("Raised");  // found in layer 1
    EXPECT_TRUE(In(a, "Raised", 1));

    // Twelve faulty calls, four different complaints: each is logged on its first occurrence and
    // then kept quiet.
    for (int i = 0; i < 3; ++i) {
        a->Play("Dance", 0, 0.0f);
        a->SetBool("Fly", true);
        a->SetBool("MoveState", true);  // an int, not a bool
        a->GetCurrentAnimatorStateInfo(7);
    }
    Debug::SetSink({});
    // The refused calls must leave state and parameter as they were: setting MoveState as a bool
    // does not touch the int.
    EXPECT_TRUE(In(a, "Walk"));
    EXPECT_EQ(a->GetInteger("MoveState"), 1);
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("no state \"Dance\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no parameter \"Fly\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"MoveState\" is not a bool"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("layer 7"), std::string::npos) << lines[3];
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOrGoesToItsListeners) {
    Animator* a = MakeGun();
    // Turned away from the world's Z, so the clip's motion along its own Z has to come out along
    // world X.
    a->transform()->SetRotation(Math::Euler(0, 90, 0));  // facing +X
    a->SetInteger("MoveState", 1);
    a->Play("Walk", 0, 0.0f);
    tw.Step(30);
    EXPECT_NEAR(glm::length(a->transform()->position()), 0.0f, 1e-5f) << "not applied unless asked";
    // The movement is worked out every frame even when it is not applied: 2 units/s over 1/60 s,
    // already in world direction.
    EXPECT_NEAR(a->deltaPosition().x, 2.0f * kFrame, 1e-5f);

    a->applyRootMotion = true;
    tw.Step(30);
    // 30 frames at 2 units/s are 1 unit.
    EXPECT_NEAR(a->transform()->position().x, 1.0f, 1e-3f) << "2 units/s along its own forward";

    int calls = 0;
    glm::vec3 heard{0.0f};
    // While something is subscribed, the animator leaves the object where it is and announces the
    // step once per frame; the listener adds up the same 1 unit itself.
    const auto token = a->onAnimatorMove.Subscribe([&] {
        ++calls;
        heard += a->deltaPosition();
    });
    tw.Step(30);
    EXPECT_EQ(calls, 30);
    EXPECT_NEAR(heard.x, 1.0f, 1e-3f);
    EXPECT_NEAR(a->transform()->position().x, 1.0f, 1e-3f) << "a listener moves the object instead";
    // Hands the movement back to the animator, which the Die check below needs.
    a->onAnimatorMove.Unsubscribe(token);

    a->Play("Die", 0, 0.0f);  // 2 s, not looping
    // 2.5 seconds for a 2-second clip moving at -1 unit/s: from 1 to -1. If the motion ran on past
    // the end, the object would reach -1.5.
    tw.Step(150);
    EXPECT_NEAR(a->transform()->position().x, -1.0f, 0.02f) << "root motion ends with the clip";
}

TEST_F(AnimatorTest, DisablingHoldsThePoseAndEnablingStartsAfresh) {
    Animator* a = MakeGun();
    // No Play here: Walk is reached from Idle through its transition, the way game code would get
    // there.
    a->SetInteger("MoveState", 1);
    tw.Step(10);
    ASSERT_TRUE(In(a, "Walk"));
    const glm::quat pose = Part(a, "Body")->localRotation();
    a->gameObject()->SetActive(false);
    tw.Step(10);
    EXPECT_EQ(Part(a, "Body")->localRotation(), pose);
    a->gameObject()->SetActive(true);  // as a pooled soldier comes back
    // State and parameters are back at the controller's defaults as soon as the object is active,
    // before any frame has run.
    EXPECT_TRUE(In(a, "Idle"));
    EXPECT_EQ(a->GetInteger("MoveState"), 0);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
    tw.Step();
    // The pose follows with the next step. Taking the pose found on enabling as the rest pose
    // would have frozen the half-walked one in.
    EXPECT_NEAR(Math::Angle(Part(a, "Body")->localRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f)
        << "back to the rest pose it had before it ever walked";
}

}  // namespace
}  // namespace gp
