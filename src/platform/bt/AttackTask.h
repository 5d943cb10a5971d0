#pragma once

#include "platform/bt/ActionTask.h"
#include "platform/bt/IAttackAgent.h"

namespace gp {

// Shared by the tactical actions: the unit's attack component and the target variable.
// `agent` is the object that carries the IAttackAgent (the unit's root when absent).
class AttackTask : public ActionTask {
  public:
    GameObject* agent = nullptr;
    Shared<Ref<Transform>> target;

    void describe(TaskFields& f) override;
    void OnAwake() override;

  protected:
    // Null when no component of the agent object implements IAttackAgent (logged once).
    IAttackAgent* attacker() const { return attacker_; }
    // The target's position; false when the target is missing.
    bool TargetPosition(glm::vec3& position) const;

  private:
    IAttackAgent* attacker_ = nullptr;
};

// "Attack": asks CanAttack() and, only when it answers true, calls Attack(target position).
// Succeeds when it attacked; fails otherwise (weapon not ready, no target).
class Attack : public AttackTask {
  public:
    TaskStatus OnUpdate() override;
};

// "WithinDistance": succeeds while the target is within the weapon's AttackDistance().
class WithinDistance : public AttackTask {
  public:
    TaskStatus OnUpdate() override;
};

// "WithinAngle": succeeds while the target is within AttackAngle() degrees of the unit's
// facing, measured on the ground plane.
class WithinAngle : public AttackTask {
  public:
    TaskStatus OnUpdate() override;
};

}  // namespace gp
