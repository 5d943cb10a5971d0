// Pictures drawn by the real OpenGL back end. They need a display: the ctest entry
// RenderPictureUnderXvfb gives them a virtual one with Mesa's software renderer; elsewhere
// they skip unless GUNPOST_REQUIRE_DISPLAY is set.
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/fx/FxTypes.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/HudMarker.h"
#include "platform/render/HudMarkers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr int kGunLayer = 8;

// Opens the hidden window. A virtual X server under a heavily loaded machine now and then
// refuses a connection for a moment, so a required display gets a few tries, and a failure
// says why.
bool OpenWindow(World& world, const RendererOptions& options, std::string& why) {
    std::string last;
    Debug::SetSink([&](Debug::Level, std::string_view line) { last = std::string(line); });
    bool open = Renderer::Open(world, options);
    for (int attempt = 1; !open && std::getenv("GUNPOST_REQUIRE_DISPLAY") && attempt < 5; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
        open = Renderer::Open(world, options);
    }
    Debug::SetSink({});
    why = last;
    return open;
}

struct Rgb {
    int r, g, b;
};

class RenderPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRenderTypes();
        RegisterFxTypes();
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        RendererOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        std::string why;
        if (!OpenWindow(tw.world(), options, why)) {
            if (std::getenv("GUNPOST_REQUIRE_DISPLAY"))
                FAIL() << "no display, though one is required: " << why;
            GTEST_SKIP() << "no display to open a window on";
        }
        renderer = tw->GetSystem<Renderer>();

        GameObject* eye = tw.Create("WorldCamera");
        eye->SetTag("MainCamera");
        world = eye->AddComponent<Camera>();
        world->backgroundColor = Color(0, 0, 0, 1);
        world->SetCullingMask({"Everything", "-Gun"});
        sun = tw.Create("Sun")->AddComponent<RenderSettings>();
        sun->fog = false;

        redBox = Box("RedBox", {0, 0, 5}, 1.0f, Color(1, 0, 0, 1), 0);
    }

    MeshRenderer* Box(const char* name, glm::vec3 at, float size, Color color, int layer) {
        GameObject* g = tw.Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        g->transform()->SetLocalScale(glm::vec3(size));
        auto* r = g->AddComponent<MeshRenderer>();
        r->material = MaterialKind::Unlit;
        r->color = color;
        return r;
    }

    // Draws one frame and reads it back through the screenshot.
    void Capture() {
        const auto file = tw.tempDir() / "frame.png";
        renderer->RequestScreenshot(file);
        tw.Step();
        int w = 0, h = 0, n = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &w, &h, &n, 4),
                                                       stbi_image_free);
        ASSERT_TRUE(data) << "no screenshot at " << file;
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
        pixels.assign(data.get(), data.get() + w * h * 4);
    }
    // (x, y) from the top left, as in the PNG.
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb Centre() const { return At(kWidth / 2, kHeight / 2); }

    test::TestWorld tw;
    Renderer* renderer = nullptr;
    Camera* world = nullptr;
    RenderSettings* sun = nullptr;
    MeshRenderer* redBox = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_F(RenderPicture, RedBoxInFrontOfTheCameraIsRedAtTheCentre) {
    Capture();
    const Rgb c = Centre();
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 30);
    EXPECT_LT(c.b, 30);
    const Rgb corner = At(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 30) << "the background is the camera's colour";

    // Lit: the face toward the camera is bright with the sun behind the camera, and only
    // ambient with the sun behind the box.
    redBox->material = MaterialKind::Lit;
    sun->transform()->SetEulerAngles({0, 0, 0});
    Capture();
    const Rgb frontLit = Centre();
    EXPECT_GT(frontLit.r, 2 * std::max(frontLit.g, frontLit.b));
    sun->transform()->SetEulerAngles({0, 180, 0});
    Capture();
    EXPECT_GT(frontLit.r, Centre().r + 60);
    EXPECT_GT(Centre().r, 30) << "ambient light";
    EXPECT_EQ(renderer->windowSize(), glm::ivec2(kWidth, kHeight));
}

