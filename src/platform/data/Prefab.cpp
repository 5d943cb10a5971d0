/*
 * Makes object trees from a template by one of two routes: a recorded blueprint where there is
 * one, otherwise the JSON document through ObjectBuilder. SetTemplateObject supplies the
 * blueprint, so builds before that call take the file route. The calls without an error list log
 * the problems they meet.
 */
#include "platform/data/Prefab.h"

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

GameObject* Prefab::Build(World& world, Scene* scene, LoadErrors& errors,
                          std::vector<std::pair<Component*, std::string>>* built) {
    // Make gives null when the copy fails, and the tree is then built from the document as if no
    // blueprint existed.
    if (blueprint_)
        if (GameObject* copy = blueprint_->Make(world, scene, built)) return copy;
    building_ = true;
    ObjectBuilder builder(world, scene, file_, errors);
    GameObject* root = builder.Build(doc_, "", nullptr);
    if (root) builder.ResolveReferences({root}, true);
    building_ = false;
    if (built) built->insert(built->end(), builder.built().begin(), builder.built().end());
    return root;
}

void Prefab::SetTemplateObject(GameObject* object,
                               const std::vector<std::pair<Component*, std::string>>& built) {
    template_ = object;
    // Dropped before anything else, so a null object or an unusable recording leaves later builds
    // on the file route.
    blueprint_.reset();
    if (!object) return;
    auto blueprint = std::make_unique<TreeBlueprint>(*object, built);
    if (blueprint->usable()) blueprint_ = std::move(blueprint);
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
