/*
 * Presents an object's children as waypoints and enters the path in the world's registry from
 * Awake until OnDestroy. Nothing is cached: count and positions are read from the hierarchy on
 * each call, so an index must be below the current child count.
 */
#include "platform/paths/WaypointPath.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/paths/PathRegistry.h"

namespace gp {

void WaypointPath::Validate(Problems& problems) const {
    if (waypointCount() < 2)
        problems.Error("", "a path needs at least two waypoints (child objects), found " +
                               std::to_string(waypointCount()));
}

void WaypointPath::Awake() {
    world().GetOrAddSystem<PathRegistry>().Register(this);
}

void WaypointPath::OnDestroy() {
    world().GetOrAddSystem<PathRegistry>().Unregister(this);
}

int WaypointPath::waypointCount() const {
    return transform()->childCount();
}

glm::vec3 WaypointPath::WaypointPosition(int index) const {
    return transform()->GetChild(index)->position();
}

}  // namespace gp
