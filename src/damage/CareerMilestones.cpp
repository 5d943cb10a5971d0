/*
 * Pays cash into the player's record and reveals achievements when a counter lands on a mark.
 */
#include "damage/CareerMilestones.h"

#include "platform/services/GameServices.h"
#include "progress/PlayerStats.h"

namespace gp {

void RewardMilestone(std::span<const CareerMilestone> milestones, int newCount) {
    // Only equality pays: a counter jumping from 99 to 101 misses the mark at 100.
    for (const CareerMilestone& m : milestones)
        if (newCount == m.count) PayAchievement(m.achievement, m.cash);
}

void PayAchievement(const char* achievement, int cash) {
    PlayerStats* stats = PlayerStats::Instance();
    stats->SetCash(stats->Cash() + cash);
    GameServices::Get().RevealAchievement(achievement);
}

}  // namespace gp
