/*
 * Runs the game world on a temporary save folder and checks what revealing an achievement leaves
 * behind: an entry in achievements.json, a toast on screen and, for bad input, a log line. The
 * fixture owns the folder, so a test imitates a restart by ending one TestWorld and building
 * another from Launch(). Tests that count log lines call CaptureLog() after the world is built,
 * which keeps start-up messages out of the count. Toast tests advance time with RunFor instead of
 * waiting in real time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/services/AchievementToast.h"
#include "platform/services/Achievements.h"
#include "platform/services/Ads.h"
#include "platform/services/GameServices.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Worlds that share one save folder, as launches of the game on one device do.
class GameServicesTest : public ::testing::Test {
  protected:
    GameServicesTest() : dir(test::MakeTempDir()) { RegisterUiTypes(); }
    ~GameServicesTest() override {
        // The sink installed by CaptureLog() captures this fixture, so it has to go before the
        // fixture's log does.
        Debug::SetSink({});
        fs::remove_all(dir);
    }
    test::TestWorld::Options Launch() {
        return test::TestWorld::Options(test::TestWorld::GameDataRoot(), 1, dir / "save.db");
    }
    fs::path achievementsFile() const { return dir / "achievements.json"; }
    void CaptureLog() {
        Debug::SetSink([this](Debug::Level, std::string_view line) { log.emplace_back(line); });
    }

    fs::path dir;
    std::vector<std::string> log;
};

TEST_F(GameServicesTest, AnAchievementIsRevealedOnceWithItsTimeAndKeptAcrossARestart) {
    std::string firstFile;
    {
        test::TestWorld tw(Launch());
        GameServices& services = GameServices::Get();
        services.ManagedInitialization();
        EXPECT_TRUE(services.isInitialized());
        EXPECT_FALSE(services.IsRevealed("bird shooter"));
        services.RevealAchievement("bird shooter");
        EXPECT_TRUE(services.IsRevealed("bird shooter"));
        // Checking the entry itself shows that a time was stored with the name; an entry left at
        // zero would fail the bound below.
        const AchievementFile::Entry* entry = services.file().Find("bird shooter");
        ASSERT_NE(entry, nullptr);
        EXPECT_GT(entry->revealed, 1700000000);
        firstFile = ReadText(achievementsFile());
        EXPECT_NE(firstFile.find("\"bird shooter\""), std::string::npos);
        // Comparing the whole file catches a changed time as well as a duplicate entry, and the
        // empty queue shows that no second toast was lined up.
        services.RevealAchievement("bird shooter");
        EXPECT_EQ(ReadText(achievementsFile()), firstFile) << "a second reveal changes nothing";
        EXPECT_EQ(services.toast()->waiting(), 0u);
    }
    // concat() adds the suffix without a path separator, so this looks for achievements.json.tmp,
    // which must not outlive the first world.
    EXPECT_FALSE(fs::exists(fs::path(achievementsFile()).concat(".tmp")));
    test::TestWorld tw(Launch());
    // The second world answers from the file the first one wrote, although the test does not call
    // ManagedInitialization() here.
    EXPECT_TRUE(GameServices::Get().IsRevealed("bird shooter"));
    EXPECT_FALSE(GameServices::Get().IsRevealed("head hunter pro"));
    GameServices::Get().RevealAchievement("bird shooter");
    EXPECT_EQ(ReadText(achievementsFile()), firstFile);
    EXPECT_EQ(GameServices::Get().toast(), nullptr) << "no toast for one revealed before";
}

TEST_F(GameServicesTest, AnUnknownNameLogsOneLineAndRevealsNothing) {
    test::TestWorld tw(Launch());
    CaptureLog();
    // Names are matched with their case: the capitalised spelling is unknown, and it must not
    // reveal the lower-case achievement either.
    GameServices::Get().RevealAchievement("Bird Shooter");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"Bird Shooter\""), std::string::npos);
    EXPECT_FALSE(GameServices::Get().IsRevealed("Bird Shooter"));
    EXPECT_FALSE(GameServices::Get().IsRevealed("bird shooter"));
    EXPECT_FALSE(fs::exists(achievementsFile()));
    EXPECT_EQ(GameServices::Get().toast(), nullptr);
}

TEST_F(GameServicesTest, EveryOneOfTheTwelveNamesCanBeRevealed) {
    {
        test::TestWorld tw(Launch());
        for (std::string_view name : kAchievementNames)
            GameServices::Get().RevealAchievement(name);
        // Twelve distinct entries must be present before the restart, so a name that overwrote
        // another would show up here.
        EXPECT_EQ(GameServices::Get().file().entries().size(), 12u);
    }
    test::TestWorld again(Launch());
    for (std::string_view name : kAchievementNames)
        EXPECT_TRUE(GameServices::Get().IsRevealed(name)) << name;
}

TEST_F(GameServicesTest, ADamagedFileIsKeptAsideWithALogLineAndItsReadableEntriesStay) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> kept;
        std::string logged;
    };
    // In the last case entry 1 has text where a number belongs and entry 2 has an unknown name.
    // Entries 0 and 3 survive in file order, and the single log line has to point at the first bad
    // one, /achievements/1.
    const std::vector<Case> cases = {
        {"not JSON", "{\"achievements\": [", {}, "achievements.json"},
        {"another shape", "[1, 2]", {}, "expected {\"achievements\": [...]}"},
        {"one bad entry among good ones",
         R"({"achievements": [{"name": "bird shooter", "revealed": 1766500000},
                              {"name": "bird shooter", "revealed": "soon"},
                              {"name": "no such thing", "revealed": 1},
                              {"name": "carnage soldiers", "revealed": 1766500001}]})",
         {"bird shooter", "carnage soldiers"},
         "/achievements/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps the files set aside by earlier cases out of the count
        // below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(achievementsFile()) << c.text;
        log.clear();
        auto tw = std::make_unique<test::TestWorld>(Launch());
        CaptureLog();
        GameServices::Get().ManagedInitialization();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
        std::vector<std::string> kept;
        for (const auto& e : GameServices::Get().file().entries())
            kept.push_back(e.name);
        EXPECT_EQ(kept, c.kept);
        int aside = 0;
        for (const auto& f : fs::directory_iterator(dir))
            if (f.path().filename().string().starts_with("achievements.json.corrupt-")) {
                ++aside;
                EXPECT_EQ(ReadText(f.path()), c.text) << "kept as found";
            }
        EXPECT_EQ(aside, 1);
        GameServices::Get().RevealAchievement("head hunter pro");
        // The old world must end before the next is built. Assigning straight over tw would
        // construct the second world while the first was still alive.
        tw.reset();
        tw = std::make_unique<test::TestWorld>(Launch());
        EXPECT_TRUE(GameServices::Get().IsRevealed("head hunter pro")) << "the rewritten file reads back";
        Debug::SetSink({});
    }
}

TEST_F(GameServicesTest, ToastsComeOneAfterAnotherWhenSeveralAreRevealedAtOnce) {
    test::TestWorld tw(Launch());
    GameServices::Get().RevealAchievement("sharpshooter heli");
    GameServices::Get().RevealAchievement("sharpshooter jet");
    AchievementToast* toast = GameServices::Get().toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->showing(), "sharpshooter heli");
    EXPECT_EQ(toast->nameText->text, "sharpshooter heli");
    // The toast on screen is not counted as waiting, so two reveals leave one in the queue.
    EXPECT_EQ(toast->waiting(), 1u);
    tw.RunFor(toast->showSeconds / 2);
    EXPECT_GT(toast->group->alpha, 0.9f);
    // The first toast has now had showSeconds + 0.1 in total, just enough for the second to take
    // its place.
    tw.RunFor(toast->showSeconds / 2 + 0.1f);
    EXPECT_EQ(toast->showing(), "sharpshooter jet");
    tw.RunFor(toast->showSeconds + 0.1f);
    EXPECT_EQ(toast->showing(), "");
    EXPECT_EQ(toast->group->alpha, 0.0f);
}

TEST_F(GameServicesTest, AToastWaitsWhileAnAdCardCoversTheScreen) {
    test::TestWorld tw(Launch());
    Ads::Get().Initialize();
    GameServices::Get().RevealAchievement("carnage soldiers");
    Ads::Get().Show();
    AchievementToast* toast = GameServices::Get().toast();
    // Stops 0.1 s before the card is due to close, when card and toast must both still be there.
    tw.RunFor(Ads::Get().cardSeconds - 0.1f);
    ASSERT_NE(Ads::Get().card(), nullptr);
    EXPECT_EQ(toast->showing(), "carnage soldiers");
    // The card closes about 0.1 s into this step, so the toast has used roughly showSeconds / 2 +
    // 0.1 of its time. The last step brings that to showSeconds + 0.1 and ends it. Had the time
    // under the card counted, the toast could have gone too early.
    tw.RunFor(0.2f + toast->showSeconds / 2);
    EXPECT_EQ(Ads::Get().card(), nullptr);
    EXPECT_EQ(toast->showing(), "carnage soldiers") << "its seconds count once the card is gone";
    tw.RunFor(toast->showSeconds / 2);
    EXPECT_EQ(toast->showing(), "");
}

}  // namespace
}  // namespace gp
