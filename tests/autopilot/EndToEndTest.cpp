#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotSkill.h"
#include "battle/Health.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "game/GameTypes.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"
#include "weapons/AutomaticGunScriptZarn.h"

namespace gp {
namespace {

// The game as it ships, played by the autopilot through its real scenes on a save of the test's
// own, with a fixed seed. The log is kept, to be shown when a check fails.
class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetSink([this](Debug::Level, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        Debug::SetSink({});
        if (HasFailure())
            for (const std::string& line : log)
                std::fprintf(stderr, "%s\n", line.c_str());
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A first launch's save, then the changes a tester would make with "gunpost save set".
    void PrepareSave(const std::function<void(SaveStore&)>& change) {
        std::string out;
        ASSERT_EQ(Run({"--headless", "--frames", "1"}, out), 0);
        SaveStore store(save);
        change(store);
    }

    // A run of the command line on the test's save, answering its exit code and what it printed.
    int Run(std::vector<std::string> args, std::string& out) {
        args.insert(args.end(), {"--save", save.string()});
        std::string error;
        auto cl = CommandLine::Parse(args, error);
        EXPECT_TRUE(cl) << error;
        testing::internal::CaptureStdout();
        const int code = cl ? GameRunner(std::move(*cl)).Run() : -1;
        out = testing::internal::GetCapturedStdout();
        return code;
    }

    // The game from its start-up scene, a frame at a time, so that a test can look at what the
    // game holds between frames.
    class Game {
      public:
        explicit Game(const std::filesystem::path& save, std::uint64_t seed = 1,
                      std::span<const std::string> skip = {})
            : tw_(test::TestWorld::Options(test::TestWorld::GameDataRoot(), seed, save)) {
            RegisterGameTypes();
            tw_->AddSystem<Autopilot>(tw_.world(), AutopilotLevel::Average, seed, skip);
            EXPECT_TRUE(tw_->LoadSceneNow("start-up"));
        }
        // Plays until `done` holds, for at most `seconds` of game time; answers whether it held.
        bool PlayUntil(const std::function<bool()>& done, double seconds) {
            for (double played = 0.0; played < seconds; played += 1.0 / Application::EffectiveFrameRate()) {
                if (done()) return true;
                tw_.Step();
                if (tw_->activeScene() != scene_) Look();
            }
            return done();
        }
        // Loads of the battle scene so far, and its screen and gun while it is the scene.
        int battles() const { return battles_; }
        UIManager* screen() const { return screen_; }
        AutomaticGunScriptZarn* gun() const { return gun_; }
        bool ResultsShown() const { return screen_ && screen_->buttonsHolderLoose->activeInHierarchy(); }
        // The gun reads the record when it starts, in its battle's first frame.
        bool GunStarted(int battle) const { return battles_ == battle && gun_ && gun_->ammo > 0; }

      private:
        void Look() {
            scene_ = tw_->activeScene();
            const bool battle = scene_->name() == "dune_fort";
            battles_ += battle;
            screen_ = battle ? FindObjectOfType<UIManager>() : nullptr;
            gun_ = battle ? FindObjectOfType<AutomaticGunScriptZarn>() : nullptr;
        }

        test::TestWorld tw_;
        Scene* scene_ = nullptr;
        int battles_ = 0;
        UIManager* screen_ = nullptr;
        AutomaticGunScriptZarn* gun_ = nullptr;
    };

    // How many lines of the log hold `text`.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log)
            n += line.find(text) != std::string::npos;
        return n;
    }
    // The units spawned in the battle that the log's `battle`th (0-based) load of the battle
    // scene began, as "spawned units/KIND (Kind) at spawn point N".
    std::vector<std::string> Spawned(int battle) const {
        std::vector<std::string> lines;
        int loads = 0;
        for (const std::string& line : log) {
            loads += line.find("scene \"dune_fort\" loaded") != std::string::npos;
            if (loads == battle + 1 && line.find("] spawned ") != std::string::npos)
                lines.push_back(line.substr(line.find("] spawned ") + 2));
        }
        return lines;
    }

    std::filesystem::path dir = test::MakeTempDir("gunpost-e2e");
    std::filesystem::path save = dir / "save.db";
    std::vector<std::string> log;
};

// What follows the results, PLAY AGAIN after a defeat and the menu after a victory, is in the
// two tests after this one.
TEST_F(EndToEndTest, AFirstLaunchGoesThroughTheTutorialAndTheShopToTheResults) {
    std::string out;
    ASSERT_EQ(Run({"--headless", "--autopilot", "--battles", "1", "--seed", "1"}, out), 0);
    ASSERT_NE(out.find("battle 1: waves 1-5, "), std::string::npos) << out;
    SaveStore after(save);
    EXPECT_FALSE(after.GetBool("Tutorial", true)) << "the tutorial was gone through";
    EXPECT_GT(after.GetInt("FireRateUpgradeCount", 0), 0) << "the shop's first line of the plan was bought";
    EXPECT_NE(out.find("cash $ " + std::to_string(after.GetInt("Cash", -1)) + ","), std::string::npos) << out;
    EXPECT_EQ(out.find(" $ 0 earned"), std::string::npos) << "the battle's result pays: " << out;
    EXPECT_EQ(Logged("warning: "), 0) << "a first launch's save holds nothing out of range";
}

TEST_F(EndToEndTest, ALateBattleWithoutUpgradesIsLostWithoutAHealthBonusAndRetryPlaysItAgain) {
    // The campaign's last battle, and no cash to buy an upgrade with on the way to it.
    PrepareSave([](SaveStore& s) {
        s.SetInt("CurrentWave", 105);
        s.SetInt("CurrentWaveMain", 21);
        s.SetInt("Cash", 0);
        s.SetBool("Tutorial", false);
    });
    Game game(save);
    ASSERT_TRUE(game.PlayUntil([&] { return game.ResultsShown(); }, 900.0));
    const UIManager& screen = *game.screen();
    EXPECT_GE(screen.waveSpawner->currentWaveNumber, 105) << "lost in one of the battle's five waves";
    EXPECT_LE(screen.waveSpawner->currentWaveNumber, 109);
    EXPECT_FALSE(screen.healthScript->IsAlive());
    EXPECT_TRUE(screen.skullObject->activeSelf());
    EXPECT_FALSE(screen.victoryObject->activeSelf());
    // The count is of the units destroyed when the post fell: one the gun still downs in the
    // moments after is in the tally, not in the pay.
    const int earned = std::stoi(screen.unitsDestroyedMoney->text);
    EXPECT_GE(WaveSpawner::cashEarned, earned);
    EXPECT_GT(earned, 0) << "units were destroyed before the post fell";
    EXPECT_EQ(screen.healthRemaining->text, "0 %");
    EXPECT_EQ(screen.healthRemainingMoney->text, "0 $");
    EXPECT_EQ(screen.CashEarnedText->text, std::to_string(earned) + " $");
    const PlayerStats& stats = *PlayerStats::Instance();
    EXPECT_EQ(stats.Cash(), earned) << "the units' cash and no health bonus";
    EXPECT_EQ(stats.FireRateUpgradeCount() + stats.BulletDamageUpgradeCount() + stats.ArmorUpgradeCount(), 0);
    EXPECT_EQ(stats.CurrentWave(), 105) << "a lost battle leaves the campaign where it was";
    EXPECT_EQ(stats.CurrentWaveMain(), 21);

    // The autopilot presses PLAY AGAIN: the same battle loads at once, without the menu.
    ASSERT_TRUE(game.PlayUntil([&] { return game.battles() == 2 && Spawned(1).size() >= 3; }, 300.0));
    EXPECT_EQ(game.screen()->waveSpawner->currentWaveNumber, 105);
    EXPECT_EQ(Logged("] Wave 106"), 2);
    EXPECT_EQ(Logged("scene \"Shop1\" loaded"), 1) << "the menu only on the way to the first try";
    // The same waves start again: the replay spawns what the first try did, unit for unit.
    const std::vector<std::string> first = Spawned(0), again = Spawned(1);
    ASSERT_FALSE(again.empty());
    ASSERT_GE(first.size(), again.size());
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + again.size()), again);
}

