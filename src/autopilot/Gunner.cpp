#include "autopilot/Gunner.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "autopilot/Hands.h"

namespace gp {

namespace {
constexpr float kWalkIn = 0.15f;         // of a tracer's miss taken into the next aim
constexpr float kLearnFall = 0.05f;      // and into what the hand keeps for the gun's throw
constexpr float kMissesSeenUpTo = 1.5f;  // metres: a tracer farther off is another burst's, or a ricochet
// Tracers past a slow, small, near target show how the gun itself throws: past a fast one they
// show the lead as well, on a big one a hit looks like a miss, and on a far one the swing of the
// gun while they flew.
constexpr float kSteadyTargetBelow = 2.0f;    // m/s
constexpr float kSmallTargetBelow = 1.0f;     // metres across
constexpr float kShortFlightWithin = 150.0f;  // metres
constexpr float kMuchNearer = 0.75f;          // of the current target's distance, to switch to another
constexpr float kSettleSeconds = 0.12f;       // how quickly a hand closes the gap to the aim point
constexpr float kSteadySeconds = 0.6f;        // how long the hand keeps the same small error
constexpr float kHandShake = 0.25f;           // of that error, which no magnification takes away
constexpr float kScopeBelow = 0.6f;  // degrees across: targets that look smaller are fought through the scope
constexpr float kScopeAbove = 1.2f;  // and ones that look larger without
constexpr float kScopeAtMost = 3.0f;       // degrees across: one the fire does not bring down, if no larger
constexpr float kLookAroundAfter = 1.5f;   // seconds with nothing in sight before a player looks for it
constexpr float kLookAroundRate = 0.35f;   // of the fastest swing
constexpr float kLookAroundPitch = -3.0f;  // degrees: along the ground, where the enemy comes from
constexpr float kTurnToMarkRate = 0.6f;    // of the fastest swing: a radar mark shows which way
constexpr float kBulletsAtLeast = 150.0f;  // m/s: anything slower or faster between frames is
constexpr float kBulletsAtMost = 1500.0f;  // two tracers mistaken for one
constexpr float kTimeTracers = 0.05f;      // of a tracer's speed taken into the expected one
constexpr float kScopeOnWithin = 4.0f;     // degrees off the crosshair
constexpr float kScopeLooksAtMost = 6.0f;  // seconds through the scope before a look round
constexpr float kLookRoundSeconds = 1.5f;
constexpr float kRocketScopeBeyond = 150.0f;  // metres: a rocket sent farther is aimed through the scope
constexpr float kLookRoundEvery = 8.0f;       // seconds after one before a hit calls for another
constexpr float kUnzoomedFieldOfView = 60.0f;
constexpr float kLaunchEvery = 1.5f;           // a launcher is not pressed again before its shot is seen
constexpr float kMissileAnswersWithin = 0.5f;  // seconds for a pressed missile to leave its row
constexpr float kMissileRetryAfter = 3.0f;
constexpr float kMissileRange = 600.0f;
constexpr float kMissileSightDegrees = 4.0f;  // off the crosshair
// Farther, a rocket's drop and the target's way are guesses; armour that stops far out is worth
// the guess, a group of soldiers soon breaks up. The last rockets are kept for armour.
constexpr float kRocketRangeArmour = 450.0f;
constexpr float kRocketRangeGroup = 150.0f;
constexpr int kRocketsKeptForArmour = 2;
constexpr float kHoldRocketAim = 0.3f;  // seconds the aim is kept after the press, until the rocket is away
constexpr float kRocketSteadyWithin = 0.2f;  // degrees off its aim point
constexpr float kGroupRadius = 8.0f;         // soldiers this close together share one rocket
constexpr int kGroupSize = 3;
constexpr int kPressingRank = 1;               // ranks up to this need the gun now: no time to reload
constexpr int kOutOfReach = 10;                // added to the rank of a target beyond the gun's reach
constexpr int kLetBe = 100;                    // not a target at all
constexpr float kFiringSoldierWithin = 60.0f;  // metres from the post
constexpr float kStrafingAircraftWithin = 150.0f;
constexpr float kStandingFor = 0.5f;  // seconds still: a soldier about to fire
constexpr float kParkedFor = 1.0f;    // and a vehicle firing at the post

// Beyond this a burst is mostly wasted on such a target: it waits while nearer ones show.
float Range(SeenKind kind) {
    switch (kind) {
        case SeenKind::Aircraft:
            return 500.0f;
        case SeenKind::Armour:
            return 400.0f;
        case SeenKind::Soldier:
            return 250.0f;
        case SeenKind::Crate:
            return 200.0f;
    }
    return 250.0f;
}

float Radius(SeenKind kind) {
    switch (kind) {
        case SeenKind::Aircraft:
            return 4.0f;
        case SeenKind::Armour:
            return 2.0f;
        case SeenKind::Soldier:
            return 0.4f;
        case SeenKind::Crate:
            return 0.5f;
    }
    return 1.0f;
}
}  // namespace

void Gunner::Rest(Hands& hands) {
    hands.Turn(glm::vec2(0.0f));
    if (firing_) hands.LetGoOfEverything();
    firing_ = false;
    target_ = nullptr;
}

void Gunner::Forget() {
    tracks_.clear();
    stores_.Forget();
    rockets_.Forget();
    target_ = nullptr;
    firing_ = false;
    // Each battle is timed from its own start, so that how long the menus took before it (their
    // frame rate differs between a window and a headless run) changes nothing in it.
    clock_ = 0.0f;
    reactAt_ = steadyUntil_ = burstEnds_ = pauseEnds_ = zoomedFor_ = firedAtFor_ = unseenSince_ = 0.0f;
    scopeTouched_ = wideUntil_ = rocketAt_ = rocketAwayAt_ = missileAt_ = missileRefusedUntil_ = kLongAgo;
    missilesBefore_.reset();
}

void Gunner::Play(const ScreenView& view, Hands& hands, float dt) {
    if (dt <= 0.0f || !view.hasCamera()) {
        hands.Turn(glm::vec2(0.0f));
        return;
    }
    clock_ += dt;
    FollowUnits(view, dt);
    TimeTracers(view, dt);
    rockets_.Watch(view, dt);
    stores_.Read(view);
    const Track* t = Choose();
    // A new target (or none after one) takes a reaction; nothing in sight frame after frame does not.
    if (t ? t->object != target_ : target_ != nullptr) {
        target_ = t ? t->object : nullptr;
        reactAt_ = clock_ + skill_.reactionSeconds * (0.75f + 0.5f * dice_.Uniform());
        steadyUntil_ = 0.0f;
        firedAtFor_ = 0.0f;
    }
    // A rocket is aimed on its own, over the target, and the gun holds its fire meanwhile.
    const bool rocket = t && (clock_ < rocketAwayAt_ || RocketFor(view, *t));
    const glm::vec3 landing = t ? RocketLanding(*t) : glm::vec3(0.0f);
    const glm::vec3 aim = !t       ? glm::vec3(0.0f)
                          : rocket ? rockets_.AimPoint(landing, glm::length(landing - view.eye()))
                                   : AimPoint(*t);
    UseScope(view, hands, t, aim, rocket, dt);
    stores_.Refill(view, hands, clock_, !firing_ && (!t || Rank(*t) > kPressingRank));
    if (t) unseenSince_ = clock_;
    if (!t || clock_ < reactAt_) {
        const HudMark* mark = t ? nullptr : MarkOutOfView(view);
        if (mark && clock_ - unseenSince_ > skill_.reactionSeconds) {
            TurnTowards(view, hands, mark->at);
        } else if (clock_ - unseenSince_ > kLookAroundAfter) {
            LookAround(view, hands);
        } else {
            hands.Turn(glm::vec2(0.0f));
        }
        Fire(view, hands, false, 0.0f);
        return;
    }
    if (clock_ >= steadyUntil_) {
        noise_ = glm::vec2(dice_.Normal(skill_.aimNoiseDegrees), dice_.Normal(skill_.aimNoiseDegrees));
        steadyUntil_ = clock_ + kSteadySeconds;
    }
    // Through the scope the eye judges the aim better, as the view is magnified; the hand
    // shakes as much as ever.
    const float magnification = kUnzoomedFieldOfView / std::max(view.fieldOfView(), 1.0f);
    const float unsteady = kHandShake + (1.0f - kHandShake) / magnification;
    WatchTracers(view, *t, unsteady);
    const glm::vec2 holdOver =
        rocket ? glm::vec2(0.0f) : glm::degrees(fallOfShot_ / std::max(t->distance, 1.0f));
    const glm::vec2 error = view.OffsetFromCrosshair(aim) - holdOver + noise_ * unsteady;
    glm::vec2 rate = error / kSettleSeconds;
    if (const float speed = glm::length(rate); speed > skill_.turnDegreesPerSecond)
        rate *= skill_.turnDegreesPerSecond / speed;
    hands.Turn(rate);
    const float tolerance = glm::degrees(std::atan2(Radius(t->kind), t->distance)) + 0.25f;
    const bool onTarget = glm::length(error) < tolerance * (firing_ ? skill_.holdFireWithin : 1.0f);
    Fire(view, hands, onTarget && !rocket, t->distance);
    if (firing_) firedAtFor_ += dt;
    // A rocket's drop makes its landing sensitive to the aim: it waits until the swing is done.
    Launch(view, hands, rocket && glm::length(error) < kRocketSteadyWithin ? t : nullptr, landing);
}

bool Gunner::RocketFor(const ScreenView& view, const Track& t) const {
    // Only while its row shows a round left (or no row is shown to tell).
    // The next waits to see where the last one bursts.
    if (clock_ - rocketAt_ < kLaunchEvery || rockets_.Flying() || stores_.rockets().value_or(1) <= 0)
        return false;
    if (t.kind == SeenKind::Armour
            ? t.distance >= kRocketRangeArmour
            : t.distance >= kRocketRangeGroup || SoldiersAround(t) < kGroupSize ||
                  stores_.rockets().value_or(kRocketsKeptForArmour + 1) <= kRocketsKeptForArmour)
        return false;
    const ScreenView::ShownButton* button = view.Button("ROCKET");
    return button && button->interactable;
}

glm::vec3 Gunner::RocketLanding(const Track& t) const {
    return t.position + t.velocity * rockets_.FlightTime(t.distance) * skill_.lead;
}

void Gunner::Launch(const ScreenView& view, Hands& hands, const Track* rocketTarget, glm::vec3 landing) {
    // A missile that does not leave when pressed was refused (the aircraft flies too low for
    // it to lock on): a player waits a while before trying again.
    if (missilesBefore_ && clock_ - missileAt_ > kMissileAnswersWithin) {
        if (stores_.missiles() == missilesBefore_) missileRefusedUntil_ = clock_ + kMissileRetryAfter;
        missilesBefore_.reset();
    }
    // A missile finds its own way to an aircraft in the sight, whatever the gun is on.
    if (clock_ - missileAt_ >= kLaunchEvery && clock_ >= missileRefusedUntil_ &&
        stores_.missiles().value_or(1) > 0 && AircraftInSight(view) && Press(view, hands, "MISSILE")) {
        missileAt_ = clock_;
        missilesBefore_ = stores_.missiles();
    } else if (rocketTarget && clock_ - rocketAt_ >= kLaunchEvery && Press(view, hands, "ROCKET")) {
        rocketAt_ = clock_;
        rocketAwayAt_ = clock_ + kHoldRocketAim;
        rockets_.Sent(rocketTarget->object, glm::length(landing - view.eye()));
    }
}

bool Gunner::Press(const ScreenView& view, Hands& hands, std::string_view words) {
    const ScreenView::ShownButton* button = view.Button(words);
    if (!button || !button->interactable) return false;
    hands.Tap(button->button.get(), button->rect.center());
    return true;
}

void Gunner::WatchTracers(const ScreenView& view, const Track& target, float unsteady) {
    if (!firing_) return;
    const bool showsTheGun = glm::length(target.velocity) < kSteadyTargetBelow &&
                             2.0f * Radius(target.kind) < kSmallTargetBelow &&
                             target.distance < kShortFlightWithin;
    const glm::vec2 at = view.OffsetFromCrosshair(target.position);
    for (const glm::vec3& tracer : view.tracers()) {
        // A tracer tells where the fire goes as it passes the target's distance.
        const float range = glm::length(tracer - view.eye());
        if (std::abs(range - target.distance) > std::max(target.distance * 0.1f, 3.0f)) continue;
        const glm::vec2 miss = view.OffsetFromCrosshair(tracer) - at;
        const glm::vec2 missMetres = glm::radians(miss) * target.distance;
        if (glm::length(missMetres) > std::max(kMissesSeenUpTo, 2.0f * Radius(target.kind))) continue;
        // The hand walks the fire onto the target, and over many bursts learns the gun's throw.
        noise_ -= kWalkIn * miss / unsteady;
        if (showsTheGun) fallOfShot_ += kLearnFall * missMetres;
    }
}

void Gunner::TimeTracers(const ScreenView& view, float dt) {
    // A tracer now is the one that was last frame just short of it: how far it went tells the
    // bullets' speed, which the shop may have raised.
    tracerRanges_.swap(lastTracerRanges_);
    tracerRanges_.clear();
    for (const glm::vec3& tracer : view.tracers()) {
        const float range = glm::length(tracer - view.eye());
        tracerRanges_.push_back(range);
        float before = -1.0f;
        for (float r : lastTracerRanges_)
            if (r < range && r > before) before = r;
        const float speed = before < 0.0f ? 0.0f : (range - before) / dt;
        if (speed > kBulletsAtLeast && speed < kBulletsAtMost)
            bulletSpeed += kTimeTracers * (speed - bulletSpeed);
    }
}

void Gunner::LookAround(const ScreenView& view, Hands& hands) {
    const float rate = skill_.turnDegreesPerSecond * kLookAroundRate;
    hands.Turn(glm::vec2(rate, AlongTheGround(view, rate)));
}

float Gunner::AlongTheGround(const ScreenView& view, float rate) {
    const float pitch = glm::degrees(std::asin(std::clamp(view.lookDirection().y, -1.0f, 1.0f)));
    return std::clamp((kLookAroundPitch - pitch) / kSettleSeconds, -rate, rate);
}

const HudMark* Gunner::MarkOutOfView(const ScreenView& view) {
    // The one nearest the middle: the least turn to bring it in.
    const HudMark* nearest = nullptr;
    const glm::vec2 middle = view.screenSize() * 0.5f;
    for (const HudMark& m : view.marks())
        if (m.edge && (!nearest || glm::length(m.at - middle) < glm::length(nearest->at - middle)))
            nearest = &m;
    return nearest;
}

void Gunner::TurnTowards(const ScreenView& view, Hands& hands, glm::vec2 mark) {
    // Round the way the mark points, up only for what flies over the view, else along the ground.
    const glm::vec2 way = mark - view.screenSize() * 0.5f;
    const float rate = skill_.turnDegreesPerSecond * kTurnToMarkRate;
    const float up = way.y > std::abs(way.x) ? rate : AlongTheGround(view, rate);
    hands.Turn(glm::vec2(way.x < 0.0f ? -rate : rate, up));
}

bool Gunner::AircraftInSight(const ScreenView& view) const {
    return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) {
        return t.kind == SeenKind::Aircraft && t.distance < kMissileRange &&
               glm::length(view.OffsetFromCrosshair(t.position)) < kMissileSightDegrees;
    });
}

