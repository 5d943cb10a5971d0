#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class ShippedAnimationsTest : public ::testing::Test {
  protected:
    // The shipped controllers name the game's state behaviours and clips.
    ShippedAnimationsTest() { RegisterGameTypes(); }
    test::TestWorld tw;

    // An object with the parts the names list, each a child path below it.
    Animator* Rig(const std::string& controller, const std::vector<std::string>& parts) {
        // Parents must come before their children in the list, because Find looks among the parts
        // attached so far. For "Body/Head" the last slash is at 4, so the object is named "Head"
        // and goes below "Body"; "Body" has no slash and goes directly below the root.
        GameObject* root = tw.Create("Rig");
        for (const std::string& path : parts) {
            const auto slash = path.rfind('/');
            GameObject* part = tw.Create(path.substr(slash == std::string::npos ? 0 : slash + 1));
            part->transform()->SetParent(slash == std::string::npos
                                             ? root->transform()
                                             : root->transform()->Find(path.substr(0, slash)),
                                         false);
        }
        auto* a = root->AddComponent<Animator>();
        a->controller = tw->assets().Get<AnimatorController>(controller);
        Problems problems;
        a->Validate(problems);
        // Indexing entry 0 is fine here, as gtest evaluates the streamed message only when the
        // check has failed and the list therefore has an entry.
        EXPECT_TRUE(problems.empty()) << controller << ": " << problems.entries()[0].message;
        return a;
    }
};

TEST_F(ShippedAnimationsTest, EveryControllerAndClipLoadsCleanly) {
    const auto root = tw->dataRoot() / "anim";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // The folder decides the asset kind: files directly in a "clips" folder are read as clips,
        // the others as controllers.
        const bool isClip = entry.path().parent_path().filename() == "clips";
        std::string name = entry.path().stem().string();
        LoadErrors errors;
        tw->assets().Get(isClip ? AnimationClip::kAssetKind : AnimatorController::kAssetKind, name, errors);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
        ++files;
    }
    // Without this minimum, an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GE(files, 6);
}

// MoveState and parashoot stay set as the test goes on, so Hang has to take over from Walk, and
// Die from Hang, while the earlier conditions still hold.
TEST_F(ShippedAnimationsTest, ASoldierWalksDiesAndHangsVisibly) {
    Animator* a = Rig("soldier", {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR"});
    a->applyRootMotion = true;
    Transform* leg = a->transform()->Find("LegL");
    Transform* arm = a->transform()->Find("Body/ArmL");
    tw.Step();
    a->SetInteger(Animator::StringToHash("MoveState"), 1);
    tw.Step(60);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    // A full second at one unit would give 1. A fade-in that rises evenly over 0.15 seconds costs
    // half of that time, 0.075, which leaves about 0.925.
    EXPECT_NEAR(a->transform()->position().z, 0.92f, 0.02f) << "a unit a second, after a 0.15 s fade-in";
    EXPECT_GT(Math::Angle(leg->localRotation(), glm::quat(1, 0, 0, 0)), 5.0f) << "the legs swing";

    a->SetBool("parashoot", true);
    tw.Step(30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hang"));
    EXPECT_GT(Math::Angle(arm->localRotation(), glm::quat(1, 0, 0, 0)), 150.0f) << "arms up to the risers";

    a->SetTrigger("Die");
    tw.Step(90);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Die"));
    EXPECT_LT(a->transform()->Find("Body")->localPosition().y, 0.3f) << "the body is on the ground";
}

TEST_F(ShippedAnimationsTest, TheHandgunControllerHasEveryNameTheGunUses) {
    std::vector<std::string> lines;
    // Installed before the rig is built, so messages from loading count too. The setters return
    // nothing that is checked here, so the test relies on the log staying empty to the end.
    Debug::SetSink([&](Debug::Level, std::string_view line) { lines.emplace_back(line); });
    Animator* a = Rig("handgun", {"Model", "Model/Slide"});
    for (const char* b :
         {"Aim", "Aim Scope 2", "Aim Scope 3", "Out Of Ammo Slider", "Holster", "Walk", "Run"})
        a->SetBool(b, false);
    // Set and cleared at once, so the name is used without the trigger still waiting when frames
    // run.
    a->SetTrigger("Inspect");
    a->ResetTrigger("Inspect");
    for (const char* s : {"Aim Fire", "Aim Fire Scope 2", "Aim Fire Scope 3", "Reload Out Of Ammo",
                          "Reload Ammo Left", "Inspect"}) {
        // The state is checked with no step in between, so Play must take effect immediately.
        a->Play(s, 0, 0.0f);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(s)) << s;
    }
    // The slider flag was set to false above. With layer 1 at full weight, turning it on must pull
    // the slide back by more than 0.02 within two frames.
    a->SetLayerWeight(1, 1.0f);
    a->SetBool("Out Of Ammo Slider", true);
    tw.Step(2);
    EXPECT_LT(a->transform()->Find("Model/Slide")->localPosition().z, -0.02f) << "the slide locks back";

    Animator* gun = Rig("automatic_gun", {"Model"});
    gun->SetBool("Firing", true);
    tw.Step(2);
    EXPECT_TRUE(gun->GetCurrentAnimatorStateInfo(0).IsName("Firing"));
    // The sink holds a reference to the local list, so it is removed before that list goes out of
    // scope.
    Debug::SetSink({});
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace gp
