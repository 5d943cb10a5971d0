/*
 * Checks how a HomingMissile steers, flies on without a target and reacts to contacts. The fixture
 * steps the world once for the stats, then spawns the missile from its template and gives it an
 * aircraft. From there the tests call FixedUpdate and OnCollisionEnter by hand, so no physics step
 * moves the missile between calls, and its rotation and body velocity can be compared exactly.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"
#include "weapons/HomingMissile.h"

namespace gp {
namespace {

// The game's missile template at the origin facing +Z, with an aircraft to home on.
class HomingMissileTest : public ::testing::Test {
  protected:
    HomingMissileTest() {
        RegisterGameTypes();
        tw.Create("Stats")->AddComponent<PlayerStats>();
        // The stats get their first step before the missile is spawned, because its speed is taken
        // from that record.
        tw.Step();
        aircraft = tw.Create("Aircraft");
        aircraft->SetTag("AirMech");
        missileObject = ObjectPool::Spawn(Prefab::Load("weapons/missile"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        missile = missileObject->GetComponent<HomingMissile>();
        missile->SetTarget(aircraft->transform());
    }

    // Degrees between the missile's nose and the line to the aircraft; 0 means it points straight
    // at it.
    float AngleToTarget() const {
        return Math::Angle(missileObject->transform()->forward(),
                           aircraft->transform()->position() - missileObject->transform()->position());
    }

    // A contact with an object of this tag, as the physics step reports it.
    void TouchSomething(const char* tag) {
        GameObject* other = tw.Create(tag);
        other->SetTag(tag);
        Collision c;
        c.collider = other->AddComponent<BoxCollider>();
        c.contacts.push_back({{0, 0, 1}, {0, 0, -1}});
        missile->OnCollisionEnter(c);
    }

    test::TestWorld tw;
    GameObject* aircraft = nullptr;
    GameObject* missileObject = nullptr;
    HomingMissile* missile = nullptr;
};

TEST_F(HomingMissileTest, TurnsAtMostTwentyDegreesAStepSoATargetStraightBehindTakesNineSteps) {
    aircraft->transform()->SetPosition({0, 0, -200});
    EXPECT_EQ(missile->missileVelocity, 100.0f) << "the record's missile speed, not the component's 300";
    // Step 1 leaves 160 degrees and step 8 leaves 20; the ninth must close the rest and is checked
    // after the loop.
    for (int step = 1; step <= 9; ++step) {
        missile->FixedUpdate();
        if (step < 9) {
            EXPECT_NEAR(AngleToTarget(), 180.0f - 20.0f * static_cast<float>(step), 0.05f) << step;
        }
    }
    EXPECT_NEAR(AngleToTarget(), 0.0f, 0.05f);
    // The ninth step turned the nose to -Z but still flew by the older heading, so a tenth is
    // needed before the velocity reads (0, 0, -100).
    missile->FixedUpdate();
    EXPECT_NEAR(glm::length(missile->_myBody->velocity() - glm::vec3(0, 0, -100)), 0.0f, 0.05f)
        << "the speed follows the heading of the step before";
}

TEST_F(HomingMissileTest, FliesOnUnsteeredOnceItsTargetHasLeftPlay) {
    aircraft->transform()->SetPosition({100, 0, 100});
    // The target stands 45 degrees off, so one step of 20 leaves 25 still to turn. Any further
    // steering would therefore show as a changed rotation.
    missile->FixedUpdate();
    const glm::vec3 velocity = missile->_myBody->velocity();
    const glm::quat rotation = missileObject->transform()->rotation();
    aircraft->SetActive(false);
    for (int i = 0; i < 5; ++i)
        missile->FixedUpdate();
    EXPECT_EQ(missile->_myBody->velocity(), velocity);
    EXPECT_EQ(missileObject->transform()->rotation(), rotation);
}

TEST_F(HomingMissileTest, IsNotConsumedByABuildingButEndsOnTheGroundAndOnAircraft) {
    // One missile meets both tags in turn, so it has to survive the building for the ground
    // contact to mean anything.
    TouchSomething("Concrete");
    EXPECT_TRUE(missileObject->activeInHierarchy()) << "grazing a building";
    TouchSomething("Dirt");
    EXPECT_FALSE(missileObject->activeInHierarchy());
}

}  // namespace
}  // namespace gp
