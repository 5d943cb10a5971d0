/*
 * Holds the two tables that define the shop's lines, and answers questions about a line by its
 * name. A step line is plain data: a value, a fixed step, a count and a maximum, reached through
 * member pointers into PlayerStats. A button line carries its own functions for the effect and the
 * description. Lookups search the step table first and then the button table, while the shop
 * screen addresses rows by position, so the order of rows matters as much as their names. All
 * state stays in the PlayerStats passed in.
 */
#include "menus/UpgradeCatalogue.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "progress/PlayerStats.h"

namespace gp {

namespace {
// The regeneration a step sets (not adds), health points a regeneration step.
constexpr std::array<float, 3> kHealthRegen = {0.04f, 0.07f, 0.1f};
// Taken off the armor level, a fraction of damage taken, at each step: from 1.0, three steps lead
// to 0.8, 0.6 and 0.4.
constexpr float kArmorStep = 0.2f;

// At most two decimals, with trailing zeros dropped by %g: 0.07 stays "0.07" and 0.10 becomes
// "0.1".
std::string Number(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", std::round(v * 100.0f) / 100.0f);
    return text;
}

// Rounds to the nearest whole percent, so that small float errors left by repeated subtraction do
// not show as one percent less.
std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%";
}

std::string ScopeName(int scope) {
    return scope <= 0 ? "iron sight" : "scope " + std::to_string(scope);
}

// "Name now → next unit", or "Name now unit (full)" once the last step is bought.
std::string Change(std::string_view name, const std::string& now, const std::string& next, bool full,
                   std::string_view unit = {}) {
    // The space belongs to the unit, so a line without one, such as Rocket speed, ends right after
    // its number.
    const std::string u = unit.empty() ? "" : " " + std::string(unit);
    return std::string(name) + " " + now + (full ? u + " (full)" : " \u2192 " + next + u);
}

// UpgradesManager pairs these rows by index with its own table and with the numbers in its buy
// actions, so a row added, removed or moved here must be matched there. The mirror key cannot be
// derived from the line's name: FireRate uses EngineUpgradeCount and MissileSpeed uses
// TurretUpgradeCount.
const std::array<StepUpgrade, 8> kStepUpgrades = {{
    {"FireRate", "Fire rate", "rounds a second", &PlayerStats::FireRate, &PlayerStats::SetFireRate, 1,
     &PlayerStats::FireRateUpgradeCount, &PlayerStats::SetFireRateUpgradeCount, 6, "EngineUpgradeCount",
     "FireRate"},
    {"AmmoCapacity", "Magazine", "rounds", &PlayerStats::AmmoCapacity, &PlayerStats::SetAmmoCapacity, 30,
     &PlayerStats::AmmoCapacityUpgradeCount, &PlayerStats::SetAmmoCapacityUpgradeCount, 6,
     "AmmoCapacityUpgradeCount", "AmmoCapacity"},
    {"RocketSpeed", "Rocket speed", "", &PlayerStats::RocketSpeed, &PlayerStats::SetRocketSpeed, 3,
     &PlayerStats::RocketSpeedUpgradeCount, &PlayerStats::SetRocketSpeedUpgradeCount, 6,
     "RocketSpeedUpgradeCount", "RocketSpeed"},
    {"RocketRadius", "Rocket blast radius", "m", &PlayerStats::RocketRadius, &PlayerStats::SetRocketRadius, 1,
     &PlayerStats::RocketRadiusUpgradeCount, &PlayerStats::SetRocketRadiusUpgradeCount, 6,
     "RocketRadiusUpgradeCount", "RocketRadius"},
    {"MissileSpeed", "Missile speed", "", &PlayerStats::MissileSpeed, &PlayerStats::SetMissileSpeed, 5,
     &PlayerStats::MissileSpeedUpgradeCount, &PlayerStats::SetMissileSpeedUpgradeCount, 6,
     "TurretUpgradeCount", "MissileSpeed"},
    {"RocketsCapacity", "Rockets", "a battle", &PlayerStats::RocketsCapacity,
     &PlayerStats::SetRocketsCapacity, 1, &PlayerStats::RocketsUpgradeCount,
     &PlayerStats::SetRocketsUpgradeCount, 5, "RocketsUpgradeCount", "RocketsCapacity"},
    {"MissilesCapacity", "Missiles", "a battle", &PlayerStats::MissilesCapacity,
     &PlayerStats::SetMissilesCapacity, 1, &PlayerStats::MissileUpgradeCount,
     &PlayerStats::SetMissileUpgradeCount, 5, "MissileUpgradeCount", "MissilesCapacity"},
    // Its own keys: the bullet speed that the automatic gun fires with.
    {"BulletSpeed", "Bullet speed", "m/s", &PlayerStats::BulletSpeed, &PlayerStats::SetBulletSpeed, 50,
     &PlayerStats::BulletSpeedUpgradeCount, &PlayerStats::SetBulletSpeedUpgradeCount, 6,
     "BulletSpeedUpgradeCount", "BulletSpeed"},
}};

// Paired by index with UpgradesManager in the same way. The number of steps appears again in the
// description functions as the test for a full line, so both must change together.
const std::array<ButtonUpgrade, 5> kButtonUpgrades = {{
    {"Armor", &PlayerStats::ArmorUpgradeCount, &PlayerStats::SetArmorUpgradeCount, 3,
     [](PlayerStats& s, int) { s.SetArmorLevel(s.ArmorLevel() - kArmorStep); },
     [](const PlayerStats& s) {
         return Change("Damage taken", Percent(s.ArmorLevel()), Percent(s.ArmorLevel() - kArmorStep),
                       s.ArmorUpgradeCount() >= 3);
     }},
    {"Scope", &PlayerStats::ScopeUpgradeCount, &PlayerStats::SetScopeUpgradeCount, 2,
     [](PlayerStats& s, int) { s.SetScope(s.Scope() + 1); },
     [](const PlayerStats& s) {
         return Change("Scope:", ScopeName(s.Scope()), ScopeName(s.Scope() + 1), s.ScopeUpgradeCount() >= 2);
     }},
    {"BulletDamage", &PlayerStats::BulletDamageUpgradeCount, &PlayerStats::SetBulletDamageUpgradeCount, 2,
     [](PlayerStats& s, int) { s.SetBulletDamage(s.BulletDamage() + 1); },
     [](const PlayerStats& s) {
         return Change("Bullet damage", std::to_string(s.BulletDamage()),
                       std::to_string(s.BulletDamage() + 1), s.BulletDamageUpgradeCount() >= 2);
     }},
    {"HealthRegen", &PlayerStats::HealthRegenUpgradeCount, &PlayerStats::SetHealthRegenUpgradeCount, 3,
     [](PlayerStats& s, int k) { s.SetHealthRegenLevel(kHealthRegen[static_cast<std::size_t>(k)]); },
     [](const PlayerStats& s) {
         // The count is also the index of the next entry: after one step it is 1, and the line
         // offers kHealthRegen[1], 0.07. Counts outside 0 to 2 are treated as full, which keeps
         // the index inside the array.
         const int c = s.HealthRegenUpgradeCount();
         const bool full = c < 0 || c >= 3;
         return Change("Regeneration", Number(s.HealthRegenLevel()),
                       full ? "" : Number(kHealthRegen[static_cast<std::size_t>(c)]), full, "health a step");
     }},
    {"Radar", &PlayerStats::Radar, &PlayerStats::SetRadar, 1, [](PlayerStats&, int) {},
     [](const PlayerStats& s) {
         // Radar's count is itself the on/off value. Buying sets it to 1 through SetRadar, which
         // is why the line's apply function is empty.
         return std::string(s.Radar() ? "Radar: enemies marked on screen" : "Radar: marks enemies on screen");
     }},
}};
}  // namespace

