#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace gp {

// A path object: its children, in order, are the waypoints. It registers in the PathRegistry
// under its object's name when it first becomes active.
class WaypointPath : public Component {
  public:
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnDestroy() override;

    int waypointCount() const;
    glm::vec3 WaypointPosition(int index) const;
};

}  // namespace gp
