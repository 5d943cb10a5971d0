#pragma once

namespace gp {

class GameObject;
class Problems;
struct EnemyScript;

// Every message of a unit's path script must reach some component of the unit, or it is lost
// without a trace: one that reaches none fails the unit template's load.
struct ScriptReceivers {
    // `receiver` is the object the script broadcasts from: it and everything below it.
    static void Check(const EnemyScript& script, const GameObject& receiver, Problems& problems);
};

}  // namespace gp