int Gunner::SoldiersAround(const Track& target) const {
    int n = 0;
    for (const Track& t : tracks_)
        if (t.kind == SeenKind::Soldier && glm::length(t.position - target.position) < kGroupRadius) ++n;
    return n;
}

void Gunner::FollowUnits(const ScreenView& view, float dt) {
    seen_.clear();
    for (const ScreenView::Unit& u : view.units()) {
        Track t{u.object, u.kind, u.position, glm::vec3(0.0f), 0.0f, u.distance};
        const auto old = std::find_if(tracks_.begin(), tracks_.end(),
                                      [&](const Track& o) { return o.object == u.object; });
        // A jump is a pooled unit back in a new life, not motion.
        if (old != tracks_.end() && glm::length(u.position - old->position) < 60.0f * dt + 5.0f) {
            const glm::vec3 seen = (u.position - old->position) / dt;
            t.velocity = glm::mix(old->velocity, seen, 0.3f);
            t.stillFor = glm::length(seen) < 0.3f ? old->stillFor + dt : 0.0f;
        }
        seen_.push_back(t);
    }
    std::swap(tracks_, seen_);
}

int Gunner::Rank(const Track& t) const {
    int rank = 3;
    switch (t.kind) {
        case SeenKind::Soldier:
            // Soldiers this near are at their firing positions: they hurt the post the most.
            rank = t.distance < kFiringSoldierWithin ? 0 : 2;
            break;
        case SeenKind::Aircraft:
            // Near, an aircraft is about to strafe; farther, it waits its turn by its distance.
            rank = t.distance < kStrafingAircraftWithin ? 1 : 2;
            break;
        case SeenKind::Armour:
            rank = 2;
            break;
        case SeenKind::Crate:
            // A crate refills an empty launcher; until then it is let be.
            rank = stores_.LauncherEmpty() ? 1 : kLetBe;
            break;
    }
    // Out of the gun's reach, a target is only watched until something within it shows.
    return t.distance < Range(t.kind) ? rank : rank + kOutOfReach;
}

