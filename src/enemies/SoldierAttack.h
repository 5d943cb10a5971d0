#pragma once

#include <glm/glm.hpp>

#include "platform/bt/IAttackAgent.h"
#include "platform/core/Component.h"

namespace gp {

// What a soldier's weapons share: the reach and arc that the tree's tactical actions test,
// and the readiness that a fixed delay between attacks gives.
class SoldierAttack : public Component, public IAttackAgent {
  public:
    float attackDistance = 0.0f;
    float repeatAttackDelay = 0.0f;
    float attackAngle = 0.0f;
    float lastAttackTime = 0.0f;  // game time; kept across pool lives
    glm::vec3 targetPos{0.0f};    // the last position attacked

    void Awake() override;

    float AttackDistance() const override { return attackDistance; }
    float AttackAngle() const override { return attackAngle; }
    bool CanAttack() const override;

  protected:
    void DescribeAttack(Fields& f);
};

}  // namespace gp
