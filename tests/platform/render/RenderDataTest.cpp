/*
 * Exercises the render components as data and arithmetic: which scene fields are refused, what the
 * shipped looks and showcase scene contain, and how cameras, live lists and Spin behave. No test
 * here opens a window, so the checks read numbers and lists instead of pixels. Most tests share a
 * fixture that registers the render and effect types and gives each test a fresh world. Components
 * added to objects appear in that world's RenderScene, which the tests query directly. The
 * load-error test instead writes its own project and scene files and builds them step by step with
 * SceneBuild.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Math.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneBuild.h"
#include "platform/fx/FxTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Spin.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class RenderData : public ::testing::Test {
  protected:
    // The types must be registered before a scene or prefab naming them is loaded; the world
    // member itself is already constructed by this point.
    void SetUp() override {
        RegisterRenderTypes();
        RegisterFxTypes();
    }
    test::TestWorld tw;
};

// Outside the fixture: each case needs a world of its own, and only one runs at a time.
TEST(RenderDataFiles, BadFieldsAreLoadErrorsNamingThePlace) {
    RegisterRenderTypes();
    const auto root = test::MakeTempDir("render-data");
    // Layer 8 gets a name so that the mask case fails on its misspelt entry alone: "Everything" at
    // index 0 is accepted, "-Gnu" at index 1 is not, hence the pointer ending in /1.
    test::WriteFile(root, "project.json", R"({"layers": {"8": "Gun"}})");
    struct Case {
        const char* component;
        const char* pointer;
    } cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "teapot"})", "/objects/0/components/0/mesh"},
        {R"({"type": "MeshRenderer", "material": "chrome"})", "/objects/0/components/0/material"},
        {R"({"type": "MeshRenderer", "mesh": "terrain"})", "/objects/0/components/0/mesh"},
        {R"({"type": "Camera", "fieldOfView": 0})", "/objects/0/components/0/fieldOfView"},
        {R"({"type": "Camera", "fieldOfView": 180})", "/objects/0/components/0/fieldOfView"},
        {R"({"type": "Camera", "farClipPlane": 0.1})", "/objects/0/components/0/farClipPlane"},
        {R"({"type": "Camera", "cullingMask": ["Everything", "-Gnu"]})",
         "/objects/0/components/0/cullingMask/1"},
        {R"({"type": "Light", "range": -1})", "/objects/0/components/0/range"},
        {R"({"type": "PostProcessVolume", "look": "sepia"})", "/objects/0/components/0/look"},
        {R"({"type": "TerrainMesh", "columns": 3, "heights": [1, 2, 3, 4]})",
         "/objects/0/components/0/heights"},
    };
    // Each pass overwrites the same scene file and reads it with a new world. The scene holds one
    // object with one component, which is why every expected pointer starts with
    // /objects/0/components/0.
    for (const Case& c : cases) {
        test::WriteFile(
            root, "scenes/s.json",
            std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
        test::TestWorld world{root};
        SceneBuild build(world.world(), "s");
        // Reading succeeds because the JSON itself is well formed; the bad value only comes out in
        // Build. Exactly one error is expected, so a single bad field must not set off follow-up
        // errors.
        ASSERT_TRUE(build.Read());
        EXPECT_FALSE(build.Build()) << c.component;
        ASSERT_EQ(build.errors().size(), 1u) << c.component << "\n" << build.errors().ToString();
        EXPECT_EQ(build.errors().all().front().pointer, c.pointer) << c.component;
        EXPECT_NE(build.errors().all().front().file.find("s.json"), std::string::npos);
    }
    std::filesystem::remove_all(root);
}

TEST_F(RenderData, EveryLookAndTheShowcaseLoad) {
    LoadErrors errors;
    int looks = 0;
    // One error list collects the failures of all prefabs, so a broken look does not hide the ones
    // after it.
    for (const auto& entry : std::filesystem::directory_iterator(tw->dataRoot() / "prefabs" / "looks")) {
        EXPECT_TRUE(tw->prefabs().Get("looks/" + entry.path().stem().string(), errors)) << entry.path();
        ++looks;
    }
    EXPECT_TRUE(errors.empty()) << errors.ToString();
    // The lower bound also keeps the loop from passing on an empty folder.
    EXPECT_GE(looks, 11) << "one look per enemy kind";
    ASSERT_TRUE(tw->LoadSceneNow("showcase"));
    tw.Step(3);
    const auto* scene = tw->GetSystem<RenderScene>();
    ASSERT_TRUE(scene);
    EXPECT_GT(scene->renderers.items().size(), 100u);
    EXPECT_EQ(Camera::main()->gameObject()->CompareTag("MainCamera"), true);
}

TEST_F(RenderData, CamerasMasksAndProjection) {
    GameObject* eye = tw.Create("Eye");
    eye->transform()->SetPosition({0, 1, 0});
    auto* camera = eye->AddComponent<Camera>();
    // Entries apply in order: "Everything" sets all the bits, then "-Gun" clears bit 8, leaving 0
    // and 31 set. A list without "Everything" starts from nothing, so {"Gun"} alone gives 1 << 8 =
    // 256.
    camera->SetCullingMask({"Everything", "-Gun"});
    EXPECT_TRUE(camera->Sees(0));
    EXPECT_FALSE(camera->Sees(8));
    EXPECT_TRUE(camera->Sees(31));
    camera->SetCullingMask({"Gun"});
    EXPECT_EQ(camera->cullingBits(), 1u << 8);

    const glm::ivec2 screen(200, 100);
    // The camera stands at (0, 1, 0) looking along +Z, so this point lies on its axis and lands in
    // the middle of the 200 x 100 screen. The z returned is the distance ahead in world units,
    // here 10.
    const glm::vec3 ahead = camera->WorldToScreenPoint({0, 1, 10}, screen);
    EXPECT_NEAR(ahead.x, 100.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 50.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // +X is right and +Y up on the screen.
    const glm::vec3 upRight = camera->WorldToScreenPoint({1, 2, 10}, screen);
    EXPECT_GT(upRight.x, 100.0f);
    EXPECT_GT(upRight.y, 50.0f);
    // A point behind the camera still gets a result; only the negative z tells it apart from one
    // in view.
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, -5}, screen).z, 0.0f);
    // Turned to face +X, a point on +X is ahead.
    eye->transform()->SetRotation(Math::Euler(0, 90, 0));
    EXPECT_NEAR(camera->WorldToScreenPoint({10, 1, 0}, screen).x, 100.0f, 1e-3f);

    // The main camera is the one tagged so, whatever the depth order.
    auto* other = tw.Create("Other")->AddComponent<Camera>();
    // While no camera is tagged, main() answers this one, which has the lower depth although it
    // was created later. Tagging the first camera changes main() but not the drawing order, where
    // this one stays in front.
    other->depth = -5;
    EXPECT_EQ(Camera::main(), other);
    eye->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(tw->GetSystem<RenderScene>()->CamerasByDepth().front(), other);
}

TEST_F(RenderData, LiveListsFollowActivationAndTheLastEnabledVolumeWins) {
    auto* r = tw.Create("Box")->AddComponent<MeshRenderer>();
    auto& scene = *tw->GetSystem<RenderScene>();
    EXPECT_EQ(scene.renderers.items().size(), 1u);
    r->SetEnabled(false);
    EXPECT_TRUE(scene.renderers.items().empty());
    // Enabled again first, so that the next check depends on the object's activation alone and not
    // on the component's own switch.
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    EXPECT_TRUE(scene.renderers.items().empty());

    GameObject* normal = tw.Create("PostProcessNormal");
    normal->AddComponent<PostProcessVolume>();
    GameObject* night = tw.Create("PostProcessNightVision");
    // The look is set while the volume is live, then the object is switched off, leaving the
    // normal volume as the only one listed.
    night->AddComponent<PostProcessVolume>()->look = PostLook::NightVision;
    night->SetActive(false);
    EXPECT_EQ(scene.volumes.latest()->look, PostLook::Normal);
    normal->SetActive(false);
    night->SetActive(true);
    EXPECT_EQ(scene.volumes.latest()->look, PostLook::NightVision);
    // With no volume active latest() returns null, so callers have to test it before reading a
    // look.
    night->SetActive(false);
    EXPECT_EQ(scene.volumes.latest(), nullptr);
}

TEST_F(RenderData, SpinTurnsAboutItsAxis) {
    auto* spin = tw.Create("Rotor")->AddComponent<Spin>();
    spin->axis = {0, 1, 0};
    spin->speed = 90.0f;
    // 90 degrees a second for one second takes forward from (0, 0, 1) to (1, 0, 0). The z check is
    // the tight one: 0.03 there allows about 1.7 degrees of error, while the same tolerance on x
    // allows about 14.
    tw.RunFor(1.0f);
    const glm::vec3 f = spin->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 0.03f) << "a quarter turn from +Z toward +X";
    EXPECT_NEAR(f.z, 0.0f, 0.03f);
}

}  // namespace
}  // namespace gp
