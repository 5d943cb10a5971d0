#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/TypeInfo.h"
#include "platform/data/Prefab.h"

namespace gp {

// The world's templates, each read and checked once, on first use.
class PrefabLibrary {
  public:
    explicit PrefabLibrary(World& world) : world_(world) {}
    // On failure records why, with the place of the reference (`file`, `pointer`).
    Prefab* Get(std::string_view name, LoadErrors& errors, std::string_view file = "",
                std::string_view pointer = "");
    // A path template of data/paths (an object tree like a prefab's, built by scenes that lay
    // out paths at run time).
    Prefab* GetPath(std::string_view name, LoadErrors& errors, std::string_view file = "",
                    std::string_view pointer = "");
    // Every template in data/prefabs and data/paths, checked (the start-up data check).
    void LoadAll(LoadErrors& errors);

  private:
    // `folder` is "prefabs" or "paths"; templates of other folders than prefabs are kept under
    // "folder:name".
    Prefab* Fetch(std::string_view folder, std::string_view name, LoadErrors& errors, std::string_view file,
                  std::string_view pointer);

    World& world_;
    std::unordered_map<std::string, std::unique_ptr<Prefab>, StringHash, std::equal_to<>> prefabs_;
    // Templates whose file has problems: reported in full once, refused at every use.
    std::unordered_map<std::string, std::unique_ptr<Prefab>, StringHash, std::equal_to<>> broken_;
};

// Names of data files: letters, digits, '_', '-' and, for templates, '/' between parts.
bool IsSafeDataName(std::string_view name, bool allowFolders);

}  // namespace gp