std::span<const StepUpgrade> StepUpgrades() {
    return kStepUpgrades;
}

std::span<const ButtonUpgrade> ButtonUpgrades() {
    return kButtonUpgrades;
}

std::string DescribeUpgrade(std::string_view line, const PlayerStats& stats) {
    for (const StepUpgrade& u : kStepUpgrades)
        if (u.line == line) {
            // For a magazine of 30 with no steps bought this gives "Magazine 30 → 60 rounds". Once
            // the count reaches 6, only the present value is shown, followed by "(full)".
            const int value = (stats.*u.value)();
            return Change(u.label, std::to_string(value), std::to_string(value + u.step),
                          (stats.*u.count)() >= u.max, u.unit);
        }
    for (const ButtonUpgrade& u : kButtonUpgrades)
        if (u.line == line) return u.describe(stats);
    return {};
}

int UpgradeCount(std::string_view line, const PlayerStats& stats) {
    for (const StepUpgrade& u : kStepUpgrades)
        if (u.line == line) return (stats.*u.count)();
    for (const ButtonUpgrade& u : kButtonUpgrades)
        if (u.line == line) return (stats.*u.count)();
    // UpgradeInfo starts from the same -1, so with an unknown name it sees no change and leaves
    // its text alone.
    return -1;
}

}  // namespace gp
