#pragma once

#include <span>

namespace gp {

// A mark on one of the player's career counters: reaching it exactly pays the cash and
// reveals the achievement, so each is earned once however far the counter goes on.
struct CareerMilestone {
    int count;
    int cash;
    const char* achievement;
};

inline constexpr CareerMilestone kSoldierKillMilestones[] = {
    {100, 500, "body count rookie"},
    {200, 750, "body count amateur"},
    {350, 1000, "body count pro"},
};
inline constexpr CareerMilestone kHeadShotMilestones[] = {
    {25, 500, "head hunter rookie"},
    {50, 750, "head hunter amateur"},
    {100, 1000, "head hunter pro"},
};

// Pays and reveals the milestone that `newCount` has just reached, if any.
void RewardMilestone(std::span<const CareerMilestone> milestones, int newCount);

// Adds cash to the record and reveals an achievement: how every achievement is paid. Needs
// the live record.
void PayAchievement(const char* achievement, int cash);

}  // namespace gp
