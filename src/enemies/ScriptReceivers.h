#pragma once

#include "platform/core/Event.h"

namespace gp {

class GameObject;
class Problems;
struct EnemyScript;

// Every message of a unit's path script must reach some component of the unit, or it is lost
// without a trace. Checked when a unit template loads.
struct ScriptReceivers {
    // Whether a message that reaches no component fails the load. While the components that
    // carry the messages out are still being written it is off, and a verbose run lists what
    // is missing instead.
    static inline ClassWide<bool> required{false};

    // `receiver` is the object the script broadcasts from: it and everything below it.
    static void Check(const EnemyScript& script, const GameObject& receiver, Problems& problems);
};

}  // namespace gp
