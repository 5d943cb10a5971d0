#include "platform/data/Prefab.h"

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

GameObject* Prefab::Build(World& world, Scene* scene, LoadErrors& errors,
                          std::vector<std::pair<Component*, std::string>>* built) {
    building_ = true;
    ObjectBuilder builder(world, scene, file_, errors);
    GameObject* root = builder.Build(doc_, "", nullptr);
    if (root) builder.ResolveReferences({root}, true);
    building_ = false;
    if (built) built->insert(built->end(), builder.built().begin(), builder.built().end());
    return root;
}

GameObject* Prefab::Build(World& world, Scene* scene) {
    LoadErrors errors;
    GameObject* root = Build(world, scene, errors);
    for (const LoadError& e : errors.all())
        Debug::LogError(e.ToString());
    return root;
}

Prefab* Prefab::Load(std::string_view name) {
    LoadErrors errors;
    Prefab* p = World::Current().prefabs().Get(name, errors);
    for (const LoadError& e : errors.all())
        Debug::LogError(e.ToString());
    return p;
}

}  // namespace gp
