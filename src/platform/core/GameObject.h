#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Transform.h"

namespace gp {

class World;
class Scene;
class Prefab;

// A named object in a scene: tag, layer, its own active flag, a transform and components.
class GameObject : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    // Tags must be among those named in data/project.json.
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    World& world() const { return world_; }
    Scene* scene() const { return scene_; }
    // Order of creation within the world: finds answer in this order.
    std::uint64_t serial() const { return serial_; }
    bool isDestroyed() const { return destroyRequested_; }

    template <class T>
    T* AddComponent();
    // Adds a component made elsewhere (the data loader); runs its lifecycle if the object is live.
    Component* AddComponent(std::unique_ptr<Component> component, const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named action on every component of this object and of its active descendants.
    void BroadcastMessage(std::string_view message, const MessageArg& arg = {});
    // Calls the named action on the components of this object only.
    void SendMessage(std::string_view message, const MessageArg& arg = {});

    // The template this object was spawned from, when the pool made it.
    Prefab* pooledFrom() const { return pooledFrom_; }

    // Finding, over the running world's active objects in creation order.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Finds an active object by name (a root, or a path "Root/Child").
    static GameObject* Find(std::string_view path);

  private:
    friend class World;
    friend class ObjectPool;
    friend class PoolLife;
    friend class Transform;
    friend class Component;

    void RefreshActive(bool parentActive);
    void Broadcast(std::string_view message, const MessageArg& arg, bool descend);

    World& world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool introduced_ = false;  // part of the running world (lifecycle hooks are called)
    bool destroyRequested_ = false;
    std::uint64_t serial_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Prefab* pooledFrom_ = nullptr;
    bool inPool_ = false;
    std::uint64_t spawnCount_ = 0;  // one more at every spawn: the instance's lives
    std::size_t index_ = 0;         // slot in the world's object list
};

template <class T>
T* GameObject::AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    AddComponent(std::move(c), TypeInfo::Of<T>());
    return raw;
}

// The component as a T, if it is one. A final type is known by its type record alone, which
// costs far less than a cast through the class hierarchy (finds run every frame).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
        return &c->typeInfo() == &TypeInfo::Of<std::remove_cv_t<T>>() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace gp
