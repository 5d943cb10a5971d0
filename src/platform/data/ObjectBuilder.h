#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/data/FieldReader.h"

namespace gp {

class World;
class Scene;
class GameObject;
class Component;
class Transform;

// Builds object trees from the object nodes of one file (a scene or a template):
//   {"name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
//    "components": [{"type": "Health", ...fields}], "children": [...]}
// A node with "prefab": "units/soldier" is an instance of that template; its other keys
// override the instance (components matched by type, children by name).
class ObjectBuilder {
  public:
    ObjectBuilder(World& world, Scene* scene, std::string file, LoadErrors& errors);

    GameObject* Build(const Json& node, const std::string& pointer, Transform* parent);
    // Resolves the references read so far. `roots` are the file's top-level objects; in a
    // template the one root is the file's root itself ("@/" is the template's root).
    void ResolveReferences(const std::vector<GameObject*>& roots, bool templateFile);
    // Runs every built component's own data check.
    void Validate();
    // Components built so far, with the places they came from.
    std::vector<std::pair<Component*, std::string>>& built() { return built_; }

  private:
    void Apply(GameObject* g, const Json& node, const std::string& pointer, bool isOverride);
    void ApplyComponents(GameObject* g, const Json& list, const std::string& pointer, bool isOverride);
    void ApplyChildren(GameObject* g, const Json& list, const std::string& pointer, bool isOverride);
    void ReadComponent(Component* c, const Json& node, const std::string& pointer);
    GameObject* Resolve(const std::string& path, const std::vector<GameObject*>& roots,
                        bool templateFile) const;

    World& world_;
    Scene* scene_;
    std::string file_;
    LoadErrors& errors_;
    std::vector<PendingReference> references_;
    std::vector<std::pair<Component*, std::string>> built_;
};

}  // namespace gp