TEST_F(EndToEndTest, AWonBattlePaysTheHealthBonusAndWhatTheShopSellsAfterItArmsTheNextBattle) {
    // A post that takes no damage: whatever the campaign's balance, the first battle is won.
    PrepareSave([](SaveStore& s) {
        s.SetFloat("ArmorLevel", 0.0f);
        s.SetBool("Tutorial", false);
    });
    // The shop may sell only fire rate, so that what the next gun must show is known whatever the
    // plans and prices are.
    std::vector<std::string> allButFireRate;
    for (std::string_view line : AutopilotSkill::ShopLines())
        if (line != "Fire rate") allButFireRate.emplace_back(line);
    Game game(save, 1, allButFireRate);
    ASSERT_TRUE(game.PlayUntil([&] { return game.GunStarted(1); }, 120.0));
    const PlayerStats* stats = PlayerStats::Instance();
    const float firstRate = game.gun()->fireRate;
    EXPECT_GT(stats->FireRateUpgradeCount(), 0) << "the shop on the way to the first battle sold fire rate";
    EXPECT_EQ(firstRate, static_cast<float>(stats->FireRate()));
    EXPECT_EQ(game.gun()->ammo, stats->AmmoCapacity());
    const int cashBefore = stats->Cash();

    ASSERT_TRUE(game.PlayUntil([&] { return game.ResultsShown(); }, 1800.0));
    const UIManager& screen = *game.screen();
    EXPECT_TRUE(screen.victoryObject->activeSelf());
    EXPECT_FALSE(screen.skullObject->activeSelf());
    EXPECT_EQ(screen.healthRemaining->text, "100 %");
    EXPECT_EQ(screen.healthRemainingMoney->text, "1000 $") << "full health at enemy level 1";
    EXPECT_EQ(stats->Cash(), cashBefore + WaveSpawner::cashEarned + 1000);
    EXPECT_EQ(stats->CurrentWave(), 5) << "the campaign moved on to its second battle";
    EXPECT_EQ(stats->CurrentWaveMain(), 1);
    const int cashAfter = stats->Cash();
    const int fireRateBought = stats->FireRateUpgradeCount();

    // The autopilot goes to the menu, buys in the shop and plays the next battle.
    ASSERT_TRUE(game.PlayUntil([&] { return game.GunStarted(2); }, 300.0));
    EXPECT_EQ(Logged("scene \"Shop1\" loaded"), 2);
    EXPECT_LT(stats->Cash(), cashAfter) << "the shop sold something";
    EXPECT_GT(stats->FireRateUpgradeCount(), fireRateBought);
    const AutomaticGunScriptZarn& gun = *game.gun();
    EXPECT_EQ(gun.fireRate, static_cast<float>(stats->FireRate()));
    EXPECT_GT(gun.fireRate, firstRate);
    EXPECT_EQ(gun.ammo, stats->AmmoCapacity());
    EXPECT_EQ(game.screen()->waveSpawner->currentWaveNumber, 5);
}

