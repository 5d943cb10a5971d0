/*
 * Fills a unit's variables from the tree's declarations and finds declarations by name. Values and
 * declarations share their order, so an index found in one serves for the other.
 */
#include "platform/bt/TreeVariables.h"

#include "platform/bt/UnitPath.h"

namespace gp {

const char* VariableTypeName(VariableType type) {
    switch (type) {
        case VariableType::Float:
            return "float";
        case VariableType::Int:
            return "int";
        case VariableType::Bool:
            return "bool";
        case VariableType::Vector:
            return "vector";
        case VariableType::Object:
            return "object";
        case VariableType::Transform:
            return "transform";
        case VariableType::Objects:
            return "objects";
    }
    return "";
}

void TreeVariables::Reset(const std::vector<VariableDeclaration>& declarations, GameObject* unitRoot) {
    // Only a pointer is kept for later lookups by name, so the declarations must outlive this
    // object. Rebuilding the values invalidates addresses taken earlier, so fields are bound after
    // this call.
    declarations_ = &declarations;
    values_.clear();
    values_.reserve(declarations.size());
    for (const VariableDeclaration& d : declarations) {
        VariableValue& v = values_.emplace_back(d.defaultValue);
        for (std::size_t i = 0; i < d.defaultPaths.size(); ++i) {
            // An empty path keeps the declared default, while a path that finds nothing gives
            // null. For a list, path i belongs to element i.
            if (d.defaultPaths[i].empty()) continue;
            GameObject* g = FindOnUnit(unitRoot, d.defaultPaths[i]);
            if (auto* object = std::get_if<Ref<GameObject>>(&v))
                object->reset(g);
            else if (auto* transform = std::get_if<Ref<Transform>>(&v))
                transform->reset(g ? g->transform() : nullptr);
            else if (auto* list = std::get_if<std::vector<Ref<GameObject>>>(&v))
                (*list)[i].reset(g);
        }
    }
}

// The first match wins if a name occurs twice.
int FindVariable(const std::vector<VariableDeclaration>& declarations, std::string_view name) {
    for (std::size_t i = 0; i < declarations.size(); ++i)
        if (declarations[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace gp
