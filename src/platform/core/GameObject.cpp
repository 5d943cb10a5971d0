/*
 * Runs an object's active state, components and messages. A change of the active flag walks down
 * the tree, and each object whose effective state changes tells the world about its components
 * before its children are visited. Messages go down in the same order. Hooks and actions may alter
 * the tree during either walk, so the loops go by index and read the size afresh.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first, while the object they point at still exists.
    components_.clear();
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    ++world_.identitySerial_;
}

void GameObject::SetTag(std::string_view tag) {
    if (!world_.project().HasTag(tag)) {
        Debug::LogError("unknown tag \"" + std::string(tag) + "\" on " + name_);
        return;
    }
    tag_ = std::string(tag);
    // Not reached for a rejected tag, which leaves the old tag and the serial as they were.
    ++world_.identitySerial_;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("layer " + std::to_string(layer) + " out of range on " + name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    // A root has no parent to ask, so it counts as standing under an active one.
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    if (!introduced_) return;
    const bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk: under an inactive parent, SetActive only flips the
    // object's own flag and calls no hooks.
    if (now == activeInHierarchy_) return;
    ++world_.hookSerial_;
    activeInHierarchy_ = now;
    // Hooks may change this object again: indices, not iterators, and a re-check each time.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A hook that switched this object back has already run a nested walk over the components,
        // so this one must not go on with the outdated state.
        if (activeInHierarchy_ != now) break;
        Component* c = components_[i].get();
        if (now) {
            world_.ComponentBecameActive(c);
        } else {
            world_.ComponentBecameInactive(c);
            world_.componentRoutines().OwnerDeactivated(c);
        }
    }
    // Hands down the current state rather than `now`, since a hook may have changed it; children
    // already in that state return at once.
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject()->RefreshActive(activeInHierarchy_);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* c = component.get();
    // Owner and type are set before the world hears of the component, because its hooks may ask
    // for them.
    c->gameObject_ = this;
    c->typeInfo_ = &type;
    components_.push_back(std::move(component));
    if (introduced_ && activeInHierarchy_) world_.ComponentBecameActive(c);
    return c;
}

void GameObject::Broadcast(std::string_view message, const MessageArg& arg, bool descend) {
    if (!activeInHierarchy_) return;
    ++world_.hookSerial_;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Components without the action are passed over; the enabled flag is not looked at, so
        // disabled ones are called too.
        if (const ActionFn* fn = c->typeInfo().FindAction(message)) (*fn)(*c, arg);
    }
    if (!descend) return;
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject()->Broadcast(message, arg, true);
}

void GameObject::BroadcastMessage(std::string_view message, const MessageArg& arg) {
    Broadcast(message, arg, true);
}

void GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
    Broadcast(message, arg, false);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return World::Current().FindWithTag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}

GameObject* GameObject::Find(std::string_view path) {
    return World::Current().Find(path);
}

}  // namespace gp
