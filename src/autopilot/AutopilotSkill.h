#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace gp {

enum class AutopilotLevel { Novice, Average, Expert };

// What a shop line is worth to a player, against the price of its next step.
struct ShopWish {
    std::string_view line;  // as the shop titles it ("Fire rate")
    float worth;
};

// How well the autopilot plays: the limits a person has. `average` stands in for a casual
// player; novice reacts late, turns slowly and misses more, expert the opposite.
struct AutopilotSkill {
    float reactionSeconds;       // from a target coming into view to the first move toward it
    float turnDegreesPerSecond;  // the fastest the gun is swung
    float aimNoiseDegrees;       // spread of where the aim settles around the aim point
    float burstSeconds;          // one burst of fire
    float pauseSeconds;          // between bursts
    float lead;                  // of the way a moving target goes while the bullets fly
    // How far the aim may wander off the target, as a multiple of how near it has to be for a
    // burst to start, before a burst begun is let go (1: as soon as it leaves). A newcomer keeps
    // the button held while the aim wobbles about the target; a practised player lets go the
    // moment it slips, and fires again after the pause.
    float holdFireWithin;
    // What has stopped to fire at the post (a parked vehicle) is fought before the soldiers
    // walking in: a newcomer answers what shoots at them, a practised player thins out the
    // soldiers before they reach their firing positions.
    bool firingFirst;
    // Seconds of fire at a target that will not go down before the scope is raised for it,
    // however big it looks (0: never): a newcomer reaches for the scope when the fire does not
    // tell, a practised player knows which sight a target needs by its size.
    float scopeWhenMissingAfter;

    // Every shop line and what it is worth to this player: it buys next the step that costs the
    // least for its worth, and saves up for it when the cash does not reach.
    std::span<const ShopWish> upgradePlan;

    static AutopilotSkill For(AutopilotLevel level);
    // The shop's lines by the titles it shows ("Fire rate"), and whether it has one so titled.
    static std::span<const std::string_view> ShopLines();
    static bool IsShopLine(std::string_view title);
    // "novice", "average" or "expert".
    static std::optional<AutopilotLevel> ParseLevel(std::string_view name);
    static std::string_view NameOf(AutopilotLevel level);
};

}  // namespace gp
