#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// Tilts an armoured vehicle's body toward the ground's normal below it (a ray straight down
// from a unit above it), at `angleSpeed` per second. Until the ray first finds ground the body
// keeps its own up direction.
class OrientArmor : public Component {
  public:
    glm::vec3 destUp{0.0f};
    Transform* thisTransform = nullptr;
    float angleSpeed = 5.0f;

    void describe(Fields& f) {
        f("thisTransform", thisTransform);
        f("angleSpeed", angleSpeed);
    }
    void Validate(Problems& problems) const override;
    void Update() override;
};

}  // namespace gp
