#pragma once

#include <span>
#include <string>
#include <string_view>

namespace gp {

class PlayerStats;

// A shop line with a row of steps, each raising one value of the progress record by a fixed
// step. The mirror key gets the count as it was before each purchase.
struct StepUpgrade {
    std::string_view line;  // the name UpgradeInfo texts use ("FireRate")
    std::string_view label;
    std::string_view unit;  // after the value in the line's description ("rounds a second")
    int (PlayerStats::*value)() const;
    void (PlayerStats::*setValue)(int);
    int step;
    int (PlayerStats::*count)() const;
    void (PlayerStats::*setCount)(int);
    int max;
    std::string_view mirrorKey;
    std::string_view valueKey;  // its step images are marked only once the record wrote it
};

// A shop line of a few buttons, one per step, each with its own effect; its buy button goes
// once every step is bought.
struct ButtonUpgrade {
    std::string_view line;
    int (PlayerStats::*count)() const;
    void (PlayerStats::*setCount)(int);
    int steps;
    void (*apply)(PlayerStats& stats, int step);  // step k: the count before the purchase
    std::string (*describe)(const PlayerStats& stats);
};

std::span<const StepUpgrade> StepUpgrades();
std::span<const ButtonUpgrade> ButtonUpgrades();

// What a line does now and what its next step makes of it ("Fire rate 8 → 9 rounds a second");
// empty for a name that is no line.
std::string DescribeUpgrade(std::string_view line, const PlayerStats& stats);
// The line's count of bought steps; -1 for a name that is no line.
int UpgradeCount(std::string_view line, const PlayerStats& stats);

}  // namespace gp
