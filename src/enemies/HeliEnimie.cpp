/*
 * Brings one helicopter and its path into the scene from templates and makes it pause and attack
 * at a chosen waypoint. Validate checks the templates and the waypoint index at load, and Start
 * relies on those checks when it uses the mover.
 */
#include "enemies/HeliEnimie.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/paths/PathRegistry.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/paths/WaypointPath.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

namespace {
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

Prefab* LoadPathTemplate(const std::string& name, LoadErrors& errors) {
    return World::Current().prefabs().GetPath(name, errors);
}
}  // namespace

void HeliEnimie::Validate(Problems& problems) const {
    LoadErrors errors;
    const Prefab* path = LoadPathTemplate(pathName, errors);
    for (const LoadError& e : errors.all())
        problems.Error("pathName", e.message);
    if (path && path->templateObject()) {
        const WaypointPath* waypoints = path->templateObject()->GetComponent<WaypointPath>();
        if (!waypoints) {
            problems.Error("pathName",
                           "the path template \"" + pathName + "\" has no WaypointPath on its root");
        } else if (waypointNumberAttack < 0 || waypointNumberAttack >= waypoints->waypointCount()) {
            // A path with 8 waypoints accepts 0 to 7, hence the count minus 1 in the text.
            problems.Error("waypointNumberAttack", "expected a waypoint of \"" + pathName + "\", 0 to " +
                                                       std::to_string(waypoints->waypointCount() - 1));
        }
    }
    if (!heliPrefab) {
        problems.Error("heliPrefab", "expected the helicopter's template (\"prefab:...\")");
    } else if (heliPrefab->templateObject() &&
               !heliPrefab->templateObject()->GetComponent<SplinePathMover>()) {
        problems.Error("heliPrefab",
                       "the template \"" + heliPrefab->name() + "\" has no SplinePathMover on its root");
    }
}

void HeliEnimie::Start() {
    // Errors collected here are not read, because Validate makes the same lookup and reports them.
    LoadErrors errors;
    pathPrefab = LoadPathTemplate(pathName, errors);
    GameObject* heli = ObjectPool::Instantiate(heliPrefab, startPos, kNoRotation);
    GameObject* path = ObjectPool::Instantiate(pathPrefab, startPos, kNoRotation);
    if (!heli || !path) return;  // reported when the scene was loaded
    auto* mover = heli->GetComponent<SplinePathMover>();
    // The registry is asked for the name of the new path object, not for `pathName`, so the path
    // has to be instantiated first.
    mover->SetPath(PathRegistry::Find(path->name()));
    WaypointEvent& attack = mover->GetEvent(waypointNumberAttack);
    // The helicopter comes from the pool, so its event is emptied first to keep listeners from
    // adding up.
    attack.RemoveAllListeners();
    GameObject* receiver = mover->gameObject();
    attack.AddListener([receiver] { receiver->BroadcastMessage("Pause", 10.0f); });
    attack.AddListener([receiver] { receiver->BroadcastMessage("Attacking"); });
}

}  // namespace gp
