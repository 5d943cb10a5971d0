/*
 * Registers a loader that turns a patrol name into an asset read from a JSON file under the data
 * root. The loader fills a new object by passing the reader to describe, so a field added there is
 * also read from the file.
 */
#include "enemies/PatrolWayPoints.h"

#include "platform/core/World.h"
#include "platform/data/FieldReader.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

void PatrolWayPoints::describe(Fields& f) {
    f("wayPoints", wayPoints);
    f("spawnPoint", spawnPoint);
    f("pathArrayIndex", pathArrayIndex);
    f("pathName", pathName);
}

void PatrolWayPoints::RegisterKind() {
    Assets::RegisterKind(
        kAssetKind,
        [](World& world, std::string_view name, LoadErrors& errors, std::string_view file,
           std::string_view pointer) -> std::unique_ptr<Asset> {
            // The name becomes part of a file path below, so it is checked before that path is
            // built.
            if (!IsSafeDataName(name, true)) {
                errors.Add(file, pointer, "\"" + std::string(name) + "\" is not a patrol name");
                return nullptr;
            }
            const std::string display = "patrols/" + std::string(name) + ".json";
            const std::optional<Json> doc =
                ReadJsonFile(world.dataRoot() / "patrols" / (std::string(name) + ".json"), display, errors);
            if (!doc) return nullptr;
            auto patrol = std::make_unique<PatrolWayPoints>();
            // The reader requires a list for references to resolve later; a patrol has only
            // numbers and a string, so this one is local and dropped.
            std::vector<PendingReference> noReferences;
            FieldReader reader(world, *doc, display, "", errors, noReferences);
            patrol->describe(reader);
            reader.Finish();
            return patrol;
        });
}

}  // namespace gp
