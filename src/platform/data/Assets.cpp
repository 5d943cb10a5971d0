/*
 * Turns a kind and a name into one shared asset per world. Loaders sit in a process-wide table
 * keyed by kind, while each world keeps its own map of what they produced, so a loader runs only
 * when the world has no asset under that key.
 */
#include "platform/data/Assets.h"

#include "platform/core/Debug.h"

namespace gp {

namespace {
// Built on first call, so a registration made during static initialisation finds the table ready.
std::unordered_map<std::string, Assets::Loader, StringHash, std::equal_to<>>& Loaders() {
    static std::unordered_map<std::string, Assets::Loader, StringHash, std::equal_to<>> loaders;
    return loaders;
}
}  // namespace

void Assets::RegisterKind(std::string kind, Loader loader) {
    Loaders()[std::move(kind)] = std::move(loader);
}

Asset* Assets::Get(std::string_view kind, std::string_view name, LoadErrors& errors, std::string_view file,
                   std::string_view pointer) {
    std::string key = std::string(kind) + ":" + std::string(name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
    auto loader = Loaders().find(kind);
    if (loader == Loaders().end()) {
        errors.Add(file, pointer, "no loader for assets of kind \"" + std::string(kind) + "\"");
        return nullptr;
    }
    std::unique_ptr<Asset> asset = loader->second(world_, name, errors, file, pointer);
    // A failure is not remembered: the next request for the same name runs the loader again and
    // reports against its own reference.
    if (!asset) return nullptr;
    asset->SetName(std::string(name));
    Asset* raw = asset.get();
    loaded_.emplace(std::move(key), std::move(asset));
    return raw;
}

}  // namespace gp
