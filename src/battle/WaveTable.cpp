/*
 * Hands the asset system a loader for wave tables. The callback checks the name, reads the JSON
 * document and lets a field reader fill a new table, with TableFile describing the file's top
 * level.
 */
#include "battle/WaveTable.h"

#include "platform/core/World.h"
#include "platform/data/FieldReader.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

namespace {
struct TableFile {
    WaveTable& table;
    void describe(Fields& f) { f("waves", table.waves); }
};
}  // namespace

void WaveTable::RegisterKind() {
    Assets::RegisterKind(
        kAssetKind,
        [](World& world, std::string_view name, LoadErrors& errors, std::string_view file,
           std::string_view pointer) -> std::unique_ptr<Asset> {
            // The name becomes part of a file path below, so it is checked before anything is
            // read.
            if (!IsSafeDataName(name, true)) {
                errors.Add(file, pointer, "\"" + std::string(name) + "\" is not a wave table name");
                return nullptr;
            }
            const std::string display = "waves/" + std::string(name) + ".json";
            const std::optional<Json> doc =
                ReadJsonFile(world.dataRoot() / "waves" / (std::string(name) + ".json"), display, errors);
            if (!doc) return nullptr;
            auto table = std::make_unique<WaveTable>();
            TableFile content{*table};
            std::vector<PendingReference> noReferences;
            FieldReader reader(world, *doc, display, "", errors, noReferences);
            content.describe(reader);
            // Field errors land in the shared list and the table is still returned; null means a
            // refused name or an unread document.
            reader.Finish();
            return table;
        });
}

}  // namespace gp
