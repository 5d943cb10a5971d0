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

// A newcomer buys what is easy to see the point of; a practised player what wins battles.
constexpr std::string_view kNovicePlan[] = {"Magazine", "Armour", "Rockets", "Fire rate", "Scope"};
constexpr std::string_view kAveragePlan[] = {"Fire rate", "Bullet damage", "Armour", "Magazine",
                                             "Rockets",   "Missiles",      "Scope",  "Health regeneration"};
constexpr std::string_view kExpertPlan[] = {
    "Bullet damage", "Fire rate", "Armour", "Health regeneration", "Missiles", "Rocket blast radius", "Scope",
    "Bullet speed",  "Magazine",  "Radar"};

// Reaction times from a casual player's 0.35 s; the swing rates are what a wrist turns a phone by.
constexpr Level kLevels[] = {
    {"novice", AutopilotLevel::Novice, {0.6f, 60.0f, 1.6f, 0.8f, 0.6f, 0.5f, kNovicePlan}},
    {"average", AutopilotLevel::Average, {0.35f, 110.0f, 0.8f, 0.6f, 0.35f, 0.85f, kAveragePlan}},
    {"expert", AutopilotLevel::Expert, {0.18f, 200.0f, 0.3f, 0.45f, 0.2f, 1.0f, kExpertPlan}},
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
