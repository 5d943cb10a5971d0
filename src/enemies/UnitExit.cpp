#include "enemies/UnitExit.h"

#include "platform/core/GameObject.h"
#include "platform/paths/PathMover.h"
#include "platform/paths/WaypointPath.h"

namespace gp::UnitExit {

void HidePath(const PathMover* mover) {
    if (!mover) return;
    if (WaypointPath* path = mover->pathContainer()) path->gameObject()->SetActive(false);
}

GameObject* Ancestor(GameObject* object, int levels) {
    Transform* t = object->transform();
    for (int i = 0; i < levels && t->parent(); ++i)
        t = t->parent();
    return t->gameObject();
}

}  // namespace gp::UnitExit
