#pragma once

#include <string>
#include <vector>

#include "common/EnemyType.h"
#include "platform/core/Message.h"

namespace gp {

class GameObject;
class WaveSpawner;

// The fixed waypoint script of each kind of unit: which mover drives it, which of the
// spawner's path groups it takes its path from, and the messages it sends on the way.
struct EnemyScript {
    enum class Mover { None, Navigation, Spline };
    static constexpr int kFinal = -1;  // the listener sits on the final waypoint

    struct Listener {
        int entry;  // index into waypointNumberAttack, or kFinal
        const char* message;
        MessageArg arg;
    };

    Mover mover = Mover::None;
    bool moverOnOwnObject = true;  // false: the unit's own object or its nearest ancestor with one
    int entries = 0;               // waypointNumberAttack entries the script reads
    std::vector<Listener> listeners;

    // The script for a kind; jets change script with the number of attack waypoints.
    static const EnemyScript& For(EnemyType type, std::size_t attackEntries);
    // The path object a unit of this kind takes (null when out of range or pathless).
    static GameObject* PathObject(const WaveSpawner& spawner, EnemyType type, int pathArrayIndex);
    // The spawner's group a kind reads, for messages ("pickupPaths"); empty when it has none.
    static std::string GroupName(EnemyType type);
    static std::size_t GroupSize(const WaveSpawner& spawner, EnemyType type);
};

}  // namespace gp