TEST_F(EndToEndTest, ASaveOutOfTheGamesRangePlaysOnFromTheFirstBattleAndSaysOnceOfEachValue) {
    PrepareSave([](SaveStore& s) {
        s.SetInt("Cash", -5);
        s.SetInt("Scope", 7);
        s.SetInt("CurrentWave", 500);
        s.SetInt("CurrentWaveMain", -3);
        s.SetInt("EnemyLevel", 9);
        s.SetInt("SupplyDrops", -1);
        s.SetInt("FireRateUpgradeCount", -7);
        s.SetInt("ScopeUpgradeCount", 99);  // more than the shop sells: it shows the line full
        s.SetBool("Tutorial", false);
    });
    std::string out;
    ASSERT_EQ(Run({"--headless", "--autopilot=novice", "--battles", "1"}, out), 0);
    EXPECT_NE(out.find("battle 1: waves 1-5, "), std::string::npos) << out;
    const std::vector<std::string> named = {"\"Cash\" holds -5",
                                            "\"Scope\" holds 7",
                                            "\"CurrentWave\" holds 500",
                                            "\"CurrentWaveMain\" holds -3",
                                            "\"EnemyLevel\" holds 9",
                                            "\"SupplyDrops\" holds -1",
                                            "\"FireRateUpgradeCount\" holds -7"};
    EXPECT_EQ(Logged("warning: "), static_cast<int>(named.size()));
    for (const std::string& key : named)
        EXPECT_EQ(Logged(save.string() + ": " + key), 1) << key;
    EXPECT_EQ(Logged("error: "), 0);
}

}  // namespace
}  // namespace gp
