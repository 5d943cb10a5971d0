/*
 * Loads gun scenes with deliberate gaps and checks that each gap is reported with the file and the
 * JSON path where it lies. The fixture writes incomplete templates and a short animation
 * controller into a temporary folder. A test passes its objects to Errors, which writes them as a
 * scene and returns the load's error lines, and Has then looks for two fragments on the same line,
 * so the right message at the wrong place does not pass. The last test loads the game's own gun
 * scenes instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A data folder with the game's project settings and the templates and controllers that a
// broken gun scene refers to.
class WeaponsDataTest : public ::testing::Test {
  protected:
    WeaponsDataTest() {
        RegisterGameTypes();
        test::WriteFile(root, "project.json", test::ReadFile(test::TestWorld::GameDataRoot() / "project.json"));
        // It has a collider but no Rigidbody, which is what the automatic gun's bullet check must
        // notice.
        test::WriteFile(root, "prefabs/bodiless.json",
                        R"({"name": "Bodiless", "components": [{"type": "SphereCollider"}]})");
        // The body and the audio source are present, so the empty clip list is the gap under test.
        test::WriteFile(root, "prefabs/silent_casing.json", R"({"name": "Casing", "components": [
            {"type": "Rigidbody"}, {"type": "AudioSource"},
            {"type": "CasingScript", "despawnTime": 2, "casingSounds": [], "audioSource": "@/"}]})");
        // Has the Rigidbody that the bullet template lacks, and serves as the casing that must
        // draw no complaint.
        test::WriteFile(root, "prefabs/flying.json",
                        R"({"name": "Flying", "components": [{"type": "Rigidbody"}]})");
        // A handgun controller that forgot its inspection and its run, and has no slide layer.
        test::WriteFile(root, "anim/short_handgun.json", R"({
            "parameters": [{"name": "Aim", "type": "bool"}, {"name": "Aim Scope 2", "type": "bool"},
                           {"name": "Aim Scope 3", "type": "bool"}, {"name": "Out Of Ammo Slider", "type": "bool"},
                           {"name": "Holster", "type": "bool"}, {"name": "Walk", "type": "bool"},
                           {"name": "Inspect", "type": "bool"}],
            "layers": [{"name": "Base", "states": [
                {"name": "Idle", "duration": 1}, {"name": "Aim Fire", "duration": 1}, {"name": "Aim Fire Scope 2", "duration": 1}, {"name": "Aim Fire Scope 3", "duration": 1},
                {"name": "Reload Out Of Ammo", "duration": 1}, {"name": "Reload Ammo Left", "duration": 1}]}]})");
    }
    ~WeaponsDataTest() override { std::filesystem::remove_all(root); }

    std::vector<std::string> Errors(const std::string& objects) {
        test::WriteFile(root, "scenes/broken.json", R"({"objects": [)" + objects + "]}");
        return test::SceneErrorLines(root, "broken");
    }
    // Both fragments must be in one line; two separate errors that hold one each do not count.
    static bool Has(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        });
    }
    // Joins the lines for the failure messages, so a failed check shows everything the load
    // reported.
    static std::string All(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\n";
        return s;
    }

    std::filesystem::path root = test::MakeTempDir("gunpost-weapons-data");
};

TEST_F(WeaponsDataTest, AnAutomaticGunWithoutSpawnPointsBodiesOrEnoughScopesIsALoadError) {
    // One gun carries three gaps at once: a bullet template without a body, no bullet spawn
    // points, and two scopes for three levels. All three must be reported, so the load may not
    // stop at the first.
    const auto lines = Errors(R"(
        {"name": "Sight"}, {"name": "Scope1"}, {"name": "Scope2"},
        {"name": "Gun", "components": [{"type": "Animator"}, {"type": "AudioSource"}, {"type": "ParticleSystem"},
         {"type": "Camera"},
         {"type": "AutomaticGunScriptZarn", "ironSight": "@/Sight", "anim2": "@/Gun", "gunHolder": "@/Gun",
          "scopes": ["@/Scope1", "@/Scope2"], "gunCamera": "@/Gun", "headCamera": "@/Gun",
          "muzzleParticles": "@/Gun", "sparkParticles": "@/Gun", "mainAudioSource": "@/Gun",
          "Prefabs": {"bulletPrefab": "prefab:bodiless", "casingPrefab": "prefab:flying"},
          "Spawnpoints": {"casingSpawnPoint": "@/Gun", "bulletSpawnPoint": []}}]})");
    // Indices count from zero: Sight, Scope1 and Scope2 are objects 0 to 2 and the gun is 3. Its
    // script follows the Animator, AudioSource, ParticleSystem and Camera, which makes it
    // component 4.
    const std::string at = "scenes/broken.json: /objects/3/components/4";
    EXPECT_TRUE(Has(lines, at + "/Spawnpoints/bulletSpawnPoint", "at least one point")) << All(lines);
    EXPECT_TRUE(Has(lines, at + "/Prefabs/bulletPrefab", "needs a Rigidbody")) << All(lines);
    EXPECT_TRUE(Has(lines, at + "/scopes", "levels 1 to 3, found 2")) << All(lines);
    EXPECT_FALSE(Has(lines, "casingPrefab", "")) << All(lines);
}

TEST_F(WeaponsDataTest, ASpawnPointNumberOutsideTheSpawnPointsIsALoadError) {
    // Two points allow the numbers 0 and 1, so 2 is the first value past the end.
    const auto lines = Errors(R"(
        {"name": "Gun", "components": [
         {"type": "AutomaticGunScriptZarn", "spawnPointNumber": 2,
          "Spawnpoints": {"bulletSpawnPoint": ["@/Gun", "@/Gun"]}}]})");
    EXPECT_TRUE(Has(lines, "scenes/broken.json: /objects/0/components/0/spawnPointNumber", "0 to 1"))
        << All(lines);
}

TEST_F(WeaponsDataTest, ACasingTemplateWithoutClipsIsALoadErrorOfItsFile) {
    const auto lines = Errors(R"({"name": "Gun", "components": [
        {"type": "HandgunScriptZarn", "Prefabs": {"casingPrefab": "prefab:silent_casing"}}]})");
    // The error is placed in the template's own file and not in the scene that uses it.
    // CasingScript is component 2 there, after the Rigidbody and the AudioSource.
    EXPECT_TRUE(Has(lines, "prefabs/silent_casing.json: /components/2/casingSounds", "at least one clip"))
        << All(lines);
}

TEST_F(WeaponsDataTest, AHandgunControllerMissingAStateOrParameterIsALoadError) {
    const auto lines = Errors(R"({"name": "Handgun", "components": [
        {"type": "Animator", "controller": "short_handgun"}, {"type": "HandgunScriptZarn"}]})");
    // The errors are placed at the gun script, component 1, and not at the Animator that names the
    // controller. The last check makes sure that the controller's file is named as well.
    const std::string at = "scenes/broken.json: /objects/0/components/1";
    EXPECT_TRUE(Has(lines, at, "needs the bool parameter \"Run\"")) << All(lines);
    EXPECT_TRUE(Has(lines, at, "needs the trigger parameter \"Inspect\"")) << All(lines);
    EXPECT_TRUE(Has(lines, at, "needs the state \"Inspect\" on layer 0")) << All(lines);
    EXPECT_TRUE(Has(lines, at, "needs a second layer")) << All(lines);
    EXPECT_TRUE(Has(lines, at, "anim/short_handgun.json")) << All(lines);
}

TEST_F(WeaponsDataTest, TheShippedScenesWithGunsLoadCleanly) {
    // Loaded from the game's data folder, not the temporary one, so a change to the shipped
    // scenes, or a stricter load check that they do not meet, fails here.
    for (const char* scene : {"dune_fort", "range"})
        EXPECT_EQ(All(test::SceneErrorLines(test::TestWorld::GameDataRoot(), scene)), "") << scene;
}

}  // namespace
}  // namespace gp
