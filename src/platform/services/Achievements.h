#pragma once

#include <array>
#include <string_view>

namespace gp {

// The twelve achievements, in the order of the menu's achievement marks.
inline constexpr std::array<std::string_view, 12> kAchievementNames = {
    "body count rookie",  "body count amateur",          "body count pro",
    "bird shooter",       "carnage armor units amateur", "carnage armor units pro",
    "carnage soldiers",   "sharpshooter heli",           "sharpshooter jet",
    "head hunter rookie", "head hunter amateur",         "head hunter pro",
};

// The index of a name in kAchievementNames, -1 when it is none of them.
int AchievementIndex(std::string_view name);

}  // namespace gp
