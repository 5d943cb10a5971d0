/*
 * A box aligned to the object's local axes, with `size` as full edge lengths around the inherited
 * `center`.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace gp {

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};

    void describe(Fields& f);
    void Validate(Problems& problems) const override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
    std::pair<glm::vec3, glm::vec3> LocalBounds() const override;
};

}  // namespace gp
