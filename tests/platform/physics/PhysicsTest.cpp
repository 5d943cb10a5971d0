/*
 * Checks the physics components by building small scenes, stepping them at 50 frames a second and
 * reading back poses, velocities, query results and recorded contacts. Most tests share a fixture
 * that makes static boxes and dynamic balls, while the table tests build a fresh world for each
 * case so that nothing carries over. Contacts are gathered by a logging component that can also
 * run a callback from inside the contact hook, which is how changes to the world during a hook are
 * tested. Scene edits are generally followed by at least one step before a query, and the expected
 * numbers come from the geometry and the step length. The last test loads bad scene data and looks
 * for the reported errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/SceneBuild.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Keeps a copy of each entered contact and then runs the optional callback. The copy is stored
// first, so hits already includes the current contact when onHit runs. The callback runs inside
// the physics contact hook, so whatever it changes happens while contacts are still being handed
// out.
struct ContactLog : Component {
    std::vector<Collision> hits;
    std::function<void(const Collision&)> onHit;
    void OnCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        if (onHit) onHit(c);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // The rate is a static, which is why the tests that build their own world set it again for
    // themselves.
    PhysicsTest() { Application::targetFrameRate = 50; }  // one physics step per frame

    // Has no Rigidbody, so the box stays put unless a test adds one. The position is the centre
    // and size is the full extent: a height of 1 centred at -0.5 ends at height 0.
    GameObject* StaticBox(const std::string& name, glm::vec3 at, glm::vec3 size, int layer = 0) {
        GameObject* g = tw.Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }
    // The top surface lies at height 0, so a resting ball has its centre at exactly its own
    // radius. Layer 18 lets a query pick out the ground by mask.
    GameObject* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, 18); }
    // The body is dynamic and subject to gravity from the start; tests that want it floating or
    // held switch that off before the first step.
    GameObject* Ball(const std::string& name, glm::vec3 at, float radius = 0.5f, int layer = 0) {
        GameObject* g = tw.Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        g->AddComponent<SphereCollider>()->radius = radius;
        g->AddComponent<Rigidbody>();
        return g;
    }

    test::TestWorld tw;
};

TEST_F(PhysicsTest, ANewContactReachesBothObjectsOnceWithPointsAndNormals) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    // The ball's underside is 1.5 above the ground, a fall of a little over half a second. The
    // rest of the 2 s is spent in contact, which must not be entered again.
    GameObject* ball = Ball("Ball", {0, 2, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    tw.RunFor(2.0f);

    // These checks stop the test on failure because the lines after them index hits[0].
    ASSERT_EQ(ballLog->hits.size(), 1u) << "resting contact is entered once";
    ASSERT_EQ(groundLog->hits.size(), 1u);
    const Collision& onBall = ballLog->hits[0];
    EXPECT_EQ(onBall.gameObject(), ground);
    // The ground has no Rigidbody, so the ball's record names the object and leaves the body null.
    // The ground's record of the same contact does carry the ball's body.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    ASSERT_GE(onBall.contactCount(), 1);
    EXPECT_NEAR(onBall.GetContact(0).point.y, 0.0f, 0.05f) << "the point lies on the ground's surface";
    EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f) << "the normal points out of the ground";
    const Collision& onGround = groundLog->hits[0];
    EXPECT_EQ(onGround.gameObject(), ball);
    EXPECT_EQ(onGround.rigidbody, ball->GetComponent<Rigidbody>());
    // Each side gets the contact as seen against the other object, so the two normals are
    // opposite: +1 in the ball's record, -1 in the ground's.
    EXPECT_NEAR(onGround.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onGround.GetContact(0).point.y, 0.0f, 0.05f) << "the point lies on the ball";
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << "the dynamic body wrote its pose back";
}

TEST_F(PhysicsTest, AColliderBelowABodyBelongsToItAndNamesTheBodysObject) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* truck = tw.Create("Truck");
    truck->transform()->SetPosition({0, 3, 0});
    auto* truckLog = truck->AddComponent<ContactLog>();
    GameObject* hull = tw.Create("Hull");
    hull->transform()->SetParent(truck->transform(), false);
    // The hull hangs 1 below the truck, so it starts at height 2 and comes to rest at 0.5 with the
    // truck's origin at 1.5. The truck has no collider of its own, so any contact it hears comes
    // through the hull.
    hull->transform()->SetLocalPosition({0, -1, 0});
    auto* hullBox = hull->AddComponent<BoxCollider>();
    auto* hullLog = hull->AddComponent<ContactLog>();
    auto* body = truck->AddComponent<Rigidbody>();  // added after its collider on purpose
    tw.RunFor(2.0f);

    ASSERT_EQ(groundLog->hits.size(), 1u);
    EXPECT_EQ(groundLog->hits[0].collider, hullBox);
    EXPECT_EQ(groundLog->hits[0].rigidbody, body);
    EXPECT_EQ(groundLog->hits[0].gameObject(), truck) << "the body's object, not the collider's";
    EXPECT_EQ(hullLog->hits.size(), 1u) << "the collider's own object hears the contact";
    EXPECT_EQ(truckLog->hits.size(), 1u) << "and so does the body's object";
    EXPECT_NEAR(hull->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(hullBox->attachedRigidbody(), body);
}

// At 400 units a second the sphere covers 8 units per step, while the wall is 0.2 thick, so plain
// stepping could jump over it. From -10 the positions would be -10, -2, 6; from -13.3 they would
// be -13.3, -5.3, 2.7. No stop touches the wall, and only a swept test can find the hit.
TEST(PhysicsTableTest, FastSpheresDoNotTunnelThroughThinBoxes) {
    Application::targetFrameRate = 50;
    struct Case {
        bool kinematicWall;
        float start;
        float radius;
        float side;  // how far off the wall's middle the sphere flies
    };
    // The three starts put the wall at different fractions of a step. In the wide cases the centre
    // flies at x 2.2, past the wall's end at 2.0, but a radius of 0.3 reaches in to 1.9. A sweep
    // of the centre alone would miss that contact, so the full radius has to count.
    const std::vector<Case> cases = {
        {false, -10.0f, 0.05f, 0.3f},
        {false, -13.3f, 0.05f, 0.3f},
        {false, -17.7f, 0.05f, 0.3f},
        {true, -10.0f, 0.05f, 0.3f},
        {true, -13.3f, 0.05f, 0.3f},
        {true, -17.7f, 0.05f, 0.3f},
        // A wide ball that only clips the wall's end with its side.
        {false, -13.3f, 0.3f, 2.2f},
        {true, -17.7f, 0.3f, 2.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kinematicWall ? "kinematic" : "static") + " wall, start " +
                     std::to_string(c.start) + ", radius " + std::to_string(c.radius));
        test::TestWorld world;
        GameObject* wall = world.Create("Wall");
        wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
        if (c.kinematicWall) wall->AddComponent<Rigidbody>()->SetKinematic(true);
        GameObject* bullet = world.Create("Bullet");
        bullet->transform()->SetPosition({c.side, 0.2f, c.start});
        bullet->AddComponent<SphereCollider>()->radius = c.radius;
        auto* body = bullet->AddComponent<Rigidbody>();
        body->SetMass(0.01f);
        // Without gravity the flight is a straight line, so the sphere meets the wall at the
        // height and side it was launched from.
        body->SetUseGravity(false);
        body->SetContinuousCollision(true);
        body->SetVelocity({0, 0, 400});
        auto* log = bullet->AddComponent<ContactLog>();
        world.Step(10);
        // Failure here ends the whole table, not just this case, since the next lines read
        // hits[0]. The trace above names the case that stopped it.
        ASSERT_FALSE(log->hits.empty()) << "the bullet never touched the wall";
        EXPECT_EQ(log->hits[0].gameObject(), wall);
        if (c.side > 2.0f) continue;  // a clipped ball glances off the end and flies on
        EXPECT_NEAR(log->hits[0].GetContact(0).normal.z, -1.0f, 0.05f);
        // The wall's far face is at 0.1, and a sphere that had fully left it would have its centre
        // beyond 0.1 plus its radius. The bound therefore rejects a sphere that was reported as a
        // hit but still came out on the other side.
        EXPECT_LT(bullet->transform()->position().z, 0.1f + c.radius) << "it passed through";
    }
}

// A fast body with nothing ahead flies outside the physics world on its own integration; it
// must move exactly as a body the world steps, and hit what it meets after a long flight.
TEST(PhysicsTableTest, AFastBodyInFreeFlightMovesAsTheWorldWouldMoveIt) {
    struct Case {
        const char* name;
        float drag;
        glm::vec3 spin;  // degrees per second
        bool pushedInFlight;
    };
    const std::vector<Case> cases = {
        {"ballistic", 0.0f, glm::vec3(0), false},
        {"with drag", 0.8f, glm::vec3(0), false},
        {"spinning, with drag", 0.3f, {0, 720, 90}, false},
        {"pushed in flight", 0.0f, glm::vec3(0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        Application::targetFrameRate = 50;  // one physics step per frame
        // Launches two bodies that differ in the continuous flag and in x alone. They fly 10 units
        // apart so they cannot touch, and the comparisons below add that offset back.
        auto launch = [&](const char* name, bool fast, float x) {
            GameObject* g = world.Create(name);
            g->transform()->SetPosition({x, 50, 0});
            g->AddComponent<SphereCollider>()->radius = 0.05f;
            auto* body = g->AddComponent<Rigidbody>();
            body->SetMass(0.02f);
            body->SetDrag(c.drag);
            body->SetContinuousCollision(fast);
            body->SetVelocity({0, 20, 300});
            body->SetAngularVelocity(c.spin);
            return body;
        };
        Rigidbody* fast = launch("Fast", true, 0.0f);
        Rigidbody* plain = launch("Plain", false, 10.0f);
        for (int step = 0; step < 40; ++step) {
            // The push lands before step 11, when both bodies are well into their flight. An
            // impulse of 2 on a mass of 0.02 takes 100 off the forward speed, from 300 to 200, and
            // the second push acts above the centre so that it also adds spin. A body flying on
            // its own integration has to take up both.
            if (c.pushedInFlight && step == 10)
                for (Rigidbody* b : {fast, plain}) {
                    b->AddForce({0, 0, -2}, ForceMode::Impulse);
                    b->AddForceAtPosition({1, 0, 0}, b->position() + glm::vec3(0, 0.05f, 0));
                }
            world.Step();
        }
        const glm::vec3 offset(10, 0, 0);
        EXPECT_LT(glm::distance(fast->position() + offset, plain->position()), 1e-3f);
        EXPECT_LT(glm::distance(fast->velocity(), plain->velocity()), 1e-3f);
        EXPECT_LT(glm::distance(fast->angularVelocity(), plain->angularVelocity()), 0.05f);
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped before comparing.
        EXPECT_GT(std::abs(glm::dot(fast->rotation(), plain->rotation())), 0.9999f);
        EXPECT_LT(glm::distance(fast->transform()->position() + offset, plain->transform()->position()),
                  1e-3f)
            << "the pose is written back in flight";
        // With no drag, 40 steps last 0.8 s and take about 7.8 off the upward speed of 20, leaving
        // about 12.2.
        EXPECT_LT(fast->velocity().y, 13.0f) << "gravity acted";
    }
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitOnTheMaskedLayers) {
    // The box is 2 deep and centred at 5, so its front face is at 4, which is the distance
    // expected below. The far box likewise begins at 9. They sit on different layers so that a
    // mask can remove the nearer one.
    StaticBox("Near", {0, 0, 5}, {2, 2, 2}, 21);
    GameObject* far = StaticBox("Far", {0, 0, 10}, {2, 2, 2}, 23);
    GameObject* floor = tw.Create("Floor");
    floor->SetLayer(18);
    // Two triangles make one flat sheet at height -3, wound so that the surface normal points up.
    // It reaches to z 30, which leaves open mesh behind both boxes for the downward ray.
    floor->AddComponent<MeshCollider>()->SetMesh({{-5, -3, -5}, {5, -3, -5}, {5, -3, 30}, {-5, -3, 30}},
                                                 {0, 2, 1, 0, 3, 2});
    tw.Step();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The direction has length 2 but the distance is still 9, so distances are measured in world
    // units whatever the length of the direction vector.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f, 1u << 23))
        << "the nearer box is masked out";
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_EQ(hit.transform(), far->transform());

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.5f)) << "beyond the maximum distance";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1u << 31));

    // At z 20 the ray is clear of both boxes, the farther of which ends at 11. It falls from
    // height 4 to -3, a distance of 7.
    ASSERT_TRUE(Physics::Raycast({0, 4, 20}, {0, -1, 0}, hit, 10.0f, 1u << 18)) << "down onto the mesh";
    EXPECT_EQ(hit.collider->gameObject(), floor);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereAnswersInCreationOrderOnTheMaskedLayers) {
    // The box is centred exactly 3 away, and its near face at 2.5 lies inside the query sphere:
    // overlap is judged by the shape, not by its centre.
    GameObject* a = StaticBox("A", {3, 0, 0}, {1, 1, 1}, 21);
    GameObject* b = Ball("B", {-3, 0, 0}, 0.5f, 23);
    // Kinematic, so gravity does not pull it down during the step before the query.
    b->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* c = StaticBox("C", {0, 0, 3}, {1, 1, 1}, 31);
    // A second collider on the same object must be listed separately, which is why C appears twice
    // in the expected result.
    auto* c2 = c->AddComponent<SphereCollider>();
    StaticBox("Outside", {0, 0, 9}, {1, 1, 1}, 21);
    // Its nearest face is 1.5 away, well within reach, so the mask alone keeps it out. Under the
    // default mask it joins the other four, which gives five.
    StaticBox("OtherLayer", {0, 2, 0}, {1, 1, 1}, 18);
    tw.Step();

    const std::uint32_t mask = (1u << 21) | (1u << 23) | (1u << 31);
    const std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 3.0f, mask);
    const std::vector<Collider*> expected{a->GetComponent<BoxCollider>(), b->GetComponent<SphereCollider>(),
                                          c->GetComponent<BoxCollider>(), c2};
    // Comparing whole vectors checks the order as well as the contents.
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f, 1u << 23).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f).size(), 5u) << "every layer by default";
}

TEST(PhysicsTableTest, IgnoredPairsAndTheLayerMatrixLetBodiesPass) {
    Application::targetFrameRate = 50;
    struct Case {
        const char* what;
        int ballLayer;
        int floorLayer;
        bool ignorePair;
        bool passes;
    };
    // Layer 9 meets layer 0 but not layer 12 in the project used here. The third case repeats the
    // colliding layers, so the ignored pair is the one thing that can let the ball through.
    const std::vector<Case> cases = {
        {"colliding layers", 9, 0, false, false},
        {"layers the project keeps apart", 9, 12, false, true},
        {"an ignored pair", 9, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld world;
        GameObject* floor = world.Create("Floor");
        floor->SetLayer(c.floorLayer);
        auto* floorBox = floor->AddComponent<BoxCollider>();
        floorBox->size = {10, 1, 10};
        GameObject* ball = world.Create("Ball");
        ball->SetLayer(c.ballLayer);
        ball->transform()->SetPosition({0, 3, 0});
        auto* sphere = ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>();
        auto* log = ball->AddComponent<ContactLog>();
        if (c.ignorePair) Physics::IgnoreCollision(sphere, floorBox);
        world.RunFor(1.5f);
        // A ball that is stopped rests on the floor's top at 0.5, far above -1, while free fall
        // over 1.5 s covers about 11 units. A passing ball must also log no contact, so both
        // checks share the same flag.
        EXPECT_EQ(ball->transform()->position().y < -1.0f, c.passes);
        EXPECT_EQ(log->hits.empty(), c.passes);
    }
}

TEST_F(PhysicsTest, IgnoringAPairInAContactHookLetsTheBodyFlyOn) {
    GameObject* post = StaticBox("Post", {0, 0, 0}, {2, 2, 0.5f}, 0);
    GameObject* ball = Ball("Ball", {0, 0, -3}, 0.1f);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 5});
    auto* log = ball->AddComponent<ContactLog>();
    // From the ball's side, c.collider is the post, so the pair is named from inside the hook that
    // reports it. The ignore call has to take effect on a contact that is already under way.
    log->onHit = [&](const Collision& c) {
        Physics::IgnoreCollision(c.collider, ball->GetComponent<Collider>());
    };
    tw.RunFor(2.0f);
    EXPECT_EQ(log->hits.size(), 1u);
    // The post's back face is at 0.25, so a centre beyond 1 means the ball went through instead of
    // bouncing back. One logged hit shows that the contact was not entered again on the way.
    EXPECT_GT(ball->transform()->position().z, 1.0f) << "after the first contact the post lets it through";
    (void)post;
}

TEST_F(PhysicsTest, IgnoredPairsEndWithTheirCollidersAndPassToNoNewOne) {
    GameObject* ground = Ground();
    auto* groundBox = ground->GetComponent<Collider>();
    // Many balls ignored and gone: the colliders made next are likely to take their places in memory.
    for (int i = 0; i < 8; ++i) {
        GameObject* gone = Ball("Gone", {0, 5, 0});
        Physics::IgnoreCollision(gone->GetComponent<Collider>(), groundBox);
        Destroy(gone);
        // The step lets the destruction finish before the next ball is made, so memory can be
        // reused from one round to the next.
        tw.Step();
    }
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 8; ++i)
        logs.push_back(Ball("Ball", {static_cast<float>(i) * 2.0f - 7.0f, 2, 0})->AddComponent<ContactLog>());
    tw.RunFor(1.5f);
    for (const ContactLog* log : logs) {
        // A leftover ignore entry matching a new collider would show up here as a ball with no
        // contact and a height below 0. The balls stand 2 apart with a radius of 0.5, so they do
        // not disturb one another.
        EXPECT_FALSE(log->hits.empty()) << "lands on the ground";
        EXPECT_GT(log->transform()->position().y, 0.0f);
    }
}

TEST_F(PhysicsTest, KinematicAndGravityCanBeSwitchedAtAnyTime) {
    GameObject* ball = Ball("Ball", {0, 10, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetKinematic(true);
    tw.RunFor(0.5f);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 10.0f) << "a kinematic body ignores gravity";
    // While the body is kinematic the transform leads: the new place is written there, and the
    // body is expected to have it after one step.
    ball->transform()->SetPosition({2, 8, 0});
    tw.Step();
    EXPECT_NEAR(body->position().x, 2.0f, 1e-4f) << "a kinematic body follows its transform";

    body->SetKinematic(false);
    body->SetUseGravity(false);
    // A velocity change of 3 for one second carries the ball from z 0 to about 3, which also shows
    // that the body became dynamic again without being rebuilt by the test.
    body->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    tw.RunFor(1.0f);
    EXPECT_NEAR(ball->transform()->position().y, 8.0f, 1e-3f) << "no gravity, no fall";
    EXPECT_NEAR(ball->transform()->position().z, 3.0f, 0.1f);

    body->SetUseGravity(true);
    tw.RunFor(1.0f);
    // One step of gravity adds about 0.2 to the speed, so a tolerance of 0.3 allows for a one-step
    // difference in when the switch takes effect.
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.3f) << "a second of the project's gravity";
}

TEST_F(PhysicsTest, AMovingKinematicBodyPushesDynamicOnesAndMoveRotationTurnsAtOnce) {
    Ground();
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    GameObject* paddle = StaticBox("Paddle", {-3, 1, 0}, {0.5f, 2, 2});
    paddle->AddComponent<Rigidbody>()->SetKinematic(true);
    // Fifty moves of 0.1 take the paddle from -3 to 2. Its front face ends at 2.25, so a ball of
    // radius 0.5 pushed ahead of it has its centre at 2.75 or more. The paddle is moved through
    // its transform and never given a velocity.
    for (int i = 0; i < 50; ++i) {
        paddle->transform()->Translate({0.1f, 0, 0});
        tw.Step();
    }
    EXPECT_GT(ball->transform()->position().x, 2.0f) << "the paddle's motion pushed the ball on";

    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 5});
    const glm::quat turned = Math::Euler(0, 90, 0);
    body->MoveRotation(turned);
    // No step runs between the turn and these checks, so body and transform must both have the new
    // rotation as soon as MoveRotation returns.
    EXPECT_LT(Math::Angle(body->rotation(), turned), 0.1f);
    EXPECT_LT(Math::Angle(ball->transform()->rotation(), turned), 0.1f);
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-4f) << "turning keeps the body's motion";
}

// Limbs moved by animation stand still between frames, and a dead soldier's for good: rays
// and falling bodies must find them where they are, moving or not, and a still one pushes
// nothing.
TEST_F(PhysicsTest, AKinematicBodyIsFoundWhereverItStandsAndRestsWhenItStops) {
    GameObject* limb = tw.Create("Limb");
    limb->transform()->SetPosition({0, 1, 0});
    // The object stands at height 1 and its box hangs half a unit lower, covering 0 to 1. The rays
    // at 0.5 pass through its middle.
    limb->AddComponent<BoxCollider>()->center = {0, -0.5f, 0};
    auto* body = limb->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    auto hitsLimbAt = [&](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 0.5f, -5}, {0, 0, 1}, hit) && hit.collider->gameObject() == limb;
    };
    for (int step = 0; step < 40; ++step) {
        // The factor runs 0, 1, 1, 2, 3, 3 and so on, so in each group of three the last step
        // keeps the place of the one before. The final step, 39, gives 26 x 0.05 = 1.3, the
        // starting point for the speed check further down.
        const float x = 0.05f * static_cast<float>(step / 3 * 2 + std::min(step % 3, 1));
        limb->transform()->SetPosition({x, 1, 0});  // moved in two steps of every three
        tw.Step();
        ASSERT_TRUE(hitsLimbAt(x)) << "step " << step;
    }
    tw.Step();
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f)) << "a kinematic body that stopped is at rest";

    tw.RunFor(1.0f);
    limb->transform()->SetPosition({3, 1, 0});
    tw.Step();
    EXPECT_TRUE(hitsLimbAt(3.0f)) << "moved again after a long rest";
    EXPECT_FALSE(hitsLimbAt(0.0f));
    // The jump from 1.3 to 3 happened within one step of 0.02 s, which makes 85 units a second.
    // The long rest before it must not be averaged in.
    EXPECT_NEAR(body->velocity().x, (3.0f - 1.3f) / Time::fixedDeltaTime, 1.0f) << "its speed from the move";
    limb->transform()->SetRotation(Math::Euler(0, 179, 0));
    tw.Step();
    // From 179 to 181 is a turn of 2 degrees, or 100 degrees a second. The length check below it
    // makes sure no spin appears about the other axes.
    limb->transform()->SetRotation(Math::Euler(0, 181, 0));
    tw.Step();
    EXPECT_NEAR(body->angularVelocity().y, 2.0f / Time::fixedDeltaTime, 0.5f) << "turned the short way round";
    EXPECT_NEAR(glm::length(body->angularVelocity()), 2.0f / Time::fixedDeltaTime, 0.5f);
    limb->transform()->SetRotation(glm::quat(1, 0, 0, 0));

    tw.RunFor(1.0f);
    GameObject* ball = Ball("Ball", {3, 3, 0}, 0.2f);
    tw.RunFor(1.5f);
    // The box's top is at 1 and the ball's radius is 0.2. The limb has not moved for a second by
    // then, so a body left out of the simulation while at rest would let the ball fall through.
    EXPECT_NEAR(ball->transform()->position().y, 1.2f, 0.05f) << "a ball lands on a limb long at rest";

    Ground();
    GameObject* resting = Ball("Resting", {-3, 0.2f, 0}, 0.2f);
    // Three seconds let the ball settle and fall asleep before the limb sets off, so the push has
    // to wake it.
    tw.RunFor(3.0f);
    for (int step = 0; step < 40; ++step) {
        // The last step puts the limb at 3 - 0.15 x 39 = -2.85 with its leading face at -3.35. A
        // ball of radius 0.2 pushed ahead of it must be at -3.55 or beyond.
        limb->transform()->SetPosition({3.0f - 0.15f * static_cast<float>(step), 1, 0});
        tw.Step();
    }
    EXPECT_LT(resting->transform()->position().x, -3.5f) << "a limb that walks into a ball asleep pushes it";
}

// A wave's limbs are posed only when something may reach them: wherever their parents carry
// them, rays, blasts and falling bodies must find them there, and a limb scaled away is gone.
TEST_F(PhysicsTest, ALimbCarriedByItsParentsIsFoundWhereverTheyTakeIt) {
    GameObject* soldier = tw.Create("Soldier");
    GameObject* torso = tw.Create("Torso");
    torso->transform()->SetParent(soldier->transform(), false);
    torso->transform()->SetLocalPosition({0, 1, 0});
    GameObject* arm = tw.Create("Arm");
    arm->transform()->SetParent(torso->transform(), false);
    // Adding the offsets puts the arm at (0.3, 1.4, 0). Its box is centred 0.3 lower, at 1.1,
    // where the rays are aimed, and its top is at 1.4.
    arm->transform()->SetLocalPosition({0.3f, 0.4f, 0});
    auto* box = arm->AddComponent<BoxCollider>();
    box->size = {0.2f, 0.6f, 0.2f};
    box->center = {0, -0.3f, 0};
    auto* limb = arm->AddComponent<Rigidbody>();
    limb->SetKinematic(true);
    auto hitsArmAt = [&](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 1.1f, -5}, {0, 0, 1}, hit) && hit.collider->gameObject() == arm;
    };
    tw.Step();
    EXPECT_TRUE(hitsArmAt(0.3f));

    // No ray or overlap is asked for during these steps, so a pose that is brought up to date on
    // demand is first needed after the whole 10 m. The soldier alone is moved; the arm's own local
    // position never changes.
    for (int step = 1; step <= 50; ++step) {  // 10 m with nothing looking
        soldier->transform()->SetPosition({0.2f * static_cast<float>(step), 0, 0});
        tw.Step();
    }
    EXPECT_TRUE(hitsArmAt(10.3f)) << "carried 10 m";
    EXPECT_FALSE(hitsArmAt(0.3f));
    EXPECT_NEAR(limb->velocity().x, 0.2f / Time::fixedDeltaTime, 0.1f) << "its speed over the steps it moved";
    tw.Step();
    EXPECT_EQ(limb->velocity(), glm::vec3(0.0f)) << "at rest once the soldier stops";

    // Half a turn about the vertical flips the arm's offset from +0.3 to -0.3, so it moves from
    // 10.3 to 9.7 although neither the soldier nor the arm's local pose was touched.
    torso->transform()->SetLocalRotation(Math::Euler(0, 180, 0));
    tw.Step();
    EXPECT_TRUE(hitsArmAt(9.7f)) << "swung round with the torso";
    EXPECT_FALSE(hitsArmAt(10.3f));
    const std::vector<Collider*> inBlast = Physics::OverlapSphere({9.7f, 1.1f, 0}, 0.2f);
    EXPECT_NE(std::find(inBlast.begin(), inBlast.end(), box), inBlast.end()) << "a blast finds it";

    arm->transform()->SetLocalScale(glm::vec3(0.0f));
    tw.Step();
    // A scale of zero must take the collider out of the queries, and restoring the scale must
    // bring it back at the same place.
    EXPECT_FALSE(hitsArmAt(9.7f)) << "scaled away";
    arm->transform()->SetLocalScale(glm::vec3(1.0f));
    tw.Step();
    EXPECT_TRUE(hitsArmAt(9.7f)) << "grown back";

    GameObject* ball = Ball("Ball", {9.7f, 3, 0}, 0.1f);
    tw.RunFor(1.5f);
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.05f) << "a ball lands on the arm";
}

TEST_F(PhysicsTest, ExplosionInVelocityChangeModeIgnoresMassAndFadesWithDistance) {
    GameObject* light = Ball("Light", {2, 0, 0});
    GameObject* heavy = Ball("Heavy", {-2, 0, 0});
    GameObject* far = Ball("Far", {0, 0, 8});
    std::vector<Rigidbody*> bodies{light->GetComponent<Rigidbody>(), heavy->GetComponent<Rigidbody>(),
                                   far->GetComponent<Rigidbody>()};
    bodies[1]->SetMass(50.0f);
    // Velocities are read without a step in between, so a velocity change has to act as soon as it
    // is applied.
    for (Rigidbody* b : bodies) {
        b->SetUseGravity(false);
        b->AddExplosionForce(40.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    }
    // The push fades in a straight line: at distance 2 with radius 4 it is 40 x (1 - 2/4) = 20.
    // The heavy ball gets the same amount the other way, and the one at distance 8 gets nothing.
    EXPECT_NEAR(bodies[0]->velocity().x, 20.0f, 1e-3f) << "half strength half-way to the radius";
    EXPECT_NEAR(bodies[1]->velocity().x, -20.0f, 1e-3f) << "the same change whatever the mass";
    EXPECT_EQ(bodies[2]->velocity(), glm::vec3(0.0f)) << "outside the radius";

    bodies[0]->SetVelocity({0, 0, 0});
    // An upwards modifier of 2 acts as if the blast came from 2 lower. Seen from there the ball at
    // x 2 lies 2 across and 2 up, so both velocity parts are equal.
    bodies[0]->AddExplosionForce(40.0f, {0, 0, 0}, 0.0f, 2.0f, ForceMode::VelocityChange);
    const glm::vec3 v = bodies[0]->velocity();
    EXPECT_NEAR(glm::length(v), 40.0f, 1e-3f) << "no fading with radius 0";
    EXPECT_NEAR(v.y / v.x, 1.0f, 1e-3f) << "the upwards modifier lifts the push";
}

TEST_F(PhysicsTest, AnImpulseOffTheCentreSpinsTheBody) {
    GameObject* crate = tw.Create("Crate");
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->AddForceAtPosition({0, 10, 0}, {0, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-4f) << "through the centre: no spin";
    // The lever (1, 0, 0) crossed with the push (0, 10, 0) points along +Z, which gives the axis
    // of the spin. Where the push lands does not change the linear part: two impulses of 10 add up
    // to a speed of 20.
    body->AddForceAtPosition({0, 10, 0}, {1, 0, 0}, ForceMode::Impulse);
    const glm::vec3 w = body->angularVelocity();
    EXPECT_GT(w.z, 100.0f) << "lifting the +X side turns it about +Z";
    EXPECT_NEAR(w.x, 0.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 20.0f, 1e-3f);
    const glm::quat before = crate->transform()->rotation();
    tw.Step(5);
    EXPECT_GT(Math::Angle(before, crate->transform()->rotation()), 5.0f) << "and the pose follows";
}

// A ball rolls on level ground for ever unless rolling resists it; one that comes to rest sleeps
// after its delay, and being turned in place every step (a casing's spin) does not wake it.
TEST_F(PhysicsTest, ABallThatRollingResistsComesToRestAndSleepsThoughTurnedInPlace) {
    Ground();
    // Each entry describes the ball with the same index in balls, and the checks below rely on
    // that pairing.
    const struct {
        const char* what;
        float rollingFriction, sleepDelay;
        bool rests;
    } cases[] = {{"rolling freely", 0.0f, 2.0f, false}, {"resisted", 0.1f, 0.2f, true}};
    std::vector<Rigidbody*> balls;
    for (const auto& c : cases) {
        GameObject* ball = Ball(c.what, {0, 0.1f, static_cast<float>(balls.size()) * 5.0f}, 0.1f);
        balls.push_back(ball->GetComponent<Rigidbody>());
        balls.back()->SetRollingFriction(c.rollingFriction);
        balls.back()->SetSleepDelay(c.sleepDelay);
        balls.back()->SetVelocity({1.5f, 0, 0});
    }
    // Turns each ball by 50 degrees about its own X axis before the world steps, so the transform
    // is written from outside on every frame, even while a ball sleeps.
    auto step = [&] {
        for (Rigidbody* b : balls)
            b->transform()->SetRotation(b->transform()->rotation() * Math::AngleAxis(50.0f, {1, 0, 0}));
        tw.Step();
    };
    // Holds the first step at which each ball was seen asleep; -1 means it has not slept yet.
    std::vector<int> sleptAt(balls.size(), -1);
    for (int s = 0; s < 75; ++s) {  // a second and a half
        step();
        for (std::size_t i = 0; i < balls.size(); ++i)
            if (sleptAt[i] < 0 && balls[i]->IsSleeping()) sleptAt[i] = s;
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const auto& c = cases[i];
        Rigidbody* b = balls[i];
        if (!c.rests) {
            EXPECT_FALSE(b->IsSleeping()) << c.what;
            EXPECT_GT(b->velocity().x, 0.8f) << c.what << ": it rolls on";
            continue;
        }
        EXPECT_TRUE(b->IsSleeping()) << c.what;
        // A delay of 0.2 s is 10 steps, so an earlier sleep would mean the delay ran while the
        // ball was still rolling.
        EXPECT_GE(sleptAt[i], 10) << c.what << ": not before it stopped";
        EXPECT_LT(sleptAt[i], 50) << c.what << ": within a second";
        EXPECT_EQ(b->velocity(), glm::vec3(0.0f)) << c.what;
    }
    Rigidbody* resting = balls[1];
    const glm::vec3 restsAt = resting->transform()->position();
    const glm::quat turned = resting->transform()->rotation();
    step();
    step();
    EXPECT_TRUE(resting->IsSleeping()) << "turned in place, still asleep";
    EXPECT_EQ(resting->transform()->position(), restsAt);
    // Two steps turn it by 100 degrees in total. More than 50 means both turns stayed, so the
    // sleeping body did not write its old pose back over them.
    EXPECT_GT(Math::Angle(resting->transform()->rotation(), turned), 50.0f) << "and its turn kept";
    resting->AddForce({0, 0.5f, 0}, ForceMode::Impulse);
    EXPECT_FALSE(resting->IsSleeping()) << "a push wakes it";
    step();
    EXPECT_GT(resting->transform()->position().y, restsAt.y);
}

TEST_F(PhysicsTest, AnObjectBackInPlayStartsWithoutStaleVelocityOrContacts) {
    Ground();
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    auto* log = ball->AddComponent<ContactLog>();
    auto* body = ball->GetComponent<Rigidbody>();
    tw.Step(3);
    ASSERT_EQ(log->hits.size(), 1u);
    // Gives the ball a speed that would be easy to notice if it survived being switched off and
    // on.
    body->SetVelocity({30, 0, 0});
    ball->SetActive(false);
    ball->transform()->SetPosition({0, 0.5f, 5});
    ball->SetActive(true);
    // Read before any step, so the velocity must be cleared by reactivation itself and not by the
    // simulation that follows.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    tw.Step(3);
    // The ball reappears already touching the ground. The contact counts as new because the old
    // one ended when the object was switched off.
    EXPECT_EQ(log->hits.size(), 2u) << "the contact is new again";
    EXPECT_NEAR(ball->transform()->position().z, 5.0f, 0.05f);
}

TEST_F(PhysicsTest, ADisabledColliderLeavesTheWorldUntilEnabledAgain) {
    GameObject* ground = Ground();
    auto* box = ground->GetComponent<BoxCollider>();
    GameObject* ball = Ball("Ball", {0, 3, 0});
    box->SetEnabled(false);
    // Half a second of falling covers about 1.2, so the ball is near 1.8 and still above the
    // ground when the collider returns. A longer wait would drop it below the surface, and it
    // could not land.
    tw.RunFor(0.5f);
    EXPECT_LT(ball->transform()->position().y, 2.0f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, 1u << 18));
    box->SetEnabled(true);
    tw.RunFor(1.0f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, CollidersBelowABodyFollowTheirOwnPlaceAndScale) {
    GameObject* soldier = tw.Create("Soldier");
    soldier->AddComponent<BoxCollider>()->size = {0.6f, 1.6f, 0.6f};
    soldier->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* head = tw.Create("Head");
    head->transform()->SetParent(soldier->transform(), false);
    head->transform()->SetLocalPosition({0, 1.0f, 0});
    head->AddComponent<SphereCollider>()->radius = 0.15f;
    GameObject* flag = tw.Create("Flag");
    flag->transform()->SetParent(soldier->transform(), false);
    flag->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    tw.Step();
    // Returns the first object met by a ray along +Z, or null if there is none within 20 units.
    auto hitAt = [](glm::vec3 from) -> GameObject* {
        RaycastHit hit;
        return Physics::Raycast(from, {0, 0, 1}, hit, 20.0f) ? hit.collider->gameObject() : nullptr;
    };
    EXPECT_EQ(hitAt({0, 1.0f, -5}), head);

    head->transform()->SetLocalScale({0, 0, 0});  // a head shot hides the head
    // The flag began inside the soldier's box, hidden from the rays. Moved 2 aside, it can be hit
    // only if the body's shape follows the child's new local place.
    flag->transform()->SetLocalPosition({2, 0, 0});
    tw.Step();
    // The soldier's box ends at 0.8, so nothing but the head could answer at height 1.
    EXPECT_EQ(hitAt({0, 1.0f, -5}), nullptr) << "a collider scaled flat is not hit";
    EXPECT_EQ(hitAt({2, 0, -5}), flag) << "a part moved on its body is hit where it is now";
    EXPECT_EQ(hitAt({0, 0, -5}), soldier);

    head->transform()->SetLocalScale({2, 2, 2});
    tw.Step();
    // The head's radius of 0.15 reaches 1.15 at normal scale and 1.3 when doubled, so a hit at
    // 1.25 needs the larger shape.
    EXPECT_EQ(hitAt({0, 1.25f, -5}), head) << "back, and twice the size";
}

// Bodies join Bullet's world in the order their objects were made, so where the allocator puts
// them does not change what happens.
TEST(PhysicsOrderTest, ARunDoesNotDependOnWhereTheBodiesLieInMemory) {
    // Plays the same scene from scratch and returns the contact events in order together with the
    // final coordinates. The flag changes nothing but the memory layout.
    auto run = [](bool otherAddresses) {
        Application::targetFrameRate = 50;
        test::TestWorld tw;
        GameObject* ground = tw.Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
        // Blocks held while the bodies are made send them to other places in memory.
        std::vector<std::unique_ptr<char[]>> held;
        if (otherAddresses)
            for (int i = 0; i < 3; ++i)
                held.push_back(std::make_unique<char[]>(sizeof(Rigidbody)));
        std::vector<std::string> events;
        std::vector<GameObject*> balls;
        // Balls start 1.1 apart in height with a diameter of 1, so none overlap at first. The
        // small sideways offsets make the stack topple, and contacts between several balls follow.
        for (int i = 0; i < 6; ++i) {
            GameObject* ball = tw.Create("Ball" + std::to_string(i));
            // A pile that settles into one heap: the solver's order shows in where each ends up.
            ball->transform()->SetPosition({0.3f * static_cast<float>(i % 3),
                                            0.6f + 1.1f * static_cast<float>(i),
                                            0.1f * static_cast<float>(i)});
            ball->AddComponent<SphereCollider>()->radius = 0.5f;
            ball->AddComponent<Rigidbody>();
            ball->AddComponent<ContactLog>()->onHit = [&events, ball](const Collision& c) {
                events.push_back(ball->name() + ">" + c.gameObject()->name());
            };
            balls.push_back(ball);
        }
        tw.RunFor(3.0f);
        std::vector<float> where;
        for (GameObject* ball : balls)
            for (int axis = 0; axis < 3; ++axis)
                where.push_back(ball->transform()->position()[axis]);
        return std::pair(events, where);
    };
    const auto inOrder = run(false), reversed = run(true);
    // Both results are compared exactly, without tolerance: the smallest change in the order of
    // bodies or contacts could alter a float or swap two events.
    EXPECT_EQ(inOrder.first, reversed.first);
    EXPECT_EQ(inOrder.second, reversed.second);
}

TEST_F(PhysicsTest, ContactHooksMayDespawnDestroyAndSpawn) {
    Ground();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i)
        balls.push_back(Ball("Ball" + std::to_string(i), {static_cast<float>(i) * 2.0f, 1.0f, 0}));
    GameObject* spawned = nullptr;
    int hooksAfterSwitchOff = 0;
    GameObject* ground = tw->Find("Ground");
    auto* groundLog = ground->AddComponent<ContactLog>();
    // The ground's own hook checks whether its box is still enabled, so it counts any contact
    // delivered to the ground after another hook has switched the box off.
    groundLog->onHit = [&](const Collision&) {
        if (!ground->GetComponent<BoxCollider>()->enabled()) ++hooksAfterSwitchOff;
    };
    balls[0]->AddComponent<ContactLog>()->onHit = [&](const Collision&) { balls[0]->SetActive(false); };
    // This ball destroys itself and then switches off the other party, both while its own contact
    // is being reported.
    balls[1]->AddComponent<ContactLog>()->onHit = [&](const Collision& c) {
        Destroy(balls[1]);
        c.gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);  // the ground too
    };
    balls[2]->AddComponent<ContactLog>()->onHit = [&](const Collision&) {
        // The check on spawned keeps this to one new object, however often the hook runs.
        if (!spawned) spawned = Ball("Spawned", {0, 5, 0});
    };
    tw.RunFor(2.0f);
    EXPECT_FALSE(balls[0]->activeSelf());
    EXPECT_NE(spawned, nullptr);
    EXPECT_EQ(tw->Find("Ball1"), nullptr);
    EXPECT_FALSE(groundLog->hits.empty());
    EXPECT_EQ(hooksAfterSwitchOff, 0) << "pairs of a collider switched off by an earlier hook are skipped";
}

TEST_F(PhysicsTest, AJointHoldsALimbToItsParentBody) {
    GameObject* torso = tw.Create("Torso");
    torso->transform()->SetPosition({0, 5, 0});
    torso->AddComponent<BoxCollider>();
    auto* torsoBody = torso->AddComponent<Rigidbody>();
    // The torso is held in place, so the arm's height depends on the joint alone.
    torsoBody->SetKinematic(true);
    GameObject* arm = tw.Create("Arm");
    arm->transform()->SetPosition({0, 3.5f, 0});
    arm->AddComponent<CapsuleCollider>()->height = 1.0f;
    arm->AddComponent<Rigidbody>();
    auto* joint = arm->AddComponent<CharacterJoint>();
    joint->connectedBody = torsoBody;
    // The anchor is in the arm's own space, half a unit above its centre, so the arm hangs from a
    // point at height 4.
    joint->anchor = {0, 0.5f, 0};
    tw.RunFor(2.0f);
    EXPECT_GT(arm->transform()->position().y, 3.0f) << "the arm hangs from the torso instead of falling";
    joint->SetEnabled(false);
    tw.RunFor(1.0f);
    // One second of free fall covers about 4.9, enough to take the arm from around 3.5 to below 0.
    EXPECT_LT(arm->transform()->position().y, 0.0f) << "without the joint it falls";
}

TEST(PhysicsDataTest, BadColliderAndJointDataAreLoadErrorsWithTheirPlace) {
    RegisterPhysicsTypes();
    const auto root = std::filesystem::temp_directory_path() / "gunpost-physics-data";
    std::filesystem::remove_all(root);
    // Ground is the one layer given a name here, so object D, which asks for another, must be
    // reported.
    test::WriteFile(root, "project.json", R"({"tags": ["Untagged"], "layers": {"18": "Ground"}})");
    test::WriteFile(root, "scenes/s.json", R"({"objects": [
        {"name": "A", "components": [{"type": "BoxCollider", "size": [1, 0, 1]}, {"type": "SphereCollider", "radius": -1},
                                     {"type": "CapsuleCollider", "radius": 0.5, "height": 0}]},
        {"name": "B", "layer": "Ground", "components": [{"type": "MeshCollider", "vertices": [[0, 0, 0]], "triangles": []}]},
        {"name": "C", "components": [{"type": "Rigidbody", "mass": 0, "friction": -1, "rollingFriction": -1,
                                      "sleepDelay": 0},
                                     {"type": "CharacterJoint"}]},
        {"name": "D", "layer": "Nowhere"}
    ]})");
    const std::vector<std::string> errors = test::SceneErrorLines(root, "s");
    std::filesystem::remove_all(root);
    for (const char* expected :
         {"scenes/s.json: /objects/0/components/0/size: expected three sizes above 0",
          "scenes/s.json: /objects/0/components/1/radius: expected a radius above 0",
          "scenes/s.json: /objects/0/components/2/height: expected a height above 0",
          "scenes/s.json: /objects/1/components/0/triangles: expected at least one triangle",
          "scenes/s.json: /objects/2/components/0/mass: expected a mass above 0",
          "scenes/s.json: /objects/2/components/0/friction: expected 0 or more",
          "scenes/s.json: /objects/2/components/0/rollingFriction: expected 0 or more",
          "scenes/s.json: /objects/2/components/0/sleepDelay: expected a time above 0",
          "scenes/s.json: /objects/2/components/1/connectedBody: expected a reference",
          "scenes/s.json: /objects/3/layer"}) {
        // Matching the start of a line is enough, so the layer entry can list just its place and
        // leave the wording open. Unlike the checks on path data, the total number of errors is
        // not tested here.
        const bool found = std::any_of(errors.begin(), errors.end(),
                                       [&](const std::string& line) { return line.find(expected) == 0; });
        EXPECT_TRUE(found) << "missing: " << expected << "\nin: " << ::testing::PrintToString(errors);
    }
}

}  // namespace
}  // namespace gp
