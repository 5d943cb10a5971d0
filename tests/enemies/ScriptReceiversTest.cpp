/*
 * Checks that loading prefabs reports an enemy whose script sends a message that no component of
 * its unit takes. The fixture registers two small receiver types, writes a project with two
 * helicopter units into a temporary folder and opens a world on it. LoadAll then loads every
 * prefab and returns the collected errors as one text, which the test searches for what must and
 * must not be there. Nothing is spawned and no frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/ScriptReceivers.h"
#include "game/GameTypes.h"
#include "platform/core/Debug.h"
#include "platform/data/LoadError.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/Types.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Carries out the attack messages and nothing else.
struct Gunner : Component {
    void describe(Fields& f) {
        f.action("Attacking", &Gunner::Attacking);
        f.action("EndAttacking", &Gunner::Attacking);
    }
    // The body stays empty because the test looks at load errors and never sends a message.
    void Attacking() {}
};

// Leaves the battle, and takes no other message.
struct Leaver : Component {
    void describe(Fields& f) { f.action("Despawn", &Leaver::Despawn); }
    void Despawn() {}
};

class ScriptReceiversTest : public ::testing::Test {
  protected:
    ScriptReceiversTest() {
        // The game's types and the two receivers are registered before any prefab that names them
        // is loaded.
        RegisterGameTypes();
        Types::Register<Gunner>("Gunner");
        Types::Register<Leaver>("Leaver");
        test::WriteFile(root, "project.json", R"({"tags": ["Untagged"]})");
        test::WriteFile(root, "prefabs/shot.json",
                        R"({"name": "shot", "components": [{"type": "Rigidbody"}]})");
        // The attack helicopter's script: "Pause" (its mover), "Attacking" (nobody), "Despawn" (Leaver).
        test::WriteFile(root, "prefabs/units/heli.json", R"({"name": "heli", "components": [
            {"type": "SplinePathMover"}, {"type": "Leaver"},
            {"type": "Enemy", "enemyType": "AttackHeli", "hasPath": true, "waypointNumberAttack": [1]}]})");
        // The scout's mover sits above its Enemy; its gun is a switched-off child of the root.
        test::WriteFile(root, "prefabs/units/scout.json", R"({"name": "scout", "components": [
            {"type": "SplinePathMover"},
            {"type": "ScoutHeli", "rocket": "prefab:shot", "rocketSpawnPoint": ["@/", "@/"]}], "children": [
            {"name": "Body", "components": [
                {"type": "Enemy", "enemyType": "ScoutHeli", "hasPath": true, "waypointNumberAttack": [1, 2]}]},
            {"name": "Gun", "active": false, "components": [{"type": "Gunner"}]}]})");
        tw = std::make_unique<test::TestWorld>(root);
    }
    ~ScriptReceiversTest() override { std::filesystem::remove_all(root); }

    std::string LoadAll() {
        LoadErrors errors;
        (*tw)->prefabs().LoadAll(errors);
        return errors.ToString();
    }

    // Initialised before the constructor body runs, which writes its files below this folder.
    std::filesystem::path root = test::MakeTempDir("gunpost-receivers");
    std::unique_ptr<test::TestWorld> tw;
};

TEST_F(ScriptReceiversTest, AMessageNoComponentReceivesFailsTheLoad) {
    const std::string errors = LoadAll();
    EXPECT_NE(errors.find("prefabs/units/heli.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"Attacking\" reaches no component of \"heli\""), std::string::npos) << errors;
    // The error text covers the whole load, so a message that does have a receiver must be absent
    // from it, not merely listed after the real error.
    EXPECT_EQ(errors.find("\"Pause\""), std::string::npos) << "the mover takes it: " << errors;
    EXPECT_EQ(errors.find("\"Despawn\""), std::string::npos) << errors;
    // Searching for the bare word catches both the scout's file path and its object name.
    EXPECT_EQ(errors.find("scout"), std::string::npos)
        << "a switched-off child above or below receives too: " << errors;
}

}  // namespace
}  // namespace gp
