/*
 * Carries one scene from its file to a tree of objects that the world has not yet introduced. Read
 * must succeed before Build, which makes the objects, loads the pool's templates and then resolves
 * and validates; TakeScene passes the result on. Errors gather in one list across the stages.
 * Until the scene is taken, this object is responsible for the roots and discards them when it is
 * destroyed.
 */
#include "platform/data/SceneBuild.h"

#include <filesystem>

#include "platform/core/World.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

SceneBuild::SceneBuild(World& world, std::string name)
    : world_(world), name_(std::move(name)), file_("scenes/" + name_ + ".json") {}

SceneBuild::~SceneBuild() {
    // A build that never reached the world leaves nothing behind.
    if (scene_)
        for (GameObject* r : roots_)
            world_.DiscardUnintroduced(r);
}

bool SceneBuild::Read() {
    if (!IsSafeDataName(name_, false)) {
        errors_.Add(file_, "", "\"" + name_ + "\" is not a scene name (letters, digits, _ and -)");
        return false;
    }
    const std::filesystem::path path = world_.dataRoot() / "scenes" / (name_ + ".json");
    if (!std::filesystem::exists(path)) {
        errors_.Add(file_, "", "no scene \"" + name_ + "\"");
        return false;
    }
    doc_ = ReadJsonFile(path, file_, errors_);
    if (doc_ && !doc_->is_object()) {
        errors_.Add(file_, "", std::string("expected an object, found ") + JsonKindName(*doc_));
        // An emptied document makes both this call and a later Build return false.
        doc_.reset();
    }
    return doc_.has_value();
}

bool SceneBuild::Build() {
    if (!doc_) return false;
    scene_ = std::make_unique<Scene>(name_);
    ObjectBuilder builder(world_, scene_.get(), file_, errors_);
    for (auto it = doc_->begin(); it != doc_->end(); ++it) {
        const std::string at = PointerTo("", it.key());
        const Json& v = *it;
        if (it.key() == "objects") {
            if (!v.is_array()) {
                errors_.Add(file_, at, "expected an array of objects");
                continue;
            }
            // An object that could not be built is left out and the rest go on, so one load can
            // report problems in several objects.
            for (std::size_t i = 0; i < v.size(); ++i)
                if (GameObject* g = builder.Build(v[i], PointerTo(at, i), nullptr)) roots_.push_back(g);
        } else if (it.key() == "pool") {
            if (!v.is_array()) {
                errors_.Add(file_, at, "expected an array of {\"prefab\", \"count\"}");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                const Json& e = v[i];
                const std::string ep = PointerTo(at, i);
                // Type and presence are tested before each value is read. The count is compared as
                // 64 bits, so a huge number is refused here and cannot wrap in the cast to int
                // below.
                if (!e.is_object() || !e.contains("prefab") || !e["prefab"].is_string() ||
                    !e.contains("count") || !e["count"].is_number_integer() ||
                    e["count"].get<std::int64_t>() < 0 || e["count"].get<std::int64_t>() > 10000 ||
                    e.size() != 2) {
                    errors_.Add(file_, ep, "expected {\"prefab\": \"units/soldier\", \"count\": 0 to 10000}");
                    continue;
                }
                std::string name = e["prefab"].get<std::string>();
                // Both spellings are accepted: "prefab:units/soldier" loses its first 7 characters
                // and becomes "units/soldier".
                if (name.rfind("prefab:", 0) == 0) name = name.substr(7);
                if (Prefab* p = world_.prefabs().Get(name, errors_, file_, PointerTo(ep, "prefab")))
                    prewarm_.emplace_back(p, static_cast<int>(e["count"].get<std::int64_t>()));
            }
        } else {
            errors_.Add(file_, at, "unknown key \"" + it.key() + "\" (a scene has \"objects\" and \"pool\")");
        }
    }
    // Waits until all objects exist, because a reference may name one that comes later in the
    // file. Validation follows, so that components are checked with their references in place.
    builder.ResolveReferences(roots_, false);
    builder.Validate();
    // The parsed text is no longer needed; without it a second Build returns false instead of
    // making the objects twice.
    doc_.reset();
    // The list also holds errors from Read and from the templates fetched for the pool. On false
    // the scene is still held here, so the destructor clears up what was built.
    return errors_.empty();
}

std::unique_ptr<Scene> SceneBuild::TakeScene() {
    return std::move(scene_);
}

}  // namespace gp
