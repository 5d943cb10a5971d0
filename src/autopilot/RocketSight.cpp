#include "autopilot/RocketSight.h"

#include <algorithm>
#include <cmath>

#include "autopilot/ScreenView.h"

namespace gp {

namespace {
constexpr float kGravity = 9.81f;          // a player's feel for how a rocket falls
constexpr float kRocketsAtLeast = 40.0f;   // m/s: slower or faster between frames is two rockets
constexpr float kRocketsAtMost = 400.0f;   // mistaken for one
constexpr float kTimeRockets = 0.05f;      // of a rocket's speed between frames taken into the expected one
constexpr float kNearMiss = 8.0f;          // metres from where it was sent: near enough to tell nothing
constexpr float kLearnDrop = 0.3f;         // of a miss's share of the distance taken into the hold-over
constexpr float kDropScaleAtLeast = 0.5f;  // a hold-over a player still believes in
constexpr float kDropScaleAtMost = 1.5f;
constexpr std::size_t kSentRemembered = 4;
constexpr float kLeavesWithin = 1.0f;  // seconds from a press to its rocket in the view, or it never left
}  // namespace

void RocketSight::Forget() {
    flights_.clear();
    sent_.clear();
}

void RocketSight::Sent(const GameObject* target, float distance) {
    if (sent_.size() >= kSentRemembered) sent_.erase(sent_.begin());
    sent_.push_back({glm::vec3(0.0f), target, distance, 0.0f});
}

void RocketSight::Watch(const ScreenView& view, float dt) {
    if (dt <= 0.0f) return;
    seen_.clear();
    for (const glm::vec3& rocket : view.rockets()) {
        // A rocket now is the one in flight nearest to it last frame, if that is near enough.
        auto nearest = flights_.end();
        float gap = kRocketsAtMost * dt;
        for (auto f = flights_.begin(); f != flights_.end(); ++f)
            if (const float d = glm::length(rocket - f->last); d < gap) {
                gap = d;
                nearest = f;
            }
        if (nearest == flights_.end()) {
            // A new one: the oldest press not yet seen sent it.
            Flight f{rocket, nullptr, 0.0f, 0.0f};
            if (!sent_.empty()) {
                f = sent_.front();
                f.last = rocket;
                sent_.erase(sent_.begin());
            }
            seen_.push_back(f);
            continue;
        }
        if (const float speed = gap / dt; speed > kRocketsAtLeast) speed_ += kTimeRockets * (speed - speed_);
        seen_.push_back({rocket, nearest->target, nearest->sentTo, 0.0f});
        flights_.erase(nearest);
    }
    // What is left has burst (or flown out of the view).
    for (const Flight& f : flights_)
        Burst(view, f);
    std::swap(flights_, seen_);
    for (Flight& f : sent_)
        f.age += dt;
    std::erase_if(sent_, [](const Flight& f) { return f.age > kLeavesWithin; });
}

bool RocketSight::Flying() const {
    return !sent_.empty() ||
           std::any_of(flights_.begin(), flights_.end(), [](const Flight& f) { return f.sentTo > 0.0f; });
}

void RocketSight::Burst(const ScreenView& view, const Flight& flight) {
    if (flight.sentTo <= 0.0f) return;
    // A target gone from the view was hit; one still there shows the rocket missed it.
    const auto& units = view.units();
    const bool missed = std::any_of(units.begin(), units.end(),
                                    [&](const ScreenView::Unit& u) { return u.object == flight.target; });
    const float landed = glm::length(flight.last - view.eye());
    if (!missed || std::abs(landed - flight.sentTo) < kNearMiss) return;
    // Long: it was held too high; short: too low.
    dropScale_ = std::clamp(dropScale_ * (1.0f - kLearnDrop * (landed / flight.sentTo - 1.0f)),
                            kDropScaleAtLeast, kDropScaleAtMost);
}

glm::vec3 RocketSight::AimPoint(glm::vec3 landing, float distance) const {
    const float flight = FlightTime(distance);
    return landing + glm::vec3(0.0f, 0.5f * kGravity * dropScale_ * flight * flight, 0.0f);
}

}  // namespace gp
