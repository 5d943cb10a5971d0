#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bt/TreeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"

namespace gp {

class BehaviorTree;
class Transform;

enum class TaskStatus { Success, Failure, Running };

// How a task names its fields in `describe`, the way components do with Fields:
//   void describe(TaskFields& f) {
//       f("speed", speed);                      // Shared<float>: 3.5, or {"var": "speed"}
//       f("projectilePrefab", projectilePrefab); // "prefab:projectiles/soldier_projectile"
//       f("spwanPosition", spwanPosition);       // Transform*: "@/Muzzle", from the unit's root
//   }
// Plain fields take constants, templates, assets and references to the unit's own objects
// and components; Shared fields also take a tree variable by name.
class TaskFields {
  public:
    // Where shared fields are bound: the loader checks the variable, a unit's build points
    // the field at its own value. False when the field keeps its constant.
    class Binder {
      public:
        virtual ~Binder() = default;
        virtual bool Bind(const char* name, VariableType type, void*& variable) = 0;
    };

    TaskFields(Fields& fields, Binder& binder) : fields_(fields), binder_(binder) {}

    template <class T>
    void operator()(const char* name, T& value) {
        if constexpr (kIsShared<T>) {
            using V = typename T::value_type;
            void* variable = nullptr;
            if (binder_.Bind(name, VariableTypeOf<V>(), variable)) {
                value.Bind(static_cast<V*>(variable));
                return;
            }
            VisitConstant(name, value.constant());
        } else {
            fields_(name, value);
        }
    }

  private:
    template <class V>
    void VisitConstant(const char* name, V& constant) {
        if constexpr (std::is_same_v<V, Ref<Transform>>) {
            // Fields hold transforms as plain references; both visitors assign in the call.
            Transform* t = constant.get();
            fields_(name, t);
            constant.reset(t);
        } else {
            fields_(name, constant);
        }
    }

    Fields& fields_;
    Binder& binder_;
};

// Base of the game's behaviour-tree tasks. A tree asset keeps one configured instance of
// each of its tasks; every unit copies them once when its tree is built, so a task keeps
// per-unit state in its own members and allocates nothing per tick.
// Hooks: OnAwake once when the unit's tree is built, OnStart each time the task is
// entered, OnUpdate each tick while it runs, OnAbort when the tree leaves it running
// (a parent gave up, the tree was disabled), OnReset to restore the task's defaults
// (the loader calls it on a fresh task before it reads the task's fields).
class ActionTask {
  public:
    virtual ~ActionTask() = default;

    virtual void describe(TaskFields& /*f*/) {}
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() = 0;
    virtual void OnAbort() {}
    virtual void OnReset() {}

    // The unit that runs the tree.
    BehaviorTree& tree() const { return *tree_; }
    GameObject* gameObject() const;
    Transform* transform() const;
    template <class T>
    T* GetComponent() const {
        return gameObject()->GetComponent<T>();
    }

  protected:
    ActionTask() = default;
    ActionTask(const ActionTask&) = default;
    ActionTask& operator=(const ActionTask&) = default;

  private:
    friend class TreeInstance;
    BehaviorTree* tree_ = nullptr;
};

// Task types by the names tree files use. Game code registers its own from its folder's
// registration function (Tasks::Register<FireProjectile>("FireProjectile")); registering
// again is harmless. A task type must be copyable: units copy the asset's instance.
class Tasks {
  public:
    struct Type {
        std::string name;
        std::function<std::unique_ptr<ActionTask>()> make;
        std::function<std::unique_ptr<ActionTask>(const ActionTask&)> copy;
    };

    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<ActionTask, T> && std::is_copy_constructible_v<T>,
                      "a task type is a copyable ActionTask");
        Add(Type{std::move(name), [] { return std::unique_ptr<ActionTask>(std::make_unique<T>()); },
                 [](const ActionTask& t) {
                     return std::unique_ptr<ActionTask>(std::make_unique<T>(static_cast<const T&>(t)));
                 }});
    }
    // Null for an unknown name.
    static const Type* Find(std::string_view name);
    // Every registered name, comma-separated, for error messages.
    static std::string Names();

  private:
    static void Add(Type type);
};

}  // namespace gp
