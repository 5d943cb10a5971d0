#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace gp {

// What a camera can see: the six planes (left, right, bottom, top, near, far) that bound its
// view, each facing inwards, taken from its view-projection matrix.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False when the box lies wholly outside one plane, so that nothing of it can be on the
    // screen. A box near a corner, outside two planes together but no one alone, is kept: a
    // few such are drawn for nothing, and nothing seen is ever left out.
    bool MaySee(const Bounds& world) const;

  private:
    std::array<glm::vec4, 6> planes_;  // xyz the inward normal, w the offset
};

}  // namespace gp
