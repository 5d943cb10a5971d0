/*
 * Checks that incomplete launchers and projectiles are reported when a scene is loaded. Each test
 * writes a small scene into a temporary data folder, loads it and searches the joined error lines
 * for a field name or phrase. Errors takes the scene's objects as JSON text, while Template places
 * a single prefab, so that gaps in a template file come out through a scene that uses it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Broken launchers and bullets, in a data folder with the game's project settings.
class LauncherDataTest : public ::testing::Test {
  protected:
    LauncherDataTest() {
        RegisterGameTypes();
        test::WriteFile(root, "project.json", test::ReadFile(test::TestWorld::GameDataRoot() / "project.json"));
        // Has a name and no components, which is enough wherever a field only needs a template to
        // refer to.
        test::WriteFile(root, "prefabs/puff.json", R"({"name": "Puff"})");
        // Both effects are filled in, so the absent Rigidbody is the gap under test.
        test::WriteFile(root, "prefabs/bodiless_rocket.json",
                        R"({"name": "Rocket", "components": [{"type": "ProjectileRocket",
                            "explosionPrefab": "prefab:puff", "boneExplosion": "prefab:puff"}]})");
        // Blood has one entry where two are needed, metal is empty and dirt is left out; concrete
        // has its one entry and serves as the control.
        test::WriteFile(root, "prefabs/bullet_without_effects.json",
                        R"({"name": "Bullet", "components": [{"type": "Rigidbody"}, {"type": "BulletScript",
                            "bloodImpactPrefabs": ["prefab:puff"], "metalImpactPrefabs": [],
                            "concreteImpactPrefabs": ["prefab:puff"], "metalSound": "prefab:puff",
                            "particle_": "prefab:puff"}]})");
    }
    ~LauncherDataTest() override { std::filesystem::remove_all(root); }

    std::string Errors(const std::string& objects) {
        // The text goes between the array brackets, so it may hold several objects separated by
        // commas. Each call overwrites the same scene file.
        test::WriteFile(root, "scenes/broken.json", R"({"objects": [)" + objects + "]}");
        std::string all;
        for (const std::string& line : test::SceneErrorLines(root, "broken"))
            all += line + "\n";
        return all;
    }
    std::string Template(const std::string& name) {
        test::WriteFile(root, "scenes/one.json", R"({"objects": [{"prefab": ")" + name + R"("}]})");
        std::string all;
        for (const std::string& line : test::SceneErrorLines(root, "one"))
            all += line + "\n";
        return all;
    }

    // Initialised before the constructor's body runs, which already writes into this folder.
    std::filesystem::path root = test::MakeTempDir("gunpost-launchers");
};

TEST_F(LauncherDataTest, LaunchersWithoutTheirPointsTemplatesOrTagsAreLoadErrors) {
    // The reference to the canvas is given, so it is not among the fields looked for; neither
    // object carries a tag, hence the two tag messages.
    const std::string errors = Errors(R"({"name": "Canvas", "components": [{"type": "UIManager"}]},
        {"name": "Arms", "components": [{"type": "HeavyGuns", "_UIManager": "@/Canvas"}]})");
    for (const char* field :
         {"towSpawnPoint", "missileSpawnPoint", "machineGunSpawn", "rocketPrefab", "missilePrefab"})
        EXPECT_NE(errors.find(field), std::string::npos) << field << "\n" << errors;
    EXPECT_NE(errors.find("tagged \"GunArms\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("tagged \"PlayerCanvas\""), std::string::npos) << errors;
}

TEST_F(LauncherDataTest, ProjectilesWithoutABodyOrTheImpactsTheyPlaceAreLoadErrors) {
    EXPECT_NE(Template("bodiless_rocket").find("needs a Rigidbody"), std::string::npos);
    const std::string bullet = Template("bullet_without_effects");
    EXPECT_NE(bullet.find("/bloodImpactPrefabs: needs at least 2"), std::string::npos) << bullet;
    EXPECT_NE(bullet.find("/metalImpactPrefabs: needs at least 1"), std::string::npos) << bullet;
    EXPECT_NE(bullet.find("/dirtImpactPrefabs: needs at least 1"), std::string::npos) << bullet;
    // Here npos is the wanted result: a list that is long enough must not be mentioned at all.
    EXPECT_EQ(bullet.find("concreteImpactPrefabs"), std::string::npos) << bullet;
}

}  // namespace
}  // namespace gp
