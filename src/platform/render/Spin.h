#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// Turns its object about a local axis at a steady rate (rotors, radar dishes, propellers).
class Spin : public Component {
  public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float speed = 360.0f;  // degrees per second

    void describe(Fields& f) {
        f("axis", axis);
        f("speed", speed);
    }
    void Validate(Problems& problems) const override;
    void Update() override;
};

}  // namespace gp
