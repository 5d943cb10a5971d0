#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPoseFollowsTheParentChain) {
    test::TestWorld tw;
    Transform* turret = tw.Create("turret")->transform();
    Transform* gun = tw.Create("gun")->transform();
    gun->SetParent(turret, false);
    gun->SetLocalPosition({0, 1, 2});
    turret->SetPosition({10, 0, 0});
    turret->SetLocalEulerAngles({0, 90, 0});  // heading right
    ExpectNear(gun->position(), {12, 1, 0});
    ExpectNear(gun->forward(), {1, 0, 0});
    turret->SetLocalScale({2, 2, 2});
    ExpectNear(gun->position(), {14, 2, 0});

    // Re-parenting keeps the world pose by default.
    const glm::vec3 before = gun->position();
    gun->SetParent(nullptr);
    ExpectNear(gun->position(), before);
    ExpectNear(gun->lossyScale(), {2, 2, 2});
}

// A back end that last looked at a pose holds its version: every later change above must show,
// also one made while the pose below is still out of date, and a move to another parent.
TEST(TransformTest, TheVersionRisesWithEveryChangeAboveAndThePoseBelowFollowsIt) {
    test::TestWorld tw;
    Transform* body = tw.Create("body")->transform();
    Transform* arm = tw.Create("arm")->transform();
    Transform* hand = tw.Create("hand")->transform();
    Transform* other = tw.Create("other")->transform();
    arm->SetParent(body, false);
    hand->SetParent(arm, false);
    hand->SetLocalPosition({0, 0, 1});
    ExpectNear(hand->position(), {0, 0, 1});

    std::uint64_t seen = hand->version();
    auto changed = [&] {
        const std::uint64_t now = hand->version();
        const bool rose = now != seen;
        seen = now;
        return rose;
    };
    body->SetPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    arm->SetLocalPosition({0, 2, 0});  // the hand is still out of date from the body's move
    EXPECT_TRUE(changed());
    body->SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(changed());
    ExpectNear(hand->position(), {2, 2, 0});
    EXPECT_FALSE(changed()) << "reading a pose changes nothing";
    other->SetPosition({5, 0, 0});
    EXPECT_FALSE(changed()) << "not above the hand";
    hand->SetParent(other, false);
    EXPECT_TRUE(changed()) << "under a parent that last moved before the old one did";
    ExpectNear(hand->position(), {5, 0, 1});
    other->SetPosition({6, 0, 0});
    EXPECT_TRUE(changed());
    ExpectNear(hand->position(), {6, 0, 1});
}

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    // Pitching down by 90 then heading by 90: forward ends up pointing down.
    ExpectNear(Math::Euler(90, 90, 0) * glm::vec3(0, 0, 1), {0, -1, 0});
    // Roll first: the roll never changes where forward points.
    ExpectNear(Math::Euler(0, 0, 45) * glm::vec3(0, 0, 1), {0, 0, 1});
    for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 100, 5), glm::vec3(0, 270, 0)}) {
        ExpectNear(Math::EulerAngles(Math::Euler(e)), e);
    }
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    test::TestWorld tw;
    Transform* t = tw.Create("eye")->transform();
    t->SetPosition({1, 1, 1});
    t->LookAt({1, 1, 11});
    ExpectNear(t->forward(), {0, 0, 1});
    t->LookAt({-9, 1, 1});
    ExpectNear(t->forward(), {-1, 0, 0});
    ExpectNear(t->up(), {0, 1, 0});
    EXPECT_NEAR(Math::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(Math::DeltaAngle(10, 350), -20.0f, 1e-4f);
}

}  // namespace
}  // namespace gp
