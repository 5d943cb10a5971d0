/*
 * Lets a type list its fields once, in `describe`, and have different visitors work on them
 * through the same calls. Each call goes through operator() to the Visit overload that fits the
 * field's type, which reduces it to one of the protected virtuals; records and vectors recurse
 * into Visit for their contents. Object and component references go out as slots whose closures
 * can write the field later, while other fields are settled before the call returns. Actions take
 * a separate path: each is wrapped in one common signature, and dropped unless the visitor asks
 * for them.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Message.h"
#include "platform/core/Object.h"

namespace gp {

class Component;
class GameObject;
class Transform;
class Prefab;
class Asset;

// Names of an enum's values, for data files: specialise with a `values` array.
//   template <> struct EnumNames<SpawnState> {
//       static constexpr std::pair<SpawnState, const char*> values[] = {{SpawnState::SPAWNING, "SPAWNING"},
//       ...};
//   };
template <class E>
struct EnumNames;

// The primary EnumNames has no definition, so an enum without a specialisation fails this test and
// a field of that type does not compile.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <class T>
concept Described = requires(T& t, class Fields& f) {
    t.describe(f);
};

// Engine types that have overloads of their own; excluded first so that a field of a merely
// declared type never needs the type complete.
template <class T>
concept EngineHandle =
    std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> || std::is_same_v<T, Prefab>;

// The derivation must be public; Base itself also qualifies, so a plain Component* field is
// accepted.
template <class T, class Base>
concept ReferenceTo = !EngineHandle<T> && std::derived_from<T, Base>;

struct EnumValue {
    std::int64_t value;
    const char* name;
};

// How a component type handles a broadcast message.
using ActionFn = std::function<void(Component&, const MessageArg&)>;

// The one visitor through which a type names its fields and actions, in `describe`.
// Loading, inspecting and message bindings are all visitors of this kind.
class Fields {
  public:
    virtual ~Fields() = default;

    template <class T>
    void operator()(const char* name, T& value) {
        Visit(name, value);
    }

    // FieldReader keeps WantsActions at false, so naming actions in `describe` costs a load only
    // this check.
    template <class C, class... A>
    void action(const char* name, void (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "a message carries at most one argument");
        if (!WantsActions()) return;
        Action(name, MakeAction(fn));
    }

    // The visiting itself; a null name means the current node (an array element).
    void Visit(const char* name, bool& v) { Bool(name, v); }
    void Visit(const char* name, int& v) { Int(name, v); }
    void Visit(const char* name, float& v) { Float(name, v); }
    void Visit(const char* name, std::string& v) { String(name, v); }
    // The components of a glm vector lie side by side, so a span starting at x covers them all and
    // writes land directly in the field.
    void Visit(const char* name, glm::vec2& v) { Floats(name, std::span<float>(&v.x, 2)); }
    void Visit(const char* name, glm::vec3& v) { Floats(name, std::span<float>(&v.x, 3)); }
    void Visit(const char* name, glm::vec4& v) { Floats(name, std::span<float>(&v.x, 4)); }
    void Visit(const char* name, glm::quat& v) { Rotation(name, v); }
    void Visit(const char* name, Color& v) { ColorField(name, v); }

    template <NamedEnum E>
    void Visit(const char* name, E& v) {
        // Built on first use, once per enum type, and then shared by every field of that type.
        static std::vector<EnumValue> table = [] {
            std::vector<EnumValue> t;
            for (const auto& [value, text] : EnumNames<E>::values)
                t.push_back({static_cast<std::int64_t>(value), text});
            return t;
        }();
        // The visitor works on a 64-bit copy, so it needs no knowledge of E; if it leaves the copy
        // alone, the field keeps its value.
        std::int64_t raw = static_cast<std::int64_t>(v);
        Enum(name, raw, table);
        v = static_cast<E>(raw);
    }

    // LeaveRecord is owed only after an EnterRecord that answered true; on false the record keeps
    // its values.
    template <Described R>
    void Visit(const char* name, R& record) {
        if (EnterRecord(name)) {
            record.describe(*this);
            LeaveRecord();
        }
    }

    template <class T>
    void Visit(const char* name, std::vector<T>& items) {
        std::size_t size = items.size();
        if (!EnterArray(name, size)) return;
        // The length is fixed before any element is visited, because a later resize could move
        // elements that reference slots point into. Elements that remain keep their values: a
        // vector of 1 told to become 3 keeps item 0 and gains two value-initialised ones.
        if (size != items.size()) items.resize(size);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EnterElement(i);
            // A vector<bool> packs its bits and has no bool to bind a reference to, so the element
            // is visited as a local copy and then stored back.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = items[i];
                Visit(nullptr, b);
                items[i] = b;
            } else {
                Visit(nullptr, items[i]);
            }
            LeaveElement();
        }
        LeaveArray();
    }

    // References to other objects of the same file, by "@/path" from the file's root.
    void Visit(const char* name, GameObject*& v);
    void Visit(const char* name, Transform*& v);
    template <ReferenceTo<Component> C>
    void Visit(const char* name, C*& v) {
        Reference(name, ReferenceSlot{"component", [&v](GameObject* g) { return AssignComponent(g, v); },
                                      [&v] { return static_cast<const void*>(v); }});
    }
    template <class T>
    void Visit(const char* name, Ref<T>& v) {
        if constexpr (std::is_same_v<T, GameObject>) {
            Reference(name, ReferenceSlot{"object",
                                          [&v](GameObject* g) {
                                              v.reset(g);
                                              return true;
                                          },
                                          [&v] { return static_cast<const void*>(v.get()); }});
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields hold objects or components");
            Reference(name, ReferenceSlot{"component",
                                          [&v](GameObject* g) {
                                              // A miss leaves `c` null, so a failed match also
                                              // clears the Ref.
                                              T* c = nullptr;
                                              const bool ok = AssignComponent(g, c);
                                              v.reset(c);
                                              return ok;
                                          },
                                          [&v] { return static_cast<const void*>(v.get()); }});
        }
    }

    // Templates ("prefab:units/soldier") and assets (clips, sprites, controllers, trees) by name.
    void Visit(const char* name, Prefab*& v);
    template <ReferenceTo<Asset> A>
    void Visit(const char* name, A*& v) {
        // The visitor fills a local Asset*, so it must settle the asset before it returns; a write
        // made later would not reach the field.
        Asset* base = v;
        AssetField(name, A::kAssetKind, base,
                   [](const Asset* a) { return dynamic_cast<const A*>(a) != nullptr; });
        // This cast is unchecked, so a visitor must leave nothing in `base` that fails the type
        // test it was given. Null stays null.
        v = static_cast<A*>(base);
    }

    // The closures hold the field by reference, so its owner must stay alive and the field must
    // not move until the slot has been used.
    struct ReferenceSlot {
        const char* kind;                         // "object", "transform" or the component's type
        std::function<bool(GameObject*)> assign;  // false when the object lacks what the field needs
        std::function<const void*()> current;     // what the field holds now
    };

  protected:
    virtual bool WantsActions() const { return false; }
    virtual void Action(const char* /*name*/, ActionFn /*fn*/) {}

    virtual void Bool(const char* name, bool& v) = 0;
    virtual void Int(const char* name, int& v) = 0;
    virtual void Float(const char* name, float& v) = 0;
    virtual void String(const char* name, std::string& v) = 0;
    virtual void Floats(const char* name, std::span<float> v) = 0;
    virtual void Rotation(const char* name, glm::quat& v) = 0;
    virtual void ColorField(const char* name, Color& v) = 0;
    virtual void Enum(const char* name, std::int64_t& v, std::span<const EnumValue> names) = 0;
    virtual bool EnterRecord(const char* name) = 0;
    virtual void LeaveRecord() = 0;
    // On entry `size` is the array's current size; the visitor may change it.
    virtual bool EnterArray(const char* name, std::size_t& size) = 0;
    virtual void EnterElement(std::size_t index) = 0;
    virtual void LeaveElement() = 0;
    virtual void LeaveArray() = 0;
    virtual void Reference(const char* name, ReferenceSlot slot) = 0;
    virtual void PrefabField(const char* name, Prefab*& v) = 0;
    virtual void AssetField(const char* name, const char* kind, Asset*& v,
                            bool (*isRightType)(const Asset*)) = 0;

  private:
    template <class C>
    static bool AssignComponent(GameObject* g, C*& v);

    template <class C, class... A>
    static ActionFn MakeAction(void (C::*fn)(A...));
};

