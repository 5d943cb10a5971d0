/*
 * Decides when an ad may show, pauses the game under its card and resumes it afterwards. Show
 * saves the time scale and audio pause before creating the card, and CardEnded puts them back;
 * only one card can be up, so one saved pair is enough.
 */
#include "platform/services/Ads.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/AdCard.h"

namespace gp {

Ads::Ads(World& world) : world_(world) {}

Ads::~Ads() = default;

Ads& Ads::Get() {
    return World::Current().GetOrAddSystem<Ads>();
}

void Ads::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    readyAt_ = Time::unscaledTime;
}

bool Ads::IsReady(std::string_view placement) const {
    return initialized_ && !neverReady && !card_ && !placement.empty() && Time::unscaledTime >= readyAt_;
}

void Ads::Show(std::string_view placement) {
    if (!IsReady(placement)) {
        Debug::LogVerbose("ads: no ad ready for \"" + std::string(placement) + "\"");
        return;
    }
    pausedTimeScale_ = Time::timeScale;
    pausedAudio_ = AudioListener::pause;
    Time::timeScale = 0.0f;
    AudioListener::pause = true;
    card_ = AdCard::Create(world_, std::string(placement), cardSeconds, closeDelay);
}

void Ads::CardEnded(AdCard& card, CardEnd how) {
    // A report from any card but the current one is ignored, so it cannot resume the game or move
    // the waiting time.
    if (&card != card_) return;
    card_ = nullptr;
    Time::timeScale = pausedTimeScale_;
    AudioListener::pause = pausedAudio_;
    readyAt_ = Time::unscaledTime + readyAgainSeconds;
    // The game is already resumed and `card_` cleared when the events go out, so handlers see the
    // state after the ad. A removed card raises neither event, and nor does a placement that is
    // not the rewarded one.
    if (card.placement != kRewardedPlacement || how == CardEnd::Removed) return;
    (how == CardEnd::RanToEnd ? onRewardedAdCompleted : onRewardedAdSkipped)
        .Raise(kAdNetwork, card.placement);
}

}  // namespace gp
