#pragma once

#include <string>

#include "common/EnemyType.h"

namespace gp {

class Component;
class Problems;

// What the wave spawner knows of a unit template: where it enters, what kind it is, and a
// check of the unit against the battle that spawns it. Units implement it, so the battle
// needs nothing from the folder of the units.
class IWaveUnit {
  public:
    virtual ~IWaveUnit() = default;
    virtual int SpawnPoint() const = 0;
    virtual EnemyType Kind() const = 0;
    // `spawner` is the battle's spawner, whose path groups the unit reads; `unit` names the
    // template, `field` the place that uses it.
    virtual void CheckScriptAgainst(const Component& spawner, const std::string& unit,
                                    const std::string& field, Problems& problems) const = 0;
};

}  // namespace gp
