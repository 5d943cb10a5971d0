#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace gp {

// The kinds of a tree's shared variables, with their names in tree files.
enum class VariableType { Float, Int, Bool, Vector, Object, Transform, Objects };

// One value of a variable; the alternatives are in the order of VariableType.
using VariableValue =
    std::variant<float, int, bool, glm::vec3, Ref<GameObject>, Ref<Transform>, std::vector<Ref<GameObject>>>;

const char* VariableTypeName(VariableType type);

template <class T>
inline constexpr bool kIsVariableValue = false;
template <>
inline constexpr bool kIsVariableValue<float> = true;
template <>
inline constexpr bool kIsVariableValue<int> = true;
template <>
inline constexpr bool kIsVariableValue<bool> = true;
template <>
inline constexpr bool kIsVariableValue<glm::vec3> = true;
template <>
inline constexpr bool kIsVariableValue<Ref<GameObject>> = true;
template <>
inline constexpr bool kIsVariableValue<Ref<Transform>> = true;
template <>
inline constexpr bool kIsVariableValue<std::vector<Ref<GameObject>>> = true;

// The VariableType of a value type.
template <class T>
constexpr VariableType VariableTypeOf() {
    static_assert(kIsVariableValue<T>, "tree variables are float, int, bool, vec3, objects or transforms");
    return static_cast<VariableType>(VariableValue(std::in_place_type<T>).index());
}

// A variable as the tree declares it: its name, kind and default. Object defaults may be
// paths from the unit's root ("@/Muzzle"), resolved when the unit's tree is built.
struct VariableDeclaration {
    std::string name;
    VariableType type;
    VariableValue defaultValue;
    std::vector<std::string> defaultPaths;  // object, transform and list defaults; "" for none
};

// The index of the declaration named `name`, -1 when there is none.
int FindVariable(const std::vector<VariableDeclaration>& declarations, std::string_view name);

// One unit's values of its tree's variables, made once when the tree is built: task
// fields bound to a variable point straight into it, so reading one costs no lookup.
class TreeVariables {
  public:
    void Reset(const std::vector<VariableDeclaration>& declarations, GameObject* unitRoot);

    std::size_t size() const { return values_.size(); }
    int Find(std::string_view name) const { return declarations_ ? FindVariable(*declarations_, name) : -1; }
    VariableType TypeAt(int index) const { return static_cast<VariableType>(values_[index].index()); }
    VariableValue& At(int index) { return values_[static_cast<std::size_t>(index)]; }
    const VariableValue& At(int index) const { return values_[static_cast<std::size_t>(index)]; }

    // Null when the tree has no variable of that name and type.
    template <class T>
    T* Get(std::string_view name) {
        const int i = Find(name);
        return i < 0 ? nullptr : std::get_if<T>(&values_[static_cast<std::size_t>(i)]);
    }
    // False (and nothing changed) when the tree has no variable of that name and type.
    template <class T>
    bool Set(std::string_view name, T value) {
        T* slot = Get<T>(name);
        if (!slot) return false;
        *slot = std::move(value);
        return true;
    }

  private:
    const std::vector<VariableDeclaration>* declarations_ = nullptr;
    std::vector<VariableValue> values_;
};

// A task field that holds a constant from the tree file or is bound to one of the tree's
// variables by name ({"var": "target"}); either way the task reads and writes it the same.
template <class T>
class Shared {
    static_assert(kIsVariableValue<T>, "shared task fields are of a tree variable's type");

  public:
    using value_type = T;

    Shared() = default;
    Shared(T constant) : constant_(std::move(constant)) {}
    Shared(const Shared& other) : constant_(other.constant_) {}  // a copy binds afresh
    Shared& operator=(const Shared& other) {
        constant_ = other.constant_;
        bound_ = nullptr;
        return *this;
    }

    const T& value() const { return bound_ ? *bound_ : constant_; }
    T& value() { return bound_ ? *bound_ : constant_; }
    operator const T&() const { return value(); }
    void set(T v) { value() = std::move(v); }
    Shared& operator=(T v) {
        set(std::move(v));
        return *this;
    }
    bool isBound() const { return bound_ != nullptr; }

    // For TaskFields: the constant, and where a bound variable lives.
    T& constant() { return constant_; }
    void Bind(T* variable) { bound_ = variable; }

  private:
    T constant_{};
    T* bound_ = nullptr;
};

template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<Shared<T>> = true;

}  // namespace gp
