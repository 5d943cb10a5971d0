/*
 * A collider described by one radius, from which both its Bullet shape and its local box are
 * worked out.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace gp {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
    std::pair<glm::vec3, glm::vec3> LocalBounds() const override;
};

}  // namespace gp
