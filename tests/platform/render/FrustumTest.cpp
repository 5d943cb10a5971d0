/*
 * Checks which boxes a camera's view frustum keeps and how bounding boxes are built and
 * transformed. The frustum tests place boxes around a known camera, then move and turn that camera
 * and take a new frustum from its matrices. The bounds tests compare enclosing and transformed
 * boxes with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A camera at the origin facing +Z, 60 degrees high at 16:9: at 10 m ahead the view spans
// 5.77 m up and down and 10.26 m left and right; it reaches from 0.3 m to 100 m.
class FrustumTest : public ::testing::Test {
  protected:
    // The far plane is set here because the cases at 100.5 m and 102 m depend on it being at 100
    // m.
    void SetUp() override {
        RegisterRenderTypes();
        eye = tw.Create("Eye");
        camera = eye->AddComponent<Camera>();
        camera->farClipPlane = 100.0f;
    }
    // Built from the camera's present matrices on each call, so a frustum taken before the eye
    // moves does not follow it.
    Frustum View() const { return Frustum(camera->projectionMatrix(16.0f / 9.0f) * camera->viewMatrix()); }

    test::TestWorld tw;
    GameObject* eye = nullptr;
    Camera* camera = nullptr;
};

TEST_F(FrustumTest, KeepsBoxesInsideOrAcrossAPlaneAndLeavesOutThoseBeyondOne) {
    // Each box is a centre and half sizes. The left one spans x from -15 to -13, and at its far
    // side, 11 m ahead, the view reaches only 11.29 m, so it is out. Centred at -10.8 the box
    // reaches in to -9.8, inside the 10.26 m at 10 m. The long thin box has its centre outside the
    // view but runs from -70 to 10, so testing centres alone would lose it.
    struct Case {
        const char* what;
        Bounds box;
        bool seen;
    } cases[] = {
        {"ahead", {{0, 0, 10}, {0.5f, 0.5f, 0.5f}}, true},
        {"round the camera", {{0, 0, 0}, {50, 50, 50}}, true},
        {"left of the view", {{-14, 0, 10}, {1, 1, 1}}, false},
        {"right of the view", {{14, 0, 10}, {1, 1, 1}}, false},
        {"below the view", {{0, -8, 10}, {1, 1, 1}}, false},
        {"above the view", {{0, 8, 10}, {1, 1, 1}}, false},
        {"behind the camera", {{0, 0, -5}, {1, 1, 1}}, false},
        {"nearer than the near plane", {{0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}}, false},
        {"beyond the far plane", {{0, 0, 102}, {1, 1, 1}}, false},
        {"across the left edge", {{-10.8f, 0, 10}, {1, 1, 1}}, true},
        {"across the right edge", {{10.8f, 0, 10}, {1, 1, 1}}, true},
        {"across the bottom edge", {{0, -6.3f, 10}, {1, 1, 1}}, true},
        {"across the top edge", {{0, 6.3f, 10}, {1, 1, 1}}, true},
        {"across the near plane", {{0, 0, 0.3f}, {0.1f, 0.1f, 0.1f}}, true},
        {"across the far plane", {{0, 0, 100.5f}, {1, 1, 1}}, true},
        {"long and thin across the view", {{-30, 0, 10}, {40, 0.1f, 0.1f}}, true},
    };
    const Frustum view = View();
    for (const Case& c : cases)
        EXPECT_EQ(view.MaySee(c.box), c.seen) << c.what;

    // Moved and turned to face +X from above the ground.
    eye->transform()->SetPosition({0, 5, 0});
    eye->transform()->SetRotation(Math::Euler(0, 90, 0));
    const Frustum turned = View();
    EXPECT_TRUE(turned.MaySee({{10, 5, 0}, {1, 1, 1}}));
    // This spot was straight ahead before the turn and is now off to the side.
    EXPECT_FALSE(turned.MaySee({{0, 5, 10}, {1, 1, 1}}));
    EXPECT_FALSE(turned.MaySee({{10, -3, 0}, {1, 1, 1}})) << "below the view, though ahead of it";
}

TEST(Bounds, EnclosesPointsAndFollowsATransform) {
    // The points span -1 to 1, 0 to 4 and 3 to 5, which gives the centre and half sizes below.
    const Bounds box = Bounds::Enclosing({{1, 2, 3}, {-1, 0, 5}, {0, 4, 4}});
    EXPECT_EQ(box.centre, glm::vec3(0, 2, 4));
    EXPECT_EQ(box.extents, glm::vec3(1, 2, 1));
    // An empty list gives a box of no size.
    EXPECT_EQ(Bounds::Enclosing({}).extents, glm::vec3(0));

    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    // The result stays aligned to the axes, so a turned box grows to hold its corners: at 45
    // degrees each half size becomes 0.5 * 0.7071 + 0.5 * 0.7071 = 0.7071. In the last case
    // scaling comes first, making the x half size 2, and the quarter turn then carries it onto z.
    struct Case {
        const char* what;
        glm::mat4 transform;
        Bounds expected;
    } cases[] = {
        {"moved", glm::translate(glm::mat4(1), {3, 0, -2}), {{3, 0, -2}, {0.5f, 0.5f, 0.5f}}},
        {"scaled", glm::scale(glm::mat4(1), {2, 1, 4}), {{0, 0, 0}, {1, 0.5f, 2}}},
        {"turned 45 degrees about y",
         glm::mat4_cast(Math::Euler(0, 45, 0)),
         {{0, 0, 0}, {0.7071f, 0.5f, 0.7071f}}},
        {"moved, turned and scaled",
         glm::translate(glm::mat4(1), {0, 1, 0}) * glm::mat4_cast(Math::Euler(0, 90, 0)) *
             glm::scale(glm::mat4(1), {4, 1, 1}),
         {{0, 1, 0}, {0.5f, 0.5f, 2}}},
    };
    for (const Case& c : cases) {
        const Bounds moved = unit.Transformed(c.transform);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(moved.centre[k], c.expected.centre[k], 1e-4f) << c.what;
            EXPECT_NEAR(moved.extents[k], c.expected.extents[k], 1e-4f) << c.what;
        }
    }
}

}  // namespace
}  // namespace gp
