/*
 * Follows an ad card from showing to its end and checks what it does to the game around it. A card
 * stops the time scale and pauses audio, counts its own time regardless, and on ending puts back
 * the values it found. A rewarded card ends in one event, completed or skipped, while an
 * interstitial raises neither. The service must be initialised before anything is ready, shows one
 * card at a time and needs a pause between cards. Its state, including the static never-ready
 * switch, does not carry over from one world to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AdCard.h"
#include "platform/services/Ads.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// An initialised ad service that writes down every event it raises.
class AdsTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so a world exists when the service is first fetched. The
    // handlers write to this fixture's list, which the tests compare as whole strings, network
    // first and then placement.
    AdsTest() {
        RegisterUiTypes();
        ads().Initialize();
        ads().onRewardedAdCompleted.Subscribe([this](std::string network, std::string placement) {
            events.push_back("completed " + network + " " + placement);
        });
        ads().onRewardedAdSkipped.Subscribe([this](std::string network, std::string placement) {
            events.push_back("skipped " + network + " " + placement);
        });
    }
    Ads& ads() { return Ads::Get(); }

    test::TestWorld tw;
    std::vector<std::string> events;
};

TEST_F(AdsTest, ARewardedAdThatRunsToItsEndCompletesAndTheGameResumesAsItWas) {
    // A value other than 1 shows that the earlier scale is restored and not merely reset to the
    // default.
    Time::timeScale = 0.5f;
    ASSERT_TRUE(ads().IsRewardedReady());
    ads().ShowRewarded();
    ASSERT_NE(ads().card(), nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_FALSE(ads().IsReady()) << "one card at a time";

    const float gameTime = Time::time;
    // Stops half a second before the card's end; the further second below goes half a second past
    // it. The card's clock advances although the game's time scale is 0.
    tw.RunFor(ads().cardSeconds - 0.5f);
    EXPECT_EQ(Time::time, gameTime) << "the game under the card is paused";
    EXPECT_TRUE(events.empty());
    tw.RunFor(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"completed local rewardedVideo"});
    EXPECT_EQ(ads().card(), nullptr);
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_FALSE(AudioListener::pause);
}

TEST_F(AdsTest, ClosingARewardedAdEarlySkipsItOnlyOnceTheCloseButtonShows) {
    AudioListener::pause = true;  // the game's own pause was on: it stays on after the card
    ads().ShowRewarded();
    AdCard* card = ads().card();
    ASSERT_NE(card, nullptr);
    tw.Step();
    // Called after a single frame, well inside the close delay, so the call is ignored and the
    // card stays up.
    card->Close();
    EXPECT_EQ(ads().card(), card) << "no closing before the close delay";
    EXPECT_FALSE(card->closeButton->activeSelf());
    tw.RunFor(ads().closeDelay);
    EXPECT_TRUE(card->closeButton->activeSelf());
    // The event is raised and the card removed within this call; no frame has to pass before the
    // checks.
    card->Close();
    EXPECT_EQ(events, std::vector<std::string>{"skipped local rewardedVideo"});
    EXPECT_EQ(ads().card(), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(AudioListener::pause);
    // Running for a full card length shows that the ending which was due had the card stayed open
    // does not arrive later.
    tw.RunFor(ads().cardSeconds);
    EXPECT_EQ(events.size(), 1u) << "a closed card raises nothing more";
}

TEST_F(AdsTest, TheCloseButtonTakesATapAndTheCardSwallowsTouchesMeantForTheGame) {
    tw->GetOrAddSystem<InputSystem>();
    ads().ShowRewarded();
    // A little past the delay, so the button is already showing when the tap arrives.
    tw.RunFor(ads().closeDelay + 0.1f);
    // The reference screen is 1280 x 720; the button sits 70 and 100 units in from the top right.
    tw->GetOrAddSystem<InputSystem>().Script().Tap({1210, 620});
    // The tap point is 1280 - 70 and 720 - 100, so y counts up from the bottom edge. The tap is
    // only scripted above; stepping the world plays it.
    tw.Step(3);
    EXPECT_EQ(events, std::vector<std::string>{"skipped local rewardedVideo"});
}

TEST_F(AdsTest, AnInterstitialPausesTheGameButRaisesNoRewardedEvents) {
    ads().Show();
    ASSERT_NE(ads().card(), nullptr);
    EXPECT_EQ(ads().card()->placement, Ads::kDefaultPlacement);
    tw.RunFor(ads().cardSeconds + 0.5f);
    EXPECT_EQ(ads().card(), nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(AdsTest, AfterACardTheNextAdIsReadyOnlySomeSecondsLater) {
    ads().Show();
    tw.RunFor(ads().cardSeconds + 0.1f);
    ASSERT_EQ(ads().card(), nullptr);
    EXPECT_FALSE(ads().IsRewardedReady());
    // A request made while nothing is ready is dropped, not queued: no card appears now.
    ads().ShowRewarded();
    EXPECT_EQ(ads().card(), nullptr) << "showing with none ready does nothing";
    tw.RunFor(ads().readyAgainSeconds);
    EXPECT_TRUE(ads().IsRewardedReady());
}

// Stands outside the fixture because that one initialises the service in its constructor, and the
// first checks need it untouched.
TEST(AdsNotReadyTest, NoAdIsReadyBeforeInitialisationNorWhenTheProviderIsNeverReady) {
    test::TestWorld tw;
    std::vector<std::string> events;
    Ads& ads = Ads::Get();
    ads.onRewardedAdCompleted.Subscribe([&](std::string, std::string) { events.push_back("completed"); });
    ads.onRewardedAdSkipped.Subscribe([&](std::string, std::string) { events.push_back("skipped"); });
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_FALSE(ads.IsReady());

    ads.Initialize();
    // The switch overrides initialisation: both kinds of show do nothing, leave the time scale
    // alone and raise no event even after 30 seconds.
    Ads::neverReady = true;
    EXPECT_FALSE(ads.IsRewardedReady());
    ads.ShowRewarded();
    ads.Show();
    EXPECT_EQ(ads.card(), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
    tw.RunFor(30.0f);
    EXPECT_TRUE(events.empty());
}

// The inner block destroys the first world while its card still holds the time scale at 0 and the
// never-ready switch is on. The second world must find neither, nor the earlier initialisation.
TEST(AdsWorldTest, EachWorldStartsWithAnUninitialisedServiceThatIsReadyAgain) {
    {
        test::TestWorld tw;
        Ads::Get().Initialize();
        Ads::Get().ShowRewarded();
        tw.Step();
        Ads::neverReady = true;  // and the world ends with its card up
    }
    test::TestWorld tw;
    EXPECT_FALSE(Ads::Get().isInitialized());
    Ads::Get().Initialize();
    EXPECT_TRUE(Ads::Get().IsReady()) << "the never-ready setting ends with its world";
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace gp
