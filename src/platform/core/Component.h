#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace gp {

class GameObject;
class Transform;
class World;
class Routine;
class RoutineRef;
struct Collision;

// Problems that a component finds in its own data after loading; reported with the file
// and the component's place in it.
class Problems {
  public:
    // `field` is a path below the component ("enemy/3"), empty for the component itself.
    void Error(std::string_view field, std::string message) {
        entries_.push_back({std::string(field), std::move(message)});
    }
    struct Entry {
        std::string field;
        std::string message;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<Entry> entries_;
};

// Base of every behaviour. Every hook is optional; the world calls a per-frame hook only on
// components whose type overrides it.
class Component : public Object {
  public:
    ~Component() override = default;

    // Lifecycle, in order: Awake once when first active in hierarchy; OnEnable each time it
    // becomes active and enabled; Start once before its first Update; OnDisable when it stops
    // being active or enabled; OnDestroy once.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // Pool notifications: taken from the pool (inside the spawn call), returned to it.
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    // Checks the component's data after a file was loaded.
    virtual void Validate(Problems& /*problems*/) const {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    World& world() const;
    const TypeInfo& typeInfo() const { return *typeInfo_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs a routine owned by this component: it ends when the object is deactivated or destroyed.
    RoutineRef StartRoutine(Routine routine);
    void StopAllRoutines();

    // Convenience for messages to this component's own object tree.
    void BroadcastMessage(std::string_view message, const MessageArg& arg = {}) const;

  private:
    friend class GameObject;
    friend class World;
    friend class RoutineRunner;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept at hand: components ask for it all the time
    const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // OnEnable ran and OnDisable has not yet
    bool startPending_ = false;  // waiting in the world's start list
    bool destroyed_ = false;
    std::array<std::int32_t, 3> phaseSlot_{-1, -1, -1};
    std::int32_t routineCount_ = 0;
};

namespace detail {
template <class T>
constexpr std::uint8_t PhasesOf() {
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kPhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kPhaseFixedUpdate;
    return m;
}
}  // namespace detail

template <class T>
TypeInfo& TypeInfo::Of() {
    static_assert(std::is_base_of_v<Component, T>);
    static TypeInfo info = [] {
        TypeInfo t;
        t.phases = detail::PhasesOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        if constexpr (Described<T>) {
            t.describe = [](Component& c, Fields& f) { static_cast<T&>(c).describe(f); };
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                // Actions are member functions: a scratch instance lets describe name them.
                T scratch;
                detail::ActionCollector collector(t);
                scratch.describe(collector);
            }
        }
        return t;
    }();
    return info;
}

}  // namespace gp
