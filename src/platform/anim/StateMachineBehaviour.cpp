/*
 * Maps behaviour names to factories in one table shared by the whole program, so each Create call
 * builds a new instance. Adding a name twice keeps the later factory.
 */
#include "platform/anim/StateMachineBehaviour.h"

#include <map>

namespace gp {

namespace {
using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
std::map<std::string, Factory, std::less<>>& Registry() {
    // Built on first use, so a registration that runs during static initialisation still finds a
    // live table.
    static std::map<std::string, Factory, std::less<>> registry;
    return registry;
}
}  // namespace

void StateBehaviours::Add(std::string name, Factory make) {
    Registry()[std::move(name)] = std::move(make);
}

std::unique_ptr<StateMachineBehaviour> StateBehaviours::Create(std::string_view name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second();
}

std::string StateBehaviours::Names() {
    std::string out;
    for (const auto& [name, make] : Registry())
        out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

}  // namespace gp
