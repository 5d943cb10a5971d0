/*
 * Describes a shape to cut from the navigation mesh and enters it in the world's NavSystem while
 * enabled. The cutting happens there, on its obstacle pass, which reads these fields.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavSystem.h"

namespace gp {

void NavMeshObstacle::describe(Fields& f) {
    f("shape", shape);
    f("center", center);
    f("size", size);
    f("radius", radius);
    f("height", height);
    f("carving", carving);
    f("carveMoveThreshold", carveMoveThreshold);
}

void NavMeshObstacle::Validate(Problems& problems) const {
    if (shape == NavMeshObstacleShape::Box && !(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
        problems.Error("size", "expected three sizes above 0");
    // Only the chosen shape's fields are checked; a bad radius is reported before a bad height.
    if (shape == NavMeshObstacleShape::Capsule && !(radius > 0.0f && height > 0.0f))
        problems.Error(radius > 0.0f ? "height" : "radius", "expected a size above 0");
}

void NavMeshObstacle::OnEnable() {
    world().GetOrAddSystem<NavSystem>().AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
    world().GetOrAddSystem<NavSystem>().RemoveObstacle(this);
}

void NavMeshObstacle::SetCarving(bool on) {
    // Just the wish: NavSystem's next obstacle pass makes or removes the cut.
    carving = on;
}

}  // namespace gp
