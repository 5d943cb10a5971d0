#pragma once

#include "progress/PlayerStats.h"

namespace gp {

// A player on the accelerometer aims less finely, so every enemy comes in a tenth weaker.
inline float EnemyHealthScale() {
    const PlayerStats* stats = PlayerStats::Instance();
    return stats && stats->OnAccelerometer() ? 0.9f : 1.0f;
}

}  // namespace gp
