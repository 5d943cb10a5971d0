/*
 * Ties the creatable path components to their names in data; PathMover is left out because it is
 * abstract.
 */
#include "platform/paths/PathTypes.h"

#include "platform/data/Types.h"
#include "platform/paths/NavPathMover.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/paths/WaypointPath.h"

namespace gp {

void RegisterPathTypes() {
    Types::Register<WaypointPath>("WaypointPath");
    Types::Register<SplinePathMover>("SplinePathMover");
    Types::Register<NavPathMover>("NavPathMover");
}

}  // namespace gp
