#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/TypeInfo.h"
#include "platform/data/LoadError.h"

namespace gp {

class World;

// A named resource shared by many components: a clip, a sprite, a controller, a tree.
// Each kind declares `static constexpr const char* kAssetKind` and registers a loader.
class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

  private:
    std::string name_;
};

// The world's assets, loaded once by kind and name and kept for the world's life.
class Assets {
  public:
    // Loads `name`; on failure records why (with `file` and `pointer` of the reference).
    using Loader =
        std::function<std::unique_ptr<Asset>(World& world, std::string_view name, LoadErrors& errors,
                                             std::string_view file, std::string_view pointer)>;
    static void RegisterKind(std::string kind, Loader loader);

    explicit Assets(World& world) : world_(world) {}
    Asset* Get(std::string_view kind, std::string_view name, LoadErrors& errors, std::string_view file = "",
               std::string_view pointer = "");
    template <class A>
    A* Get(std::string_view name) {
        LoadErrors errors;
        return dynamic_cast<A*>(Get(A::kAssetKind, name, errors));
    }

  private:
    World& world_;
    std::unordered_map<std::string, std::unique_ptr<Asset>, StringHash, std::equal_to<>> loaded_;
};

}  // namespace gp
