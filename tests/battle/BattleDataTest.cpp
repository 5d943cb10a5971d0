/*
 * Builds a throwaway project on disk, loads its battle scene and checks the load errors that come
 * back. The faults sit in one scene file and in the prefabs its two spawners name, so one load has
 * to follow the scene into a plane and from the plane into its crates. The files are written
 * before the load, which returns its errors as lines of text, and every expected text must be
 * found inside one of those lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A battle screen and a supply drop built wrong, each fault a load error with its place.
TEST(BattleDataTest, AShortTutorialIconRowsSchemeButtonsAndBadSupplyTemplatesAreLoadErrors) {
    RegisterGameTypes();
    const auto root = test::MakeTempDir("gunpost-battle-data");
    test::WriteFile(
        root, "project.json",
        R"({"tags": ["Untagged", "PlayerCanvas", "SupplyCrateRockets", "AirMech"], "layers": {"18": "Ground"}})");
    // Not a cargo plane, and nothing to drop its crates.
    test::WriteFile(
        root, "prefabs/units/jet.json",
        R"({"name": "Jet", "tag": "AirMech", "components": [{"type": "Enemy", "enemyType": "JetFighter", "spawnPoint": 0}]})");
    // A cargo plane whose crates are a bare box and a crate that could never land.
    test::WriteFile(root, "prefabs/units/cargo.json", R"({"name": "Cargo", "tag": "AirMech", "components": [
        {"type": "Enemy", "enemyType": "CargoPlane", "spawnPoint": 0},
        {"type": "AirPlaneSupplies", "spawnPosition": "@/", "supplyCrates": ["prefab:crates/bare", "prefab:crates/low"]}]})");
    // This prefab has neither a ParachuteCrate nor a tagged crate, and both errors are expected:
    // the first fault must not hide the second.
    test::WriteFile(root, "prefabs/crates/bare.json", R"({"name": "Bare", "children": [{"name": "Box"}]})");
    // A height of 3 misses the rule that it must be above 4. The crate body is there and has its
    // Rigidbody, but carries no tag, so the tag error is reported apart from the height error.
    test::WriteFile(root, "prefabs/crates/low.json", R"({"name": "Low", "components": [
        {"type": "Rigidbody"}, {"type": "ParachuteCrate", "deploymentHeight": 3, "myBody": "@/", "crateBody": "@/Crate"}],
        "children": [{"name": "Crate", "components": [{"type": "Rigidbody"}]}]})");
    // Four icons for a row that needs ten: "@/I0" to "@/I3". The comma goes in front of every
    // entry but the first, which keeps the JSON list valid.
    std::string icons, steps;
    for (int i = 0; i < 4; ++i)
        icons += std::string(i ? ", " : "") + "\"@/I" + std::to_string(i) + "\"";
    // Six pictures where seven are needed. With i % 4 they are I0, I1, I2, I3, I0, I1, so the six
    // entries share four objects.
    for (int i = 0; i < 6; ++i)
        steps += std::string(i ? ", " : "") + "\"@/I" + std::to_string(i % 4) + "\"";
    // The four image objects that the lists refer to. Every piece starts with a comma because the
    // text is spliced in after the last spawner.
    std::string objects;
    for (int i = 0; i < 4; ++i)
        objects += R"(, {"name": "I)" + std::to_string(i) + R"(", "components": [{"type": "Image"}]})";
    // The order of the objects is part of the test, since errors name places by index: the canvas
    // is 0 with its UIManager as component 1, and the spawner with the jet is 2. An object put in
    // front would shift the expected paths.
    test::WriteFile(root, "scenes/battle.json",
                    R"({"objects": [
        {"name": "PlayerCanvas", "tag": "PlayerCanvas", "components": [{"type": "Canvas"},
          {"type": "UIManager", "currentRockets": [)" +
                        icons + R"(], "tutImgs": [)" + steps +
                        R"(], "tutText": ["a", "b"], "controlButtons": ["@/B"]}]},
        {"name": "B", "components": [{"type": "Button"}]},
        {"name": "Spawner", "components": [{"type": "WaveSpawner", "supplyPlane": "prefab:units/jet"}]},
        {"name": "Spawner2", "components": [{"type": "WaveSpawner", "supplyPlane": "prefab:units/cargo"}]})" +
                        objects + "]}");

    const std::vector<std::string> lines = test::SceneErrorLines(root, "battle");
    // A substring match, so an expected text can leave out the file name or the front of a path.
    const auto has = [&](const std::string& needle) {
        for (const std::string& l : lines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    };
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    for (const char* expected : {
             "scenes/battle.json: /objects/0/components/1/currentRockets: needs 10 icons",
             "scenes/battle.json: /objects/0/components/1/tutImgs: needs 7 pictures",
             "scenes/battle.json: /objects/0/components/1/tutText: needs 7 texts",
             "scenes/battle.json: /objects/0/components/1/controlButtons: needs two buttons",
             "/objects/2/components/0/supplyPlane: \"units/jet\" needs an Enemy of the kind CargoPlane",
             "/objects/2/components/0/supplyPlane: \"units/jet\" needs AirPlaneSupplies",
             "supplyCrates/0: \"crates/bare\" needs a ParachuteCrate",
             "supplyCrates/0: \"crates/bare\" needs a crate tagged",
             "deploymentHeight: must be above 4",
             "crateBody: the crate must be tagged",
         })
        EXPECT_TRUE(has(expected)) << expected << "\nin:\n" << all;
}

}  // namespace
}  // namespace gp