TEST_F(RenderPicture, NightVisionTurnsThePictureGreen) {
    GameObject* normal = tw.Create("PostProcessNormal");
    normal->AddComponent<PostProcessVolume>();
    GameObject* night = tw.Create("PostProcessNightVision");
    night->AddComponent<PostProcessVolume>()->look = PostLook::NightVision;
    night->SetActive(false);
    Capture();
    EXPECT_GT(Centre().r, 150);

    normal->SetActive(false);
    night->SetActive(true);
    Capture();
    const Rgb c = Centre();
    EXPECT_GT(c.g, c.r + 40);
    EXPECT_GT(c.g, c.b + 40);
}

TEST_F(RenderPicture, GunLayerIsDrawnOverTheWorld) {
    // Behind the red box in the world, but on the gun layer with a camera of its own.
    Box("Gun", {0, 0, 8}, 0.4f, Color(0, 0, 1, 1), kGunLayer);
    Capture();
    EXPECT_GT(Centre().r, 200) << "the world camera does not draw the gun layer";

    GameObject* gunEye = tw.Create("GunCamera");
    auto* gun = gunEye->AddComponent<Camera>();
    gun->depth = 1;
    gun->clearFlags = CameraClear::DepthOnly;
    gun->SetCullingMask({"Gun"});
    Capture();
    const Rgb c = Centre();
    EXPECT_GT(c.b, 200);
    EXPECT_LT(c.r, 30);
    EXPECT_GT(At(kWidth / 2 + 6, kHeight / 2).r, 200) << "the world's picture stays around the gun";

    // A narrower field of view makes the gun larger on the screen.
    gun->fieldOfView = 10;
    Capture();
    EXPECT_GT(At(kWidth / 2 + 6, kHeight / 2).b, 200);
}

