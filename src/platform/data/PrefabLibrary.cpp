/*
 * Finds templates by name and, on a first request, reads the file, builds one instance and checks
 * its components. Get and GetPath differ only in the folder they hand to Fetch, which does the
 * work and keeps the result under a key made from folder and name. LoadAll walks both folders and
 * sends what it finds through the same Fetch, so a start-up check and a normal use report problems
 * in the same way.
 */
#include "platform/data/PrefabLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/World.h"
#include "platform/data/ObjectBuilder.h"

namespace gp {

// Names end up in file paths, so dots, backslashes, colons and spaces are refused; that also rules
// out a ".." part.
bool IsSafeDataName(std::string_view name, bool allowFolders) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        // The step past the end acts as a closing '/', so the last part gets the empty check too:
        // with folders allowed, "units/" sets partStart to 6 at its slash and fails at i = 6.
        const char c = i < name.size() ? name[i] : '/';
        if (c == '/') {
            if (!allowFolders && i < name.size()) return false;
            if (i == partStart) return false;  // empty part: leading, trailing or doubled '/'
            partStart = i + 1;
            continue;
        }
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

Prefab* PrefabLibrary::Get(std::string_view name, LoadErrors& errors, std::string_view file,
                           std::string_view pointer) {
    return Fetch("prefabs", name, errors, file, pointer);
}

Prefab* PrefabLibrary::GetPath(std::string_view name, LoadErrors& errors, std::string_view file,
                               std::string_view pointer) {
    return Fetch("paths", name, errors, file, pointer);
}

Prefab* PrefabLibrary::Fetch(std::string_view folder, std::string_view name, LoadErrors& errors,
                             std::string_view file, std::string_view pointer) {
    // Keeps a prefab and a path of the same name apart: "loop" stays "loop", while the path
    // becomes "paths:loop".
    const std::string key =
        folder == "prefabs" ? std::string(name) : std::string(folder) + ":" + std::string(name);
    if (auto it = prefabs_.find(key); it != prefabs_.end()) return it->second.get();
    if (broken_.contains(key)) {
        errors.Add(file, pointer, "the template \"" + std::string(name) + "\" has problems of its own");
        return nullptr;
    }
    if (!IsSafeDataName(name, true)) {
        std::string message(1, '"');
        message.append(name).append("\" is not a template name (letters, digits, _ - and /)");
        errors.Add(file, pointer, std::move(message));
        return nullptr;
    }
    const std::string display = std::string(folder) + "/" + std::string(name) + ".json";
    const std::filesystem::path path = world_.dataRoot() / folder / (std::string(name) + ".json");
    if (!std::filesystem::exists(path)) {
        errors.Add(file, pointer, "no template \"" + std::string(name) + "\" (" + display + ")");
        return nullptr;
    }
    std::optional<Json> doc = ReadJsonFile(path, display, errors);
    if (!doc) return nullptr;
    auto owned = std::make_unique<Prefab>(std::string(name), display, std::move(*doc));
    Prefab* prefab = owned.get();
    // Entered before the test build below, so a template that refers to itself finds this entry
    // instead of being read again without end. The map owns the object by pointer, so prefab stays
    // valid when the map grows.
    prefabs_.emplace(key, std::move(owned));

    // Build one instance now, so that every problem of the template shows at load time.
    LoadErrors own;
    std::vector<std::pair<Component*, std::string>> built;
    GameObject* probe = prefab->Build(world_, world_.persistentScene(), own, &built);
    if (probe) {
        for (const auto& [component, at] : built) {
            Problems problems;
            component->Validate(problems);
            // A problem tied to a field is placed below its component, as at + "/" + field; one
            // without a field points at the component itself.
            for (const Problems::Entry& e : problems.entries())
                own.Add(display, e.field.empty() ? at : at + "/" + e.field, e.message);
        }
        // Kept as the template's readable form; it never joins the running world.
        prefab->SetTemplateObject(probe, built);
    }
    // The prefab is returned even when problems were found, so a caller must look at errors and
    // not only at the pointer.
    for (const LoadError& e : own.all())
        errors.Add(e.file, e.pointer, e.message);
    return prefab;
}

void PrefabLibrary::LoadAll(LoadErrors& errors) {
    for (const std::string folder : {"prefabs", "paths"}) {
        const std::filesystem::path root = world_.dataRoot() / folder;
        if (!std::filesystem::is_directory(root)) continue;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // Gives the name as Fetch expects it, without extension and with '/' on every
            // platform: units/soldier.json becomes "units/soldier".
            std::string rel =
                std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
            names.push_back(std::move(rel));
        }
        // Directory order is unspecified; sorting makes the reports come in the same order on each
        // run.
        std::sort(names.begin(), names.end());
        for (const std::string& n : names)
            Fetch(folder, n, errors, folder + "/" + n + ".json", "");
    }
}

}  // namespace gp
