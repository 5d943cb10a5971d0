/*
 * Defines the phases a wave spawner moves through and the text that stands for each of them.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "platform/data/Fields.h"

namespace gp {

enum class SpawnState : std::int32_t { SPAWNING = 0, WAITING = 1, COUNTING = 2, STOPED = 3 };

// Nothing ties this list to the enum, so a value added there needs its own row here.
template <>
struct EnumNames<SpawnState> {
    static constexpr std::pair<SpawnState, const char*> values[] = {{SpawnState::SPAWNING, "SPAWNING"},
                                                                    {SpawnState::WAITING, "WAITING"},
                                                                    {SpawnState::COUNTING, "COUNTING"},
                                                                    {SpawnState::STOPED, "STOPED"}};
};

}  // namespace gp
