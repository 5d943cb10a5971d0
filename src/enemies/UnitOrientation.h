#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/physics/Physics.h"

namespace gp {

// Tilts a ground vehicle onto the terrain below it: a ray at most 3 units long along its own
// down axis against the `terainMask` layers; the rotation eases onto the surface in about a
// tenth of a second. Over a drop deeper than the ray it keeps its rotation.
class UnitOrientation : public Component {
  public:
    static constexpr float kRayLength = 3.0f;
    static constexpr float kSettleSeconds = 0.1f;

    RaycastHit hit;
    glm::vec3 theRay{0.0f, -1.0f, 0.0f};
    std::vector<std::string> terainMask;  // layer names

    void describe(Fields& f) { f("terainMask", terainMask); }
    void Validate(Problems& problems) const override;
    void Start() override;
    void Update() override;

  private:
    std::uint32_t mask_ = 0;
};

}  // namespace gp
