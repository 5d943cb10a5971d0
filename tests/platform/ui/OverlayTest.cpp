/*
 * Renders a half filled red image through a real, hidden window and looks at the pixels of a
 * screenshot. The image is stretched over the whole canvas, the renderer writes the frame to a
 * PNG, and the test decodes that file to compare a point in each half.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include "UiFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

namespace gp {
namespace {

// Needs a display (a virtual one will do); skipped without.
TEST(OverlayTest, CanvasesAreDrawnOverTheSceneInTheWindow) {
    test::TestWorld tw;
    RendererOptions options;
    options.hidden = true;
    options.width = 320;
    options.height = 180;
    if (!Renderer::Open(tw.world(), options)) GTEST_SKIP() << "no display";
    RegisterUiTypes();
    GameObject* canvasObject = tw.Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* bar = tw.Create("Bar");
    bar->transform()->SetParent(canvasObject->transform());
    auto* r = bar->AddComponent<RectTransform>();
    r->anchorMin = glm::vec2(0.0f);
    r->anchorMax = glm::vec2(1.0f);
    r->sizeDelta = glm::vec2(0.0f);
    auto* image = bar->AddComponent<Image>();
    image->color = Color(1, 0, 0, 1);
    image->imageType = ImageType::Filled;
    image->SetFillAmount(0.5f);

    const auto shot = tw.tempDir() / "ui.png";
    tw->GetSystem<Renderer>()->RequestScreenshot(shot);
    // The request alone produces no file; frames have to run before the PNG can be read.
    tw.Step(2);
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "no screenshot at " << shot;
    // The 4 passed to stbi_load forces four bytes per pixel whatever the PNG holds, hence the
    // factor here.
    auto pixel = [&](int x, int y) {
        return px +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    };
    // The samples lie at 80 and 240 of 320 pixels, well away from the edge of the fill at 160.
    // Taking the middle row keeps the result independent of which way up the image is.
    const stbi_uc* left = pixel(w / 4, h / 2);
    const stbi_uc* right = pixel(w * 3 / 4, h / 2);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[1], 50);
    EXPECT_FALSE(right[0] > 200 && right[1] < 50) << "the fill covers the left half only";
    stbi_image_free(px);
}

}  // namespace
}  // namespace gp
