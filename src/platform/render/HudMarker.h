#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// Marks its object on the HUD (while the HUD-marker system is on), `offset` above its origin.
class HudMarker : public Component {
  public:
    glm::vec3 offset{0.0f, 2.0f, 0.0f};

    void describe(Fields& f) { f("offset", offset); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gp
