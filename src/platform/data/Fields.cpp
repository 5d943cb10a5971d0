/*
 * Holds the non-template half of the field visitor, which needs GameObject complete. The reference
 * overloads wrap a field in closures that a visitor can call later, and the argument helpers
 * convert a message's value to what a handler takes.
 */
#include "platform/data/Fields.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace gp {

void Fields::Visit(const char* name, GameObject*& v) {
    Reference(name, ReferenceSlot{"object",
                                  [&v](GameObject* g) {
                                      v = g;
                                      return true;
                                  },
                                  [&v] { return static_cast<const void*>(v); }});
}

// The slot's current value is the owning object, not the transform, and a null target clears the
// field.
void Fields::Visit(const char* name, Transform*& v) {
    Reference(name, ReferenceSlot{"transform",
                                  [&v](GameObject* g) {
                                      v = g ? g->transform() : nullptr;
                                      return true;
                                  },
                                  [&v] { return static_cast<const void*>(v ? v->gameObject() : nullptr); }});
}

void Fields::Visit(const char* name, Prefab*& v) {
    PrefabField(name, v);
}

namespace detail {

// The first match in component order wins, and null means none matched; `g` itself must not be
// null.
Component* FindComponent(GameObject* g, bool (*matches)(const Component*)) {
    for (const auto& c : g->components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

float ArgAsFloat(const MessageArg& a) {
    if (const float* f = std::get_if<float>(&a)) return *f;
    if (const int* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
}

// A float rounds with halves away from zero, so 2.5f gives 3 and -2.5f gives -3; other kinds give
// 0.
int ArgAsInt(const MessageArg& a) {
    if (const int* i = std::get_if<int>(&a)) return *i;
    if (const float* f = std::get_if<float>(&a)) return static_cast<int>(std::lround(*f));
    return 0;
}

std::string ArgAsString(const MessageArg& a) {
    if (const std::string* s = std::get_if<std::string>(&a)) return *s;
    return {};
}

}  // namespace detail
}  // namespace gp
