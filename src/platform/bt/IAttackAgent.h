#pragma once

#include <glm/glm.hpp>

namespace gp {

// What the tree's tactical actions ask of a unit's weapon (soldiers' rocket launchers and
// grenades): its reach, its firing arc, whether it is ready, and the shot itself.
class IAttackAgent {
  public:
    virtual ~IAttackAgent() = default;
    virtual float AttackDistance() const = 0;  // world units
    virtual float AttackAngle() const = 0;     // degrees off the unit's facing
    virtual bool CanAttack() const = 0;
    virtual void Attack(glm::vec3 targetPosition) = 0;
};

}  // namespace gp
