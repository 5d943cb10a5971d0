#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/EngineSystem.h"
#include "platform/core/TypeInfo.h"

namespace gp {

class World;
class WaypointPath;

// The scene's paths by their objects' names.
class PathRegistry : public EngineSystem {
  public:
    explicit PathRegistry(World& /*world*/) {}

    void Register(WaypointPath* path);
    void Unregister(WaypointPath* path);
    WaypointPath* FindPath(std::string_view name) const;

    // In the running world.
    static WaypointPath* Find(std::string_view name);

  private:
    std::unordered_map<std::string, WaypointPath*, StringHash, std::equal_to<>> paths_;
};

}  // namespace gp
