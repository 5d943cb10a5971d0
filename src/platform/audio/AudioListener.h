#pragma once

#include "platform/core/Event.h"

namespace gp {

// The ears of the game. `pause` is the global pause: while it is set no source advances or
// sounds, and sources started meanwhile wait for it to clear.
struct AudioListener {
    static inline ClassWide<bool> pause{false};
};

}  // namespace gp
