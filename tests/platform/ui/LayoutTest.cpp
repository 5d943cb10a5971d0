/*
 * Checks how elements get their rectangles and what the UI system makes of them, with no window
 * and no frame stepped. The tests set fields on components under the fixture's canvas, then read
 * the results back through rect(), CanvasGroup::Inherited() or BuildDrawList(). Layout rectangles
 * are in canvas units with y pointing up, while draw items are in window pixels, so the canvas
 * scale lies between the two. Since nothing is stepped, a changed field must show in the very next
 * call.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gp {
namespace {

using LayoutTest = test::UiFixture;

// The anchors span a part of the parent, sizeDelta is added to that span, and the pivot says which
// point of the result the position places. For "stretched, inset" the span is 400 x 200, so the
// size is 380 x 190; centred on (300, 150) it starts at (110, 55).
TEST_F(LayoutTest, RectanglesFollowAnchorsPivotAndParents) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;
    };
    // Parent: 400 x 200 with its lower left corner at (100, 50).
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{280, 140}, {320, 160}}},
        {"corner anchor, corner pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -5},
         {40, 20},
         {{450, 225}, {490, 245}}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{110, 55}, {490, 245}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {{100, 60}, {500, 90}}},
    };
    GameObject* parent = tw.Create("Parent");
    parent->transform()->SetParent(canvasObject->transform());
    auto* pr = parent->AddComponent<RectTransform>();
    // With anchors and pivot at zero, anchoredPosition is the parent's lower left corner itself,
    // which puts it at (100, 50).
    pr->anchorMin = pr->anchorMax = pr->pivot = glm::vec2(0.0f);
    pr->anchoredPosition = {100, 50};
    pr->sizeDelta = {400, 200};
    GameObject* child = tw.Create("Child");
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<RectTransform>();
    // One child serves all the cases, so each case writes all five fields and nothing carries over
    // from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.position;
        r->sizeDelta = c.size;
        EXPECT_EQ(r->rect(), c.expected);
    }
}

// The scale blends the ratios of window to reference, here 1280 x 720: a match of 0 takes the
// width's ratio, 1 the height's, and 0.5 their geometric mean. At 2560 x 720 the ratios are 2 and
// 1, which gives the square root of 2 and not 1.5.
TEST_F(LayoutTest, TheCanvasScalesTheReferenceToTheWindow) {
    struct Case {
        glm::ivec2 window;
        float match;
        float scale;
        glm::vec2 units;
    };
    for (const Case c :
         {Case{{1280, 720}, 0.5f, 1.0f, {1280, 720}}, Case{{2560, 1440}, 0.5f, 2.0f, {1280, 720}},
          Case{{1280, 1440}, 0.0f, 1.0f, {1280, 1440}}, Case{{1280, 1440}, 1.0f, 2.0f, {640, 720}},
          Case{{2560, 720}, 0.5f, std::sqrt(2.0f), {2560 / std::sqrt(2.0f), 720 / std::sqrt(2.0f)}}}) {
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y << " match " << c.match);
        input().ApplyScreenSize(c.window);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->rect().max.x, c.units.x, 1e-2f);
        EXPECT_NEAR(canvas->rect().max.y, c.units.y, 1e-2f);
    }
    // A full-screen element covers the window in pixels, whatever its size.
    input().ApplyScreenSize({1920, 1080});
    // The size of zero matters: once anchorMax is 1, sizeDelta adds nothing to the span and the
    // element is exactly the canvas. 1920 / 1280 and 1080 / 720 are both 1.5, so the match value
    // left by the last case makes no difference.
    GameObject* full = Element("Full", {0, 0}, {0, 0});
    auto* r = full->GetComponent<RectTransform>();
    r->anchorMax = glm::vec2(1.0f);
    r->pivot = glm::vec2(0.0f);
    full->AddComponent<Image>();
    const UiDrawList list = ui().BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list[0].rect.max.x, 1920.0f, 1e-2f);
    EXPECT_NEAR(list[0].rect.max.y, 1080.0f, 1e-2f);
}

TEST_F(LayoutTest, GroupsMultiplyAlphaAndPassInteractabilityDown) {
    GameObject* panel = Element("Panel", {640, 360}, {600, 300});
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* inner = Element("Inner", {640, 360}, {200, 100}, panel);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    auto* image = inner->AddComponent<Image>();
    image->color = Color(1, 0, 0, 0.8f);

    UiDrawList list = ui().BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    // The image's own 0.8 times 0.5 from each of the two groups is 0.2.
    EXPECT_NEAR(list[0].color.a, 0.2f, 1e-6f);
    EXPECT_EQ(CanvasGroup::Inherited(inner).interactable, true);

    outer->interactable = false;
    // The two flags are cleared on different groups on purpose: one has to come down from the
    // parent, the other must stay with the child.
    innerGroup->blocksRaycasts = false;
    const CanvasGroup::State s = CanvasGroup::Inherited(inner);
    EXPECT_FALSE(s.interactable) << "a parent group that is not interactable rules its children";
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_TRUE(CanvasGroup::Inherited(panel).blocksRaycasts) << "a child group does not reach up";

    // Only the outer group's 0.5 is left once the inner one is disabled.
    innerGroup->SetEnabled(false);
    EXPECT_NEAR(CanvasGroup::Inherited(inner).alpha, 0.5f, 1e-6f) << "a disabled group counts for nothing";
    outer->alpha = 0.0f;
    EXPECT_TRUE(ui().BuildDrawList().empty()) << "an invisible group draws nothing";
}

TEST_F(LayoutTest, ImagesTextsAndOutlinesBecomeDrawItemsInHierarchyOrder) {
    // Twice the reference size gives a scale of 2, so a mix-up of units and pixels shows in the
    // numbers below.
    input().ApplyScreenSize({2560, 1440});
    GameObject* bar = Element("Bar", {640, 360}, {200, 20});
    auto* image = bar->AddComponent<Image>();
    image->imageType = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->SetFillAmount(1.5f);
    auto* outline = bar->AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 0.5f);
    outline->effectDistance = {2, -2};
    GameObject* label = Element("Label", {640, 360}, {200, 20}, bar);
    auto* text = label->AddComponent<Text>();
    text->text = "100 %";
    text->fontSize = 20;
    text->alignment = TextAnchor::MiddleCenter;

    const UiDrawList list = ui().BuildDrawList();
    // The order is part of the check: outline copies come before their image so that they lie
    // behind it, and the child's text comes after its parent.
    ASSERT_EQ(list.size(), 6u) << "four outline copies, the image, the text";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].color.a, 0.5f);
        EXPECT_EQ(std::abs(list[i].rect.min.x - list[4].rect.min.x), 4.0f) << "2 units at a scale of 2";
    }
    EXPECT_EQ(list[4].kind, UiDrawItem::Kind::RadialFill);
    EXPECT_EQ(list[4].fill, 1.0f) << "the fill stays within 0 to 1";
    EXPECT_EQ(list[5].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(list[5].fontSize, 40.0f);
    EXPECT_EQ(list[5].text, "100 %");

    // Three different ways to draw nothing: a disabled component, a fill of zero and an inactive
    // object. Any one of them failing leaves an item in the list.
    outline->SetEnabled(false);
    image->SetFillAmount(0.0f);
    label->SetActive(false);
    EXPECT_TRUE(ui().BuildDrawList().empty());
}

TEST_F(LayoutTest, ASliderKeepsItsValueInRangeAndMovesItsFill) {
    GameObject* bar = Element("Health", {640, 360}, {400, 20});
    GameObject* fill = Element("Fill", {640, 360}, {0, 0}, bar);
    auto* fr = fill->GetComponent<RectTransform>();
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fr;
    slider->SetMaxValue(1000.0f);
    slider->SetValue(250.0f);
    // The fill follows the value through its right anchor: 250 of 1000 is 0.25 of the bar's width.
    EXPECT_FLOAT_EQ(fr->anchorMax.x, 0.25f);
    slider->SetValue(1500.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1000.0f);
    slider->SetValue(-5.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(fr->anchorMax.x, 0.0f);
    // 600 is valid under the maximum of 1000; lowering that to 300 must clamp the stored value at
    // once, without another SetValue.
    slider->SetValue(600.0f);
    slider->SetMaxValue(300.0f);
    EXPECT_FLOAT_EQ(slider->value(), 300.0f) << "a lower maximum pulls the value in";
}

}  // namespace
}  // namespace gp
