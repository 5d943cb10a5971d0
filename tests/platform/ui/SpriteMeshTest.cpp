/*
 * Checks that a sprite turned into a coloured triangle mesh still looks like its pixels. Paint
 * builds test pictures from a function, SpriteMesh::Make converts them, and Drawn evaluates the
 * mesh at a point the way a rasteriser would, so that mesh and texels can be compared directly.
 * Make has three outcomes to tell apart: a mesh, a mesh without triangles, and no mesh at all.
 */
#include "platform/ui/SpriteMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/ui/Sprite.h"

namespace gp {
namespace {

// In steps of a 0 to 255 channel; the tests pass it to Make and measure the result against the
// same number.
constexpr float kTolerance = 4.0f;

// The function gets whole texel indices and answers in 0 to 255; values outside are clamped before
// rounding, so they cannot wrap around in a byte. Rows are stored one after another, four bytes
// per texel.
Sprite Paint(int w, int h, const std::function<glm::vec4(float x, float y)>& texel) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec4 c = glm::clamp(texel(static_cast<float>(x), static_cast<float>(y)), 0.0f, 255.0f);
            for (int k = 0; k < 4; ++k)
                rgba.push_back(static_cast<std::uint8_t>(std::lround(c[k])));
        }
    return Sprite(w, h, std::move(rgba));
}

// What the mesh draws at (u, v), 0 to 255; none where no triangle covers it.
std::optional<glm::vec4> Drawn(const SpriteMesh& m, glm::vec2 p) {
    // The first triangle that contains the point decides.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec2 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                        c = m.positions[m.indices[i + 2]];
        // Twice the signed area. The weights below are divided by it, so the signs cancel and
        // triangles of either winding work.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
        const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        // The small slack keeps points on an edge shared by two triangles from being rejected by
        // both through rounding.
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        return (m.colors[m.indices[i]] * wa + m.colors[m.indices[i + 1]] * wb +
                m.colors[m.indices[i + 2]] * wc) *
               255.0f;
    }
    return std::nullopt;
}

// A splash like the battle's: red, dense at the edges, clear in an oval middle, with soft
// darker drops.
Sprite Splash() {
    return Paint(96, 54, [](float x, float y) {
        const float dx = (x - 47.5f) / 48.0f, dy = (y - 26.5f) / 27.0f;
        // Alpha is 0 up to a distance of 0.55 and then climbs by 500 per unit, reaching its cap of
        // 230 at 0.55 + 0.46 = 1.01, near the picture's edges.
        float a = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.55f) * 500.0f, 0.0f, 230.0f);
        float r = 190.0f;
        for (const glm::vec3 drop : {glm::vec3(20, 40, 7), glm::vec3(70, 12, 9), glm::vec3(60, 45, 5)}) {
            // A drop is x, y and radius. At its centre inside is 1, giving alpha 255 and a red of
            // 190 - 80 = 110; at the radius it has faded to nothing.
            const float d = std::hypot(x - drop.x, y - drop.y) / drop.z;
            const float inside = std::clamp(1.0f - d, 0.0f, 1.0f);
            a = std::max(a, 255.0f * inside);
            r -= 80.0f * inside;
        }
        return glm::vec4(r, 10.0f, 12.0f, a);
    });
}

TEST(SpriteMeshTest, ASmoothPictureIsRedrawnWithinTheToleranceAndItsClearPartIsLeftOut) {
    const Sprite splash = Splash();
    const auto mesh = SpriteMesh::Make(splash, kTolerance, 8192);
    ASSERT_TRUE(mesh);
    // For 96 x 54 texels the bound is 5184 / 2 = 2592 triangles.
    EXPECT_LT(mesh->indices.size() / 3, static_cast<std::size_t>(splash.width() * splash.height()) / 2)
        << "no cheaper than a triangle pair per texel";
    const auto* rgba = splash.rgba().data();
    // The outermost ring of texels is left out of the comparison.
    for (int y = 1; y + 1 < splash.height(); ++y)
        for (int x = 1; x + 1 < splash.width(); ++x) {
            // Half a texel is added because a texel's value belongs to its centre.
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(splash.width()),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(splash.height()));
            const std::uint8_t* t = rgba + (static_cast<std::size_t>(y) * splash.width() + x) * 4;
            const glm::vec4 truth(t[0], t[1], t[2], t[3]);
            const auto drawn = Drawn(*mesh, p);
            if (!drawn) {
                // Leaving a texel out is allowed only where alpha is exactly 0; the tolerance does
                // not apply here.
                EXPECT_EQ(truth.a, 0.0f) << "texel " << x << ", " << y << " left out";
                continue;
            }
            EXPECT_NEAR(drawn->a, truth.a, kTolerance) << "texel " << x << ", " << y;
            // Colours are compared after weighting by alpha, so a wrong colour under an alpha near
            // 0 does not count. The product carries the error of both factors, hence twice the
            // tolerance.
            for (int k = 0; k < 3; ++k)  // a colour shows as far as its alpha does
                EXPECT_NEAR((*drawn)[k] * drawn->a / 255.0f, truth[k] * truth.a / 255.0f, 2.0f * kTolerance)
                    << "texel " << x << ", " << y << ", channel " << k;
        }
    EXPECT_FALSE(Drawn(*mesh, {0.5f, 0.5f})) << "the clear middle is drawn";
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)})
        EXPECT_TRUE(Drawn(*mesh, corner)) << "the edges reach the rectangle's corners";
}

TEST(SpriteMeshTest, PlainPicturesTakeTwoTrianglesClearOnesNoneAndDetailedOnesAreLeftToTheTexture) {
    struct Case {
        const char* name;
        Sprite sprite;
        std::optional<std::size_t> triangles;  // none: no mesh
    };
    // The gradient peaks at 5 * 39 = 195 and 8 * 29 = 232, so Paint clamps nothing and it stays
    // linear, which two triangles can reproduce. In the noise 97 and 31 are odd, so alpha flips
    // between 0 and 255 from each texel to the next, like a chessboard.
    const Case cases[] = {
        {"one colour", Paint(40, 30, [](float, float) { return glm::vec4(200, 30, 30, 150); }), 2},
        {"a gradient", Paint(40, 30, [](float x, float y) { return glm::vec4(5 * x, 8 * y, 0, 255); }), 2},
        {"clear", Paint(40, 30, [](float, float) { return glm::vec4(0); }), 0},
        {"noise",
         Paint(40, 30,
               [](float x, float y) { return glm::vec4(255, 0, 0, std::fmod(x * 97 + y * 31, 2) * 255); }),
         std::nullopt},
        {"a single texel", Paint(1, 1, [](float, float) { return glm::vec4(255); }), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto mesh = SpriteMesh::Make(c.sprite, kTolerance, 100);
        // Checked first, and fatally, because a clear picture must give an empty mesh while a
        // refused one gives none; only then may the count be read.
        ASSERT_EQ(mesh.has_value(), c.triangles.has_value()) << c.name;
        if (mesh) {
            EXPECT_EQ(mesh->indices.size() / 3, *c.triangles) << c.name;
        }
    }
}

}  // namespace
}  // namespace gp
