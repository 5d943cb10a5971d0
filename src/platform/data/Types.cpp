/*
 * Keeps one process-wide table from data-file names to component types; a name registered again
 * takes the newer entry.
 */
#include "platform/data/Types.h"

#include <unordered_map>

namespace gp {

namespace {
std::unordered_map<std::string, TypeInfo*, StringHash, std::equal_to<>>& Registry() {
    static std::unordered_map<std::string, TypeInfo*, StringHash, std::equal_to<>> types;
    return types;
}
}  // namespace

void Types::Add(std::string name, TypeInfo& info) {
    Registry()[std::move(name)] = &info;
}

// An unknown name gives null, which callers must check.
const TypeInfo* Types::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace gp