bool Gunner::Firing(const Track& t) const {
    switch (t.kind) {
        case SeenKind::Soldier:
            return t.stillFor > kStandingFor;
        case SeenKind::Armour:
            return skill_.firingFirst && t.stillFor > kParkedFor;
        default:
            return false;
    }
}

std::pair<int, int> Gunner::Urgency(const Track& t) const {
    return {Rank(t), skill_.firingFirst && Firing(t) ? 0 : 1};
}

bool Gunner::Before(const Track& a, const Track& b) const {
    // Of the same rank, what has stopped to fire at the post comes first, then the nearest.
    const auto order = [this](const Track& t) { return std::tuple(Rank(t), Firing(t) ? 0 : 1, t.distance); };
    return order(a) < order(b);
}

const Gunner::Track* Gunner::Choose() const {
    const Track* best = nullptr;
    const Track* current = nullptr;
    for (const Track& t : tracks_) {
        if (t.object == target_) current = &t;
        if (Rank(t) >= kLetBe) continue;
        if (!best || Before(t, *best)) best = &t;
    }
    // Stay on the target until it is gone or something more urgent shows: a higher rank (or, to
    // a player who fights what fires first, what has stopped to fire while the target is on its
    // way), or one as urgent much nearer.
    if (!current || Rank(*current) >= kLetBe || !best) return best;
    const bool urgent =
        Urgency(*best) < Urgency(*current) ||
        (Urgency(*best) == Urgency(*current) && best->distance < current->distance * kMuchNearer);
    return urgent ? best : current;
}

