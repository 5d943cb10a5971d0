/*
 * Keeps a lookup from object name to path that does not own the paths, so each one must be
 * unregistered before it is destroyed.
 */
#include "platform/paths/PathRegistry.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/paths/WaypointPath.h"

namespace gp {

void PathRegistry::Register(WaypointPath* path) {
    const std::string& name = path->gameObject()->name();
    // try_emplace leaves an existing entry alone, and registering the same path twice stays
    // silent.
    auto [it, added] = paths_.try_emplace(name, path);
    if (!added && it->second != path)
        Debug::LogWarning("two paths are named \"" + name + "\"; the first one keeps the name");
}

void PathRegistry::Unregister(WaypointPath* path) {
    const auto it = paths_.find(path->gameObject()->name());
    // The pointer check stops a path that lost the name to another from removing the holder's
    // entry.
    if (it != paths_.end() && it->second == path) paths_.erase(it);
}

WaypointPath* PathRegistry::FindPath(std::string_view name) const {
    const auto it = paths_.find(name);
    return it == paths_.end() ? nullptr : it->second;
}

WaypointPath* PathRegistry::Find(std::string_view name) {
    return World::Current().GetOrAddSystem<PathRegistry>().FindPath(name);
}

}  // namespace gp
