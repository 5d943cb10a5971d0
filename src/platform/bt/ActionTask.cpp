/*
 * Keeps the table of task types that tree files refer to by name. Tasks::Register ends in Add; the
 * tree loader calls Find to get a node's factory and Names to list the choices in its error
 * message.
 */
#include "platform/bt/ActionTask.h"

#include <map>

#include "platform/bt/BehaviorTree.h"

namespace gp {

namespace {
// A map, so that a registered type stays where tree assets point to it.
std::map<std::string, Tasks::Type, std::less<>>& Registry() {
    static std::map<std::string, Tasks::Type, std::less<>> registry;
    return registry;
}
}  // namespace

GameObject* ActionTask::gameObject() const {
    return tree_->gameObject();
}

Transform* ActionTask::transform() const {
    return tree_->transform();
}

void Tasks::Add(Type type) {
    std::string name = type.name;
    // A second registration assigns over the entry in place, so pointers handed out by Find keep
    // pointing at it.
    Registry()[std::move(name)] = std::move(type);
}

const Tasks::Type* Tasks::Find(std::string_view name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

std::string Tasks::Names() {
    std::string out;
    for (const auto& entry : Registry())
        out += (out.empty() ? "" : ", ") + entry.first;
    return out.empty() ? "none" : out;
}

}  // namespace gp