TEST_F(RenderPicture, BatchesParticlesAndMarkers) {
    for (int i = 0; i < 30; ++i)
        Box("Crate", {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2.0f, 12}, 0.3f,
            Color(0, 1, 0, 1), 0);
    GameObject* ball = tw.Create("Ball");
    ball->transform()->SetPosition({2, 0, 5});
    ball->AddComponent<MeshRenderer>()->mesh = MeshShape::Sphere;

    GameObject* sparks = tw.Create("Sparks");
    sparks->transform()->SetPosition({-1.5f, 1, 4});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->speed = 0;
    ps->lifetime = 5;
    ps->Emit(40);

    GameObject* radar = tw.Create("Radar");
    auto* hud = radar->AddComponent<HudMarkers>();
    hud->color = Color(1, 1, 0, 1);
    hud->size = 20;
    redBox->gameObject()->AddComponent<HudMarker>()->offset = {0, 1.2f, 0};
    hud->SetEnabled(false);
    tw->project().rendererFeatures = {{"glow", false}};
    Capture();
    const RenderStats s = renderer->stats();
    EXPECT_EQ(s.objects, 32);
    EXPECT_EQ(s.drawCalls, 3) << "boxes unlit, the sphere lit, and one particle batch";
    EXPECT_EQ(s.particles, 40);
    EXPECT_EQ(s.markers, 0);

    // The optional glow draws the glowing particles once more, as halos round them.
    tw->project().rendererFeatures = {{"glow", true}};
    Capture();
    EXPECT_EQ(renderer->stats().drawCalls, 4);
    EXPECT_EQ(renderer->stats().particles, 40);
    tw->project().rendererFeatures = {{"glow", false}};

    hud->SetEnabled(true);
    Capture();
    EXPECT_EQ(renderer->stats().markers, 1);
    const glm::vec3 at = world->WorldToScreenPoint({0, 1.2f, 5}, {kWidth, kHeight});
    const Rgb m = At(static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
    EXPECT_GT(m.r, 200);
    EXPECT_GT(m.g, 200);
    EXPECT_LT(m.b, 60);
}

TEST_F(RenderPicture, WhatTheCameraCannotSeeIsCulledAndThePictureStaysTheSame) {
    // At 5 m ahead the view spans 3.85 m to either side.
    Box("Behind", {0, 0, -5}, 1.0f, Color(0, 1, 0, 1), 0);
    Box("FarLeft", {-30, 0, 5}, 1.0f, Color(0, 1, 0, 1), 0);
    Box("Overhead", {0, 30, 5}, 1.0f, Color(0, 1, 0, 1), 0);
    Box("AtTheEdge", {-4.0f, 0, 5}, 1.0f, Color(0, 0, 1, 1), 0);
    Capture();
    EXPECT_EQ(renderer->stats().culled, 3);
    EXPECT_EQ(renderer->stats().objects, 2);
    EXPECT_GT(At(1, kHeight / 2).b, 200) << "the box across the edge is drawn";
    const std::vector<std::uint8_t> culled = pixels;

    renderer->SetCulling(false);
    Capture();
    EXPECT_EQ(renderer->stats().culled, 0);
    EXPECT_EQ(renderer->stats().objects, 5);
    EXPECT_TRUE(pixels == culled) << "culling changes nothing on the screen";
}

TEST_F(RenderPicture, ScreenshotToAMissingFolderIsReportedNotFatal) {
    renderer->RequestScreenshot(tw.tempDir() / "no" / "such" / "frame.png");
    tw.Step();
    EXPECT_FALSE(std::filesystem::exists(tw.tempDir() / "no"));
    Capture();
    EXPECT_GT(Centre().r, 200);
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// The showcase at 1280x720: sky above, sand below, something drawn at every stage. Set
// GUNPOST_SHOWCASE_PNG=FILE to keep its picture.
TEST(RenderShowcase, DrawsSkyGroundUnitsAndEffects) {
    RegisterRenderTypes();
    RegisterFxTypes();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    test::TestWorld tw;
    RendererOptions options;
    options.hidden = true;
    std::string why;
    if (!OpenWindow(tw.world(), options, why)) {
        if (std::getenv("GUNPOST_REQUIRE_DISPLAY")) FAIL() << "no display, though one is required: " << why;
        GTEST_SKIP() << "no display to open a window on";
    }
    ASSERT_TRUE(tw->LoadSceneNow("showcase"));
    tw.RunFor(3.0f);  // the smoke takes a while to rise
    const char* keep = std::getenv("GUNPOST_SHOWCASE_PNG");
    const auto file = keep ? std::filesystem::path(keep) : tw.tempDir() / "showcase.png";
    Renderer& renderer = *tw->GetSystem<Renderer>();
    renderer.RequestScreenshot(file);
    tw.Step();
    int w = 0, h = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &w, &h, &n, 3), stbi_image_free);
    ASSERT_TRUE(data);
    ASSERT_EQ(w, 1280);
    auto at = [&](int x, int y) {
        const stbi_uc* p = data.get() + (static_cast<std::size_t>(y) * w + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    const Rgb sky = at(20, 10), sand = at(20, h - 10);
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    EXPECT_GT(sand.r, sand.b) << "sand at the bottom";
    const RenderStats& s = renderer.stats();
    EXPECT_GT(s.objects, 250);
    EXPECT_GT(s.particles, 50);
    // A batch per mesh, material and detail, and the terrain in a few runs of its parts in view.
    EXPECT_LT(s.drawCalls, 30) << "hundreds of parts in a handful of batches";
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// With no display to reach, opening answers false and the world stays headless (and
// still steps, with its renderers, cameras and particles kept but not drawn).
TEST(RendererOpen, WithoutADisplayTheWorldStaysHeadless) {
    RegisterRenderTypes();
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);  // no falling back to the console or an invisible driver
    test::TestWorld tw;
    tw.Create("Box")->AddComponent<MeshRenderer>();
    tw.Create("Eye")->AddComponent<Camera>();
    EXPECT_FALSE(Renderer::Open(tw.world()));
    unsetenv("SDL_VIDEODRIVER");
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(tw->GetSystem<Renderer>(), nullptr);
    EXPECT_TRUE(Application::isHeadless);
    tw.Step(3);
}

}  // namespace
}  // namespace gp
