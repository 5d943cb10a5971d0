/*
 * Walks the game's prefab and path folders and builds each template twice: straight from its JSON
 * with an ObjectBuilder, and through Prefab::Build. Both trees are turned into TreeBlueprints,
 * which are compared for equality. One world serves the whole walk, so the two trees are discarded
 * before the next template is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/core/World.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/TreeBlueprint.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Instances of templates are copies of the first one built: for every shipped template, a copy
// must be what the template's file builds, field for field, its references into its own tree.
TEST(ShippedTemplatesTest, EveryTemplatesCopiesAreWhatItsFileBuilds) {
    RegisterGameTypes();
    test::TestWorld tw;
    World& world = tw.world();
    int templates = 0;
    for (const std::string kind : {"prefabs", "paths"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(world.dataRoot() / kind)) {
            if (entry.path().extension() != ".json") continue;
            // The library's key is the path below the kind's folder, without extension and with
            // forward slashes: prefabs/a/b.json is asked for as "a/b".
            const std::string name = std::filesystem::relative(entry.path(), world.dataRoot() / kind)
                                         .replace_extension()
                                         .generic_string();
            LoadErrors errors;
            Prefab* prefab =
                kind == "prefabs" ? world.prefabs().Get(name, errors) : world.prefabs().GetPath(name, errors);
            ASSERT_NE(prefab, nullptr) << name << ": " << errors.ToString();
            ASSERT_NE(prefab->templateObject(), nullptr) << name;

            LoadErrors fresh;
            ObjectBuilder builder(world, world.activeScene(), prefab->file(), fresh);
            GameObject* fromFile = builder.Build(prefab->json(), "", nullptr);
            ASSERT_NE(fromFile, nullptr) << name;
            // References wait until the whole tree is built, since they can point at objects that
            // come later in the file.
            builder.ResolveReferences({fromFile}, true);
            GameObject* copy = prefab->Build(world, world.activeScene());
            ASSERT_NE(copy, nullptr) << name;

            const TreeBlueprint asBuilt(*fromFile, {});
            EXPECT_TRUE(asBuilt.usable()) << name << ": a reference leads out of the template";
            EXPECT_TRUE(TreeBlueprint(*copy, {}) == asBuilt) << name;
            world.DiscardUnintroduced(fromFile);
            world.DiscardUnintroduced(copy);
            ++templates;
        }
    // With nothing to walk, the loop would pass without comparing anything; the lower bound turns
    // that into a failure.
    EXPECT_GE(templates, 20);
}

}  // namespace
}  // namespace gp
