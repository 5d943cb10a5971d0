/*
 * Checks the launch velocity worked out from two points, an elevation in degrees and gravity.
 * Reachable throws are confirmed by flying the shell with ArrivalAbove, independently of how the
 * velocity was found, and unreachable ones by an empty result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Ballistics.h"

namespace gp {
namespace {

constexpr float g = 9.81f;

// Where a shell launched at `v` from `from` is when it has covered the horizontal distance to `to`.
glm::vec3 ArrivalAbove(const glm::vec3& from, const glm::vec3& to, const glm::vec3& v) {
    // Horizontal speed is constant in flight, so time is distance over speed; a vertical launch
    // would divide by zero. For 40 units at 45 degrees the speed is about 14, the time 2.86
    // seconds, and the rise and the fall are both 40.
    const float horizontalSpeed = glm::length(glm::vec2(v.x, v.z));
    const float t = glm::length(glm::vec2(to.x - from.x, to.z - from.z)) / horizontalSpeed;
    return from + v * t + glm::vec3(0, -0.5f * g * t * t, 0);
}

TEST(BallisticsTest, AShellAt45DegreesToAPointAtTheSameHeight40UnitsAwayLeavesAtTheRootOf40G) {
    const auto v = Ballistics::LaunchVelocity({0, 0, 0}, {40, 0, 0}, 45, g);
    ASSERT_TRUE(v);
    // Level range is v² · sin(2 · elevation) / g, and the sine is 1 at 45 degrees, so v is about
    // 19.8.
    EXPECT_NEAR(glm::length(*v), std::sqrt(40 * g), 1e-3f);
    EXPECT_NEAR(v->x, v->y, 1e-4f);
    EXPECT_NEAR(v->z, 0, 1e-6f);
}

TEST(BallisticsTest, EveryReachableThrowLandsOnItsPoint) {
    struct Case {
        glm::vec3 from, to;
        float elevation;
    };
    const Case cases[] = {
        {{0, 0, 0}, {40, 0, 0}, 45},    {{5, 2, -3}, {-20, 2, 30}, 30}, {{0, 0, 0}, {0, 8, 60}, 60},
        {{0, 10, 0}, {25, -5, 25}, 20}, {{0, 0, 0}, {3, 0, 0}, 85},     {{0, 0, 0}, {80, -40, 0}, 10},
    };
    for (const Case& c : cases) {
        const auto v = Ballistics::LaunchVelocity(c.from, c.to, c.elevation, g);
        ASSERT_TRUE(v) << c.elevation;
        const glm::vec3 at = ArrivalAbove(c.from, c.to, *v);
        EXPECT_NEAR(at.x, c.to.x, 1e-2f);
        EXPECT_NEAR(at.y, c.to.y, 1e-2f) << "elevation " << c.elevation;
        EXPECT_NEAR(at.z, c.to.z, 1e-2f);
        // Other angles can hit the same point, so landing there does not prove that the requested
        // elevation was kept.
        EXPECT_NEAR(glm::degrees(std::asin(v->y / glm::length(*v))), c.elevation, 1e-2f);
    }
}

TEST(BallisticsTest, ThrowsThatCannotReachTheirPointGiveNothing) {
    EXPECT_FALSE(Ballistics::LaunchVelocity({0, 0, 0}, {40, 0, 0}, 0, g));
    EXPECT_FALSE(Ballistics::LaunchVelocity({0, 0, 0}, {40, 0, 0}, 90, g));
    EXPECT_FALSE(Ballistics::LaunchVelocity({0, 0, 0}, {40, 0, 0}, -10, g));
    EXPECT_FALSE(Ballistics::LaunchVelocity({0, 0, 0}, {0, -5, 0}, 45, g));   // straight below
    // At 45 degrees the aiming line is 10 high at distance 10, and gravity keeps the shell below
    // it.
    EXPECT_FALSE(Ballistics::LaunchVelocity({0, 0, 0}, {10, 10, 0}, 45, g));  // on the line of the throw
    EXPECT_FALSE(Ballistics::LaunchVelocity({0, 0, 0}, {10, 30, 0}, 45, g));  // above it
    EXPECT_FALSE(Ballistics::LaunchVelocity({0, 0, 0}, {40, 0, 0}, 45, 0));   // no gravity
}

}  // namespace
}  // namespace gp
