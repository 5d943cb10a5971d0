#include "enemies/ScriptReceivers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/EnemyScript.h"
#include "platform/core/GameObject.h"

namespace gp {

namespace {
// Inactive objects count: a unit may switch parts of itself on before the message comes.
bool Receives(const GameObject& object, std::string_view message) {
    for (const auto& c : object.components())
        if (c->typeInfo().FindAction(message)) return true;
    for (const Transform* child : object.transform()->children())
        if (Receives(*child->gameObject(), message)) return true;
    return false;
}
}  // namespace

void ScriptReceivers::Check(const EnemyScript& script, const GameObject& receiver, Problems& problems) {
    std::vector<std::string_view> checked;
    for (const EnemyScript::Listener& l : script.listeners) {
        const std::string_view message = l.message;
        if (std::find(checked.begin(), checked.end(), message) != checked.end()) continue;
        checked.push_back(message);
        if (Receives(receiver, message)) continue;
        problems.Error("", "the path script's \"" + std::string(message) + "\" reaches no component of \"" +
                               receiver.name() + "\" or below it");
    }
}

}  // namespace gp
