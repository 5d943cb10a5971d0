/*
 * Finds a name by a linear scan with an exact, case-sensitive comparison.
 */
#include "platform/services/Achievements.h"

namespace gp {

int AchievementIndex(std::string_view name) {
    for (std::size_t i = 0; i < kAchievementNames.size(); ++i)
        if (kAchievementNames[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace gp
