#include "autopilot/AutopilotSkill.h"

#include <algorithm>
#include <iterator>

namespace gp {

namespace {
struct Level {
    std::string_view name;
    AutopilotLevel level;
    AutopilotSkill skill;
};
// The shop's lines by the titles it shows.
constexpr std::string_view kShopLines[] = {
    "Fire rate", "Magazine",      "Bullet speed", "Bullet damage",
    "Scope",     "Rockets",       "Rocket speed", "Rocket blast radius",
    "Missiles",  "Missile speed", "Armour",       "Health regeneration",
    "Radar"};

// A newcomer buys what is easy to see the point of (rockets for the armour, a bigger magazine,
// bullets that hit harder once a soldier takes a whole burst) and less of what shows its worth
// only over a long battle (armour, regeneration); a casual player mostly the gun and armour; a
// practised one bullet damage and what keeps the post standing. Every player buys every line in
// the end, as the cash piles up.
constexpr ShopWish kNovicePlan[] = {{"Rockets", 4.0f},       {"Magazine", 3.0f},
                                    {"Armour", 2.0f},        {"Fire rate", 3.0f},
                                    {"Missiles", 2.0f},      {"Health regeneration", 1.0f},
                                    {"Bullet damage", 5.0f}, {"Rocket blast radius", 1.5f},
                                    {"Scope", 1.0f},         {"Radar", 1.0f},
                                    {"Rocket speed", 0.7f},  {"Bullet speed", 0.7f},
                                    {"Missile speed", 0.7f}};
constexpr ShopWish kAveragePlan[] = {{"Bullet damage", 8.0f},
                                     {"Fire rate", 4.0f},
                                     {"Armour", 4.0f},
                                     {"Health regeneration", 3.0f},
                                     {"Magazine", 2.5f},
                                     {"Rockets", 2.0f},
                                     {"Missiles", 2.0f},
                                     {"Scope", 2.0f},
                                     {"Rocket blast radius", 1.2f},
                                     {"Radar", 1.2f},
                                     {"Bullet speed", 1.0f},
                                     {"Rocket speed", 1.0f},
                                     {"Missile speed", 1.0f}};
constexpr ShopWish kExpertPlan[] = {{"Bullet damage", 10.0f}, {"Fire rate", 5.0f},
                                    {"Armour", 5.0f},         {"Health regeneration", 4.0f},
                                    {"Scope", 2.5f},          {"Missiles", 2.5f},
                                    {"Magazine", 2.0f},       {"Rockets", 2.0f},
                                    {"Bullet speed", 1.5f},   {"Rocket blast radius", 1.5f},
                                    {"Radar", 1.5f},          {"Rocket speed", 1.0f},
                                    {"Missile speed", 1.0f}};

// Reaction times from a casual player's 0.35 s; the swing rates are what a wrist turns a phone by.
constexpr Level kLevels[] = {
    {"novice", AutopilotLevel::Novice, {0.45f, 80.0f, 1.1f, 0.8f, 0.5f, 0.6f, 3.0f, true, 2.0f, kNovicePlan}},
    {"average",
     AutopilotLevel::Average,
     {0.35f, 110.0f, 0.8f, 0.6f, 0.35f, 0.85f, 1.0f, false, 0.0f, kAveragePlan}},
    {"expert",
     AutopilotLevel::Expert,
     {0.18f, 200.0f, 0.3f, 0.45f, 0.2f, 1.0f, 1.0f, false, 0.0f, kExpertPlan}},
};
}  // namespace

AutopilotSkill AutopilotSkill::For(AutopilotLevel level) {
    for (const Level& l : kLevels)
        if (l.level == level) return l.skill;
    return kLevels[1].skill;
}

std::span<const std::string_view> AutopilotSkill::ShopLines() {
    return kShopLines;
}

bool AutopilotSkill::IsShopLine(std::string_view title) {
    return std::find(std::begin(kShopLines), std::end(kShopLines), title) != std::end(kShopLines);
}

std::optional<AutopilotLevel> AutopilotSkill::ParseLevel(std::string_view name) {
    for (const Level& l : kLevels)
        if (l.name == name) return l.level;
    return std::nullopt;
}

std::string_view AutopilotSkill::NameOf(AutopilotLevel level) {
    for (const Level& l : kLevels)
        if (l.level == level) return l.name;
    return kLevels[1].name;
}

}  // namespace gp
