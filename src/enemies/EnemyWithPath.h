#pragma once

#include "platform/core/Component.h"

namespace gp {

class PatrolWayPoints;
class WaveSpawner;

// A ground unit that patrols one of the battle's APC paths: the path object is shown when
// the unit starts.
class EnemyWithPath : public Component {
  public:
    PatrolWayPoints* wayPoints = nullptr;
    WaveSpawner* spawnManager = nullptr;

    void describe(Fields& f) { f("wayPoints", wayPoints); }
    void Validate(Problems& problems) const override;
    void Awake() override;
    void Start() override;
};

}  // namespace gp
