/*
 * Runs the attack, distance, angle and movement tasks inside real behavior trees. A test builds a
 * one-node tree whose task reads its target from the variable "target", sets that variable on the
 * unit, steps the world and reads the unit's last status. TestWeapon supplies the reach, arc and
 * readiness the tasks ask for and records the calls it gets. These nodes, apart from MoveTo,
 * finish within a step, so each further step evaluates the root afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BtFixture.h"
#include "platform/bt/IAttackAgent.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"

namespace gp {
namespace {

// A weapon that answers what the test tells it and remembers where it was fired.
class TestWeapon : public Component, public IAttackAgent {
  public:
    // The positions in the distance and angle test are chosen around these two defaults, so
    // changing one means changing the cases too.
    float distance = 10.0f;
    float angle = 30.0f;
    bool ready = true;
    std::vector<std::string> calls;
    std::vector<glm::vec3> shots;

    float AttackDistance() const override { return distance; }
    float AttackAngle() const override { return angle; }
    bool CanAttack() const override {
        // The interface makes this query const, but the call order is what the tests check. The
        // cast is valid because the weapons are created as non-const components.
        const_cast<TestWeapon*>(this)->calls.push_back("CanAttack");
        return ready;
    }
    void Attack(glm::vec3 targetPosition) override {
        calls.push_back("Attack");
        shots.push_back(targetPosition);
    }
};

class TacticalTest : public test::BtFixture {
  protected:
    // A unit at the origin facing +Z with a weapon, and a target variable.
    BehaviorTree* Soldier(const std::string& root) {
        // The variable has no default, so a new unit starts without a target.
        BehaviorTree* unit =
            Unit(Tree(R"({"variables": [{"name": "target", "type": "transform"}], "root": )" + root + "}"));
        // Points at the newest soldier's weapon only; a test with two soldiers must save the first
        // pointer before making the second.
        weapon = unit->gameObject()->AddComponent<TestWeapon>();
        return unit;
    }
    Transform* Target(glm::vec3 at) {
        Transform* t = tw.Create("Player")->transform();
        t->SetPosition(at);
        return t;
    }
    TestWeapon* weapon = nullptr;
};

TEST_F(TacticalTest, TheAttackStepAsksCanAttackFirstAndReportsWhetherItAttacked) {
    BehaviorTree* unit = Soldier(R"({"type": "Attack", "target": {"var": "target"}})");
    tw.Step();
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Failure) << "no target";
    // Without a target the task fails before it asks the weapon anything.
    EXPECT_TRUE(weapon->calls.empty());

    unit->SetVariable<Ref<Transform>>("target", Target({3, 1, 4}));
    weapon->ready = false;
    tw.Step();
    // A weapon that is not ready makes the step fail at once instead of keeping it running until
    // it is.
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Failure);
    EXPECT_EQ(weapon->calls, std::vector<std::string>{"CanAttack"});

    weapon->ready = true;
    weapon->calls.clear();
    tw.Step();
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Success);
    EXPECT_EQ(weapon->calls, (std::vector<std::string>{"CanAttack", "Attack"}));
    ASSERT_EQ(weapon->shots.size(), 1u);
    EXPECT_EQ(weapon->shots[0], glm::vec3(3, 1, 4));
}

TEST_F(TacticalTest, DistanceAndAngleConditionsUseTheWeaponsReachAndArc) {
    struct Case {
        const char* what;
        glm::vec3 target;
        TaskStatus distance, angle;
    };
    // Distance is measured in 3D: {0, 6, 6} is about 8.5 away, inside 10. The angle ignores
    // height, as the same point is 45 degrees up and still passes a limit of 30. That limit
    // applies to each side of straight ahead: the factors are the sine and cosine of 29 and 31
    // degrees.
    const Case cases[] = {
        {"ahead, in reach", {0, 0, 8}, TaskStatus::Success, TaskStatus::Success},
        {"ahead, out of reach", {0, 0, 12}, TaskStatus::Failure, TaskStatus::Success},
        {"in reach counting height", {0, 6, 6}, TaskStatus::Success, TaskStatus::Success},
        {"29 degrees off", {8 * 0.4848f, 0, 8 * 0.8746f}, TaskStatus::Success, TaskStatus::Success},
        {"31 degrees off", {8 * 0.5150f, 0, 8 * 0.8572f}, TaskStatus::Success, TaskStatus::Failure},
        {"behind", {0, 0, -5}, TaskStatus::Success, TaskStatus::Failure},
    };
    BehaviorTree* near = Soldier(R"({"type": "WithinDistance", "target": {"var": "target"}})");
    TestWeapon* nearWeapon = weapon;
    BehaviorTree* facing = Soldier(R"({"type": "WithinAngle", "target": {"var": "target"}})");
    Transform* target = Target({0, 0, 0});
    near->SetVariable<Ref<Transform>>("target", target);
    facing->SetVariable<Ref<Transform>>("target", target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target->SetPosition(c.target);
        tw.Step();
        EXPECT_EQ(near->lastStatus(), c.distance);
        EXPECT_EQ(facing->lastStatus(), c.angle);
    }
    EXPECT_TRUE(nearWeapon->shots.empty() && weapon->shots.empty()) << "conditions never fire";
}

TEST_F(TacticalTest, AUnitWithoutAnAttackComponentFailsItsAttackSteps) {
    BehaviorTree* unit = Unit(Tree(R"({"variables": [{"name": "target", "type": "transform"}],
        "root": {"type": "Attack", "target": {"var": "target"}}})"));
    // The target is set and close by, so the missing weapon is the only reason left to fail.
    unit->SetVariable<Ref<Transform>>("target", Target({0, 0, 1}));
    tw.Step(2);
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Failure);
}

TEST_F(TacticalTest, MoveToDrivesTheUnitsAgentToItsTargetAndSucceedsThere) {
    GameObject* ground = tw.Create("Ground");
    ground->SetLayer(18);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, where the unit and the
    // target stand.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    ground->AddComponent<NavMeshSurface>()->layers = {"Ground"};

    GameObject* g = tw.Create("Soldier");
    g->transform()->SetPosition({0, 0, -8});
    g->AddComponent<NavMeshAgent>();
    auto* unit = g->AddComponent<BehaviorTree>();
    unit->tree = Tree(R"({"variables": [{"name": "target", "type": "transform"}],
        "root": {"type": "MoveTo", "target": {"var": "target"}, "arriveDistance": 0.5}})");
    Transform* target = Target({6, 0, 6});
    // The tree runs once with no target, so the move also has to start properly when the target
    // arrives later.
    tw.Step();
    unit->SetVariable<Ref<Transform>>("target", target);
    // Gives up after 1200 steps so that a stuck agent fails the test instead of hanging it. It has
    // to stop at the first success, because another step would start the tree again.
    for (int i = 0; i < 60 * 20 && unit->lastStatus() != TaskStatus::Success; ++i)
        tw.Step();
    EXPECT_EQ(unit->lastStatus(), TaskStatus::Success);
    const glm::vec3 at = g->transform()->position();
    // Allows 0.1 beyond the arrive distance of 0.5 and leaves height out.
    EXPECT_LT(glm::length(glm::vec2(at.x - 6, at.z - 6)), 0.6f);
}

}  // namespace
}  // namespace gp
