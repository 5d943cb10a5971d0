#pragma once

#include "platform/physics/Collider.h"

namespace gp {

// A capsule along one local axis: 0 is X, 1 is Y (upright), 2 is Z.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, both caps included
    int direction = 1;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
    std::pair<glm::vec3, glm::vec3> LocalBounds() const override;
};

}  // namespace gp
