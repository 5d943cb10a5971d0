/*
 * Checks how the player's record is filled, stored and read back over several launches of the
 * game. A launch is a new world on the same folder and save file, so ending one world and calling
 * Launch again is what restarting the game looks like. A value can come from the save, from the
 * component's field in memory, or from the scene and its defaults, and the tests pin down which
 * one answers when. They reach the record through PlayerStats::Instance() and look into the file
 * through SaveStore.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/core/Debug.h"
#include "platform/store/SaveStore.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class PlayerStatsTest : public ::testing::Test {
  protected:
    // Registered before a scene is loaded, because the scenes below name "PlayerStats" as a
    // component type.
    PlayerStatsTest() { RegisterGameTypes(); }
    // The boot scene gives two fields values of its own so that they can be told from stored ones.
    // The battle scene brings a second record, and "Post" as a bystander.
    void SetUp() override {
        test::WriteFile(root, "project.json", R"({"tags": ["Untagged"]})");
        test::WriteFile(root, "scenes/boot.json", R"({"objects": [
            {"name": "Stats", "components": [{"type": "PlayerStats", "healthRegenLevel": 0.5, "controlScheme": 1}]}]})");
        test::WriteFile(root, "scenes/battle.json", R"({"objects": [
            {"name": "LocalStats", "components": [{"type": "PlayerStats"}]}, {"name": "Post"}]})");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // One launch of the game: the boot scene, one frame so that the record starts.
    std::unique_ptr<test::TestWorld> Launch() {
        // The save lives inside root, so it outlasts this world but not the test. The caller owns
        // the world and ends the launch by letting it go.
        auto tw = std::make_unique<test::TestWorld>(test::TestWorld::Options{root, 1, root / "save.db"});
        EXPECT_TRUE((*tw)->LoadSceneNow("boot"));
        tw->Step();
        return tw;
    }
    // Keyed by name, so the order of the store's entries does not matter. The formatted text
    // includes the type, so an int saved as a float also fails a comparison.
    static std::map<std::string, std::string> Dump(SaveStore& s) {
        std::map<std::string, std::string> out;
        for (const auto& e : s.Entries())
            out[e.key] = SaveStore::FormatEntry(e);
        return out;
    }

    std::filesystem::path root = test::MakeTempDir("gunpost-data");
};

TEST_F(PlayerStatsTest, FirstLaunchWritesEveryDefault) {
    auto tw = Launch();
    // The whole store is compared, so a key too many fails as surely as a missing one.
    const std::map<std::string, std::string> expected = {
        {"Scope", "Scope int 0"},
        {"EnemyLevel", "EnemyLevel int 1"},
        {"RocketsCapacity", "RocketsCapacity int 5"},
        {"MissilesCapacity", "MissilesCapacity int 5"},
        {"ArmorLevel", "ArmorLevel float 1"},
        {"HealthRegenUpgradeCount", "HealthRegenUpgradeCount int 0"},
        {"FireRate", "FireRate int 8"},
        {"FireRateUpgradeCount", "FireRateUpgradeCount int 0"},
        {"RocketsUpgradeCount", "RocketsUpgradeCount int 0"},
        {"MissileUpgradeCount", "MissileUpgradeCount int 0"},
        {"AmmoCapacity", "AmmoCapacity int 100"},
        {"AmmoCapacityUpgradeCount", "AmmoCapacityUpgradeCount int 0"},
        {"RocketRadius", "RocketRadius int 6"},
        {"RocketRadiusUpgradeCount", "RocketRadiusUpgradeCount int 0"},
        {"BulletDamage", "BulletDamage int 2"},
        {"BulletDamageUpgradeCount", "BulletDamageUpgradeCount int 0"},
        {"RocketSpeed", "RocketSpeed int 20"},
        {"RocketSpeedUpgradeCount", "RocketSpeedUpgradeCount int 0"},
        {"Cash", "Cash int 1000"},
        {"CurrentWaveMain", "CurrentWaveMain int 0"},
        {"CurrentWave", "CurrentWave int 0"},
        {"MissileSpeed", "MissileSpeed int 100"},
        {"MissileSpeedUpgradeCount", "MissileSpeedUpgradeCount int 0"},
        {"SupplyDrops", "SupplyDrops int 0"},
        {"ArmorUpgradeCount", "ArmorUpgradeCount int 0"},
        {"ScopeUpgradeCount", "ScopeUpgradeCount int 0"},
        {"Radar", "Radar int 0"},
        {"Tutorial", "Tutorial bool true"},
        {"HeadShots", "HeadShots int 0"},
        {"KillParaAir", "KillParaAir bool false"},
        {"Destroy2Armor", "Destroy2Armor bool false"},
        {"Destroy3Armor", "Destroy3Armor bool false"},
        {"Destroy5Soldiers", "Destroy5Soldiers bool false"},
        {"DestroyAttHeliWithRocket", "DestroyAttHeliWithRocket bool false"},
        {"DestroyPlaneWithRocket", "DestroyPlaneWithRocket bool false"},
        {"SoldiersKilled", "SoldiersKilled int 0"},
        {"BulletSpeed", "BulletSpeed int 400"},
        {"BulletSpeedUpgradeCount", "BulletSpeedUpgradeCount int 0"},
    };
    EXPECT_EQ(Dump((*tw)->saveStore()), expected) << "HealthRegenLevel and ControlScheme stay unwritten";

    PlayerStats* stats = PlayerStats::Instance();
    ASSERT_NE(stats, nullptr);
    EXPECT_FLOAT_EQ(stats->HealthRegenLevel(), 0.5f) << "an unwritten key answers the scene's value";
    EXPECT_EQ(stats->ControlScheme(), 1);
    EXPECT_EQ(stats->Cash(), 1000);
    EXPECT_TRUE(stats->Tutorial());
}

TEST_F(PlayerStatsTest, ALaterLaunchKeepsWhatWasStored) {
    {
        auto tw = Launch();
        PlayerStats* s = PlayerStats::Instance();
        // 1000 - 1500 leaves -500, which has to survive the restart unclamped.
        s->SetCash(s->Cash() - 1500);  // nothing checks ranges
        s->SetControlScheme(0);
        s->SetMissileSpeedUpgradeCount(1);
        // Set twice, to 1 and then 2, so that the later launch shows the last write winning.
        s->SetMissileSpeedUpgradeCount(2);
        s->SetArmorLevel(0.8f);
    }
    std::map<std::string, std::string> before;
    {
        // Read in a block between the two launches, so it shows what reached the file and not what
        // the first world still held in memory.
        SaveStore store(root / "save.db");
        before = Dump(store);
    }
    auto tw = Launch();
    PlayerStats* s = PlayerStats::Instance();
    EXPECT_EQ(Dump((*tw)->saveStore()), before) << "a launch with a full store writes nothing new";
    EXPECT_EQ(s->Cash(), -500);
    EXPECT_EQ(s->ControlScheme(), 0) << "the stored choice beats the scene's value";
    EXPECT_FLOAT_EQ(s->ArmorLevel(), 0.8f);
    EXPECT_EQ(s->MissileSpeedUpgradeCount(), 2);
    // The setter's values go to a key with a small m, so this one keeps its zero from the first
    // launch although the getter answers 2. The fallback of -1 tells a stored 0 from a missing
    // key.
    EXPECT_EQ((*tw)->saveStore().GetInt("MissileSpeedUpgradeCount", -1), 0)
        << "the capital-M key is only ever the first-launch zero";
}

TEST_F(PlayerStatsTest, ALaunchSaysOnceOfEachStoredValueOutsideWhatTheGamePlaysWithAndKeepsIt) {
    {
        // Planted straight into the file, bypassing the setters, so the launch is the first to see
        // these values.
        SaveStore store(root / "save.db");
        store.SetInt("Cash", -5);
        store.SetInt("Scope", 7);
        store.SetInt("EnemyLevel", 0);
        store.SetFloat("ArmorLevel", 1.5f);
        store.SetInt("missileSpeedUpgradeCount", -1);
        store.SetInt("Radar", 1);             // in range
        store.SetInt("CurrentWave", 500);     // the battle knows the campaign's length
        store.SetInt("CurrentWaveMain", -3);  // and the menu its cards
    }
    std::vector<std::string> lines;
    Debug::SetSink([&](Debug::Level level, std::string_view line) {
        // Keeps warnings only, so other messages of a launch do not disturb the count.
        if (level == Debug::Level::Warning) lines.emplace_back(line);
    });
    auto tw = Launch();
    // Three more frames: had the check run each frame, the lines would be repeated.
    tw->Step(3);
    Debug::SetSink({});
    const std::string file = (root / "save.db").string();
    // In the order the launch reports them, which is not the order they were stored in; the lines
    // are compared one by one below.
    const std::vector<std::string> expected = {
        file + ": \"Scope\" holds 7; expected 0 to 3; kept as it is",
        file + ": \"EnemyLevel\" holds 0; expected 1 to 3; kept as it is",
        file + ": \"ArmorLevel\" holds 1.5; expected 0 to 1; kept as it is",
        file + ": \"Cash\" holds -5; expected 0 or more; kept as it is",
        file + ": \"missileSpeedUpgradeCount\" holds -1; expected 0 or more; kept as it is",
    };
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    // A warning changes nothing: the getters still answer the stored values.
    EXPECT_EQ(PlayerStats::Instance()->Cash(), -5);
    EXPECT_EQ(PlayerStats::Instance()->Scope(), 7);
}

TEST_F(PlayerStatsTest, ASecondRecordDestroysItsOwnObject) {
    auto tw = Launch();
    PlayerStats* live = PlayerStats::Instance();
    // Marks the live record, so that a fresh one taking its place would show in the wave number as
    // well as in the pointer.
    live->SetCurrentWave(35);
    SceneManager::LoadScene("battle");
    // LoadScene only asks for the change; the frames carry it out and let the second record remove
    // its object.
    tw->Step(2);
    EXPECT_EQ(PlayerStats::Instance(), live);
    EXPECT_EQ((*tw)->Find("LocalStats"), nullptr);
    EXPECT_NE((*tw)->Find("Post"), nullptr) << "the rest of the scene is untouched";
    EXPECT_NE((*tw)->Find("Stats"), nullptr) << "the live record survived the load";
    EXPECT_EQ(PlayerStats::Instance()->CurrentWave(), 35);
}

TEST_F(PlayerStatsTest, AfterTheSaveIsDeletedReadsAnswerFirstLaunchValuesAndSaySo) {
    auto tw = Launch();
    std::vector<std::string> lines;
    Debug::SetSink([&](Debug::Level, std::string_view line) { lines.emplace_back(line); });
    PlayerStats* s = PlayerStats::Instance();
    s->SetCash(40);
    s->SetFireRate(12);
    // The world keeps running after the file is gone, so from here on the reads meet missing keys.
    ASSERT_TRUE((*tw)->saveStore().DeleteFile());
    EXPECT_EQ(s->Cash(), 1000);
    // Read again to show that a key already reported is not reported a second time.
    EXPECT_EQ(s->Cash(), 1000);
    // Cash falls back to its first value and loses the 40, while this getter falls back to the
    // field, which still holds the 12 just set. It logs nothing, so the two lines below belong to
    // Cash and EnemyLevel.
    EXPECT_EQ(s->FireRate(), 12) << "a field-backed read answers the in-memory value";
    EXPECT_EQ(s->EnemyLevel(), 1);
    Debug::SetSink({});
    ASSERT_EQ(lines.size(), 2u) << "one line per missing key";
    EXPECT_NE(lines[0].find("\"Cash\""), std::string::npos);
}

// The second launch matters: the fields have to be filled from the save (400 + 50 = 450, and a
// count of 1) before the file is deleted, or the fallback would answer the default of 400.
TEST_F(PlayerStatsTest, BulletSpeedAndItsCountAreKeptAndFallBackToTheirFields) {
    {
        auto tw = Launch();
        PlayerStats* s = PlayerStats::Instance();
        s->SetBulletSpeed(s->BulletSpeed() + 50);
        s->SetBulletSpeedUpgradeCount(s->BulletSpeedUpgradeCount() + 1);
    }
    auto tw = Launch();
    PlayerStats* s = PlayerStats::Instance();
    EXPECT_EQ(s->BulletSpeed(), 450);
    EXPECT_EQ(s->BulletSpeedUpgradeCount(), 1);
    ASSERT_TRUE((*tw)->saveStore().DeleteFile());
    EXPECT_EQ(s->BulletSpeed(), 450) << "with the key gone the loaded field answers";
    EXPECT_FALSE((*tw)->saveStore().HasKey("BulletSpeed")) << "a read writes nothing";
}

TEST_F(PlayerStatsTest, ClearingTheSaveAndPopulatingAgainReadsAFreshStartEvenForKeysAFirstLaunchLeavesOut) {
    auto tw = Launch();
    PlayerStats* s = PlayerStats::Instance();
    s->SetCash(40);
    s->SetFireRate(12);
    // Setting these two creates keys that a first launch does not write, so writing the defaults
    // again would not be enough to bring them back.
    s->SetHealthRegenLevel(0.07f);
    s->SetControlScheme(0);
    ASSERT_TRUE((*tw)->saveStore().DeleteFile());
    // Resets the fields in memory along with the store. Without this call FireRate would go on
    // answering 12 after the deletion.
    s->PopulateValues();
    EXPECT_EQ(s->Cash(), 1000);
    EXPECT_EQ(s->FireRate(), 8);
    // The setter must not have overwritten the only copy of the scene's 0.5, or there would be
    // nothing to return to.
    EXPECT_EQ(s->HealthRegenLevel(), 0.5f) << "the scene's value again, not the cleared purchase";
    EXPECT_EQ(s->ControlScheme(), 1);
    // Back to the state of a first launch, where this key is absent and the scene's value answers
    // in its place.
    EXPECT_FALSE((*tw)->saveStore().HasKey("HealthRegenLevel"));
}

}  // namespace
}  // namespace gp
