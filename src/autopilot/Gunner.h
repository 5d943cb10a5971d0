#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "autopilot/AutopilotSkill.h"
#include "autopilot/Dice.h"
#include "autopilot/RocketSight.h"
#include "autopilot/ScreenView.h"
#include "autopilot/Stores.h"

namespace gp {

class Hands;
class GameObject;

// The autopilot in battle: picks a target from what is on screen (the nearest threat first:
// soldiers at their firing positions, then aircraft about to strafe, then the rest by distance,
// what has stopped to fire before what is on its way, a parked vehicle too if its level fights
// what fires first), swings the gun onto the point where it will be when the bullets get there,
// and fires in bursts while the crosshair is on it, with a person's reaction time, turning speed
// and unsteady aim. Small far targets, and at some levels larger ones the fire does not bring
// down, are fought through the scope, lowered for a look round when the post is hit or something
// close shows. A missile goes at an aircraft in the sight, a rocket at armour or a group of
// soldiers, while their rows show one left, aimed over the target by the drop it has seen its
// rockets make. Like a gunner, it walks its fire onto the target by the tracers and learns where
// the gun throws, keeps an eye on its stores, and when nothing is in sight turns to where the
// radar's marks show the enemy, or looks around.
class Gunner {
  public:
    Gunner(AutopilotSkill skill, std::uint64_t seed) : skill_(skill), dice_(seed) {}

    // One frame of play.
    void Play(const ScreenView& view, Hands& hands, float dt);
    // Stops turning and firing (a panel is in front of the battle).
    void Rest(Hands& hands);
    // A new scene: forgets what it saw.
    void Forget();

    // The speed a player expects of the gun's bullets: their first, then as the tracers show it.
    float bulletSpeed = 400.0f;

    const GameObject* target() const { return target_; }

  private:
    struct Track {
        const GameObject* object;
        SeenKind kind;
        glm::vec3 position;
        glm::vec3 velocity;
        float stillFor;  // seconds it has not moved
        float distance;
    };
    void FollowUnits(const ScreenView& view, float dt);
    void LookAround(const ScreenView& view, Hands& hands);
    // The pitch rate that brings the view down to the ground ahead, at most `rate`.
    static float AlongTheGround(const ScreenView& view, float rate);
    // A radar mark on the screen's edge, for a unit out of the view: where to turn.
    static const HudMark* MarkOutOfView(const ScreenView& view);
    void TurnTowards(const ScreenView& view, Hands& hands, glm::vec2 mark);
    void TimeTracers(const ScreenView& view, float dt);
    void TimeRockets(const ScreenView& view, float dt);
    const Track* Choose() const;
    int Rank(const Track& t) const;
    // A soldier who has stopped is about to fire; to a player who fights what fires first, a
    // vehicle that has stopped fires.
    bool Firing(const Track& t) const;
    // The rank, then, to a player who fights what fires first, whether it fires at the post now
    // (0) or is on its way (1).
    std::pair<int, int> Urgency(const Track& t) const;
    bool Before(const Track& a, const Track& b) const;
    glm::vec3 AimPoint(const Track& t) const;
    bool RocketFor(const ScreenView& view, const Track& t) const;
    // Where a rocket sent now meets the target.
    glm::vec3 RocketLanding(const Track& t) const;
    void Fire(const ScreenView& view, Hands& hands, bool onTarget, float distance);
    // `aimPoint`: where the crosshair is going; `rocket`: for a rocket.
    void UseScope(const ScreenView& view, Hands& hands, const Track* target, glm::vec3 aimPoint, bool rocket,
                  float dt);
    // Something near enough to need the gun now is in sight.
    bool ThreatNear() const;
    // `rocketTarget`: the target a rocket is aimed at, ready to go, and where it lands.
    void Launch(const ScreenView& view, Hands& hands, const Track* rocketTarget, glm::vec3 landing);
    static bool Press(const ScreenView& view, Hands& hands, std::string_view words);
    int SoldiersAround(const Track& target) const;
    bool AircraftInSight(const ScreenView& view) const;
    // `unsteady`: of the hand's error, what shows in the view now.
    void WatchTracers(const ScreenView& view, const Track& target, float unsteady);

    static constexpr float kLongAgo = -10.0f;  // seconds: when what has not happened yet in a battle was

    AutopilotSkill skill_;
    Dice dice_;
    Stores stores_;
    RocketSight rockets_;
    std::vector<Track> tracks_;
    std::vector<Track> seen_;
    std::vector<float> tracerRanges_;      // this frame's and last frame's, from the eye
    std::vector<float> lastTracerRanges_;  // this frame's, before it becomes tracks_ (kept to reuse its room)
    const GameObject* target_ = nullptr;   // identity only: it may be gone
    float clock_ = 0.0f;
    float reactAt_ = 0.0f;
    glm::vec2 noise_{0.0f};
    float steadyUntil_ = 0.0f;
    bool firing_ = false;
    float burstEnds_ = 0.0f;
    float pauseEnds_ = 0.0f;
    float scopeTouched_ = kLongAgo;
    float zoomedFor_ = 0.0f;
    float firedAtFor_ = 0.0f;     // seconds of fire at the target
    float wideUntil_ = kLongAgo;  // the scope stays down until then
    float rocketAt_ = kLongAgo;
    float rocketAwayAt_ = kLongAgo;  // the rocket's aim is held until then
    float missileAt_ = kLongAgo;
    float missileRefusedUntil_ = kLongAgo;
    std::optional<int> missilesBefore_;  // the missiles shown before the last press, until it answers
    float unseenSince_ = 0.0f;
    // Where the gun's fire lands off the crosshair at the target, in metres right and up, as
    // the tracers show: the barrel sits below and beside the eye.
    glm::vec2 fallOfShot_{0.0f};
};

}  // namespace gp