namespace detail {
Component* FindComponent(GameObject* g, bool (*matches)(const Component*));
float ArgAsFloat(const MessageArg& a);
int ArgAsInt(const MessageArg& a);
std::string ArgAsString(const MessageArg& a);
}  // namespace detail

// A null object clears the field and counts as success. An object without a C also clears it but
// answers false, which is how ResolveReferences knows to report it.
template <class C>
bool Fields::AssignComponent(GameObject* g, C*& v) {
    if (!g) {
        v = nullptr;
        return true;
    }
    // The lambda captures nothing, so it converts to a plain function pointer and the search can
    // live in Fields.cpp, where GameObject is complete.
    Component* c =
        detail::FindComponent(g, [](const Component* x) { return dynamic_cast<const C*>(x) != nullptr; });
    // Casting null gives null, so a miss needs no branch of its own.
    v = dynamic_cast<C*>(c);
    return v != nullptr;
}

template <class C, class... A>
ActionFn Fields::MakeAction(void (C::*fn)(A...)) {
    // The target is cast without a check, so an action may be invoked only on a component of the
    // type that named it.
    return [fn](Component& target, const MessageArg& arg) {
        C& self = static_cast<C&>(target);
        if constexpr (sizeof...(A) == 0) {
            (void)arg;
            (self.*fn)();
        } else {
            using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            // Const and references are stripped from P beforehand, so a handler taking const
            // std::string& is matched as std::string. Numbers convert either way: a float handler
            // sent the int 3 receives 3.0f.
            if constexpr (std::is_same_v<P, float>) {
                (self.*fn)(detail::ArgAsFloat(arg));
            } else if constexpr (std::is_same_v<P, int>) {
                (self.*fn)(detail::ArgAsInt(arg));
            } else {
                static_assert(std::is_same_v<P, std::string>, "message arguments are float, int or string");
                (self.*fn)(detail::ArgAsString(arg));
            }
        }
    };
}

}  // namespace gp
