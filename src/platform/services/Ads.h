#pragma once

#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

namespace gp {

class World;
class AdCard;

// The running world's advertising service. The game talks to no ad network: its local
// provider shows a full-screen card of the game's own for a few seconds, with a close
// button after a short delay. The game under the card is paused (time scale and audio)
// and resumes exactly as it was. A rewarded ad completes when its card runs to the end
// and is skipped when closed early. Cards run on unscaled time, also in headless runs.
class Ads : public EngineSystem {
  public:
    static constexpr const char* kDefaultPlacement = "video";  // the interstitial
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr const char* kAdNetwork = "local";

    // Tests set it to exercise the "no ad ready" paths: the provider is never ready.
    static inline ClassWide<bool> neverReady{false};

    float cardSeconds = 5.0f;        // how long a card runs
    float closeDelay = 2.0f;         // until its close button shows
    float readyAgainSeconds = 8.0f;  // after a card, until the next one is ready

    explicit Ads(World& world);
    ~Ads() override;

    // Of World::Current(), made on first use.
    static Ads& Get();

    bool isInitialized() const { return initialized_; }
    void Initialize();
    bool IsReady(std::string_view placement = kDefaultPlacement) const;
    // Shows a card when one is ready; does nothing otherwise.
    void Show(std::string_view placement = kDefaultPlacement);
    bool IsRewardedReady() const { return IsReady(kRewardedPlacement); }
    void ShowRewarded() { Show(kRewardedPlacement); }

    // The card on screen, null when none.
    AdCard* card() const { return card_; }

    Event<std::string, std::string> onRewardedAdCompleted;  // (ad network, placement)
    Event<std::string, std::string> onRewardedAdSkipped;

    // How a card ended: run to its end, closed early, or taken away with its world.
    enum class CardEnd { RanToEnd, Closed, Removed };
    // Called by the card: the game resumes as it was, and a rewarded ad tells how it went.
    void CardEnded(AdCard& card, CardEnd how);

  private:
    World& world_;
    bool initialized_ = false;
    float readyAt_ = 0.0f;  // unscaled time from which the next card is ready
    AdCard* card_ = nullptr;
    float pausedTimeScale_ = 1.0f;
    bool pausedAudio_ = false;
};

}  // namespace gp
