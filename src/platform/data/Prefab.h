#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/data/JsonFile.h"
#include "platform/data/TreeBlueprint.h"

namespace gp {

class World;
class Scene;
class GameObject;
class Component;

// A template of an object tree (data/prefabs/NAME.json). Its first instance is built from the
// file; once that is kept as the template object, further instances are copies of it.
class Prefab {
  public:
    Prefab(std::string name, std::string file, Json doc)
        : name_(std::move(name)), file_(std::move(file)), doc_(std::move(doc)) {}

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const Json& json() const { return doc_; }
    // True while an instance is being built (a template that contains itself would recurse).
    bool building() const { return building_; }

    // Builds an instance that is not yet part of the running world (World::Introduce).
    // Its own references are resolved; the components it made are listed for validation.
    GameObject* Build(World& world, Scene* scene, LoadErrors& errors,
                      std::vector<std::pair<Component*, std::string>>* built = nullptr);
    // The same for the pool, after the template was checked at load: problems are logged.
    GameObject* Build(World& world, Scene* scene);

    // Looks a template up by name in the running world ("units/soldier").
    static Prefab* Load(std::string_view name);

    // The template itself as objects, for reading its settings (never live, never drawn).
    GameObject* templateObject() const { return template_; }
    template <class T>
    T* GetComponentInChildren() const;
    // Keeps the first instance, built from the file, as the template object, and writes it down
    // for the instances to come; `built` lists its components and their places in the file.
    void SetTemplateObject(GameObject* object, const std::vector<std::pair<Component*, std::string>>& built);

  private:
    std::string name_;
    std::string file_;
    Json doc_;
    bool building_ = false;
    GameObject* template_ = nullptr;
    std::unique_ptr<TreeBlueprint> blueprint_;
};

template <class T>
T* Prefab::GetComponentInChildren() const {
    return template_ ? template_->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace gp