glm::vec3 Gunner::AimPoint(const Track& t) const {
    const float flight = t.distance / bulletSpeed;
    return t.position + t.velocity * flight * skill_.lead;
}

void Gunner::Fire(const ScreenView& view, Hands& hands, bool onTarget, float distance) {
    const ScreenView::ShownButton* fire = view.Button("FIRE");
    if (!fire || !fire->interactable) {
        firing_ = false;
        return;
    }
    if (firing_ && (!onTarget || clock_ >= burstEnds_)) {
        hands.LetGo(fire->button.get());
        firing_ = false;
        pauseEnds_ = clock_ + skill_.pauseSeconds * (0.7f + 0.6f * dice_.Uniform());
    } else if (!firing_ && onTarget && clock_ >= pauseEnds_) {
        hands.Hold(fire->button.get(), fire->rect.center());
        firing_ = true;
        // Longer bursts at long range, where each bullet is less likely to tell.
        const float longer = 1.0f + std::clamp(distance / Range(SeenKind::Aircraft), 0.0f, 1.0f);
        burstEnds_ = clock_ + skill_.burstSeconds * longer * (0.7f + 0.6f * dice_.Uniform());
    }
}

void Gunner::UseScope(const ScreenView& view, Hands& hands, const Track* target, glm::vec3 aimPoint,
                      bool rocket, float dt) {
    const bool zoomed = view.zoomed();
    zoomedFor_ = zoomed ? zoomedFor_ + dt : 0.0f;
    // The narrow view hides what comes near: a hit on the post, or a long look through it,
    // sends the eye round the whole view for a moment.
    // A look round that found nothing new is not taken again at the next hit.
    if (zoomed &&
        ((stores_.Hurt() && clock_ - wideUntil_ > kLookRoundEvery) || zoomedFor_ > kScopeLooksAtMost))
        wideUntil_ = clock_ + kLookRoundSeconds;
    const ScreenView::ShownButton* aim = view.Button("AIM");
    if (!aim || !aim->interactable || clock_ - scopeTouched_ < 0.5f) return;
    const float across =
        target ? 2.0f * glm::degrees(std::atan2(Radius(target->kind), target->distance)) : 0.0f;
    // Raised for a small far target once the crosshair is near it, or for a rocket's long shot,
    // while nothing close is in sight; lowered when the target is lost, near, or something close
    // shows.
    const bool longShot = rocket && target->distance > kRocketScopeBeyond;
    // A target that the fire has not brought down for a while is looked at closer, if it is not
    // near.
    const bool missing = target && skill_.scopeWhenMissingAfter > 0.0f &&
                         firedAtFor_ > skill_.scopeWhenMissingAfter && across < kScopeAtMost;
    const bool closeThreat = ThreatNear();
    const bool wantZoom = target && (across < kScopeBelow || longShot || missing) && clock_ >= wideUntil_ &&
                          !closeThreat && glm::length(view.OffsetFromCrosshair(aimPoint)) < kScopeOnWithin;
    const bool wantWide =
        !target || (across > kScopeAbove && !longShot && !missing) || clock_ < wideUntil_ || closeThreat;
    if ((!zoomed && wantZoom) || (zoomed && wantWide)) {
        hands.Tap(aim->button.get(), aim->rect.center());
        scopeTouched_ = clock_;
    }
}

bool Gunner::ThreatNear() const {
    return std::any_of(tracks_.begin(), tracks_.end(),
                       [&](const Track& t) { return t.kind != SeenKind::Crate && Rank(t) <= kPressingRank; });
}

}  // namespace gp
