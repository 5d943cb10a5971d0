#pragma once

#include <string>
#include <vector>

#include "platform/data/Fields.h"

namespace gp {

class Prefab;

// One wave of the campaign: its units in spawn order, and the pause after each.
struct Wave {
    std::string waveNumber;  // a label for people editing the table
    std::vector<Prefab*> enemy;
    std::vector<int> timeBetweenSpawn;  // seconds after spawning the unit of the same index

    void describe(Fields& f) {
        f("waveNumber", waveNumber);
        f("enemy", enemy);
        f("timeBetweenSpawn", timeBetweenSpawn);
    }
};

}  // namespace gp
