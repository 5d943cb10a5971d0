#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/JsonFile.h"

namespace gp {

class World;
class Scene;
class GameObject;
class Prefab;

// A scene file on its way into the world, in stages so that a load can spread over frames:
//   {"objects": [...], "pool": [{"prefab": "units/soldier", "count": 20}]}
class SceneBuild {
  public:
    SceneBuild(World& world, std::string name);
    ~SceneBuild();

    // Stage 1: find and parse the file.
    bool Read();
    // Stage 2: make every object, resolve references, check the components' data.
    bool Build();
    // Hands the built scene over (the world takes it); the objects are not yet introduced.
    std::unique_ptr<Scene> TakeScene();

    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::vector<std::pair<Prefab*, int>>& prewarm() const { return prewarm_; }
    const LoadErrors& errors() const { return errors_; }
    const std::string& file() const { return file_; }

  private:
    World& world_;
    std::string name_;
    std::string file_;
    std::optional<Json> doc_;
    std::unique_ptr<Scene> scene_;
    std::vector<GameObject*> roots_;
    std::vector<std::pair<Prefab*, int>> prewarm_;
    LoadErrors errors_;
};

}  // namespace gp
