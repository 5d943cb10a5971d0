#pragma once

#include "platform/core/Object.h"
#include "platform/paths/PathMover.h"

namespace gp {

class NavMeshAgent;

// Drives the unit's NavMeshAgent (on its object or the nearest ancestor with one) from
// waypoint to waypoint at the mover's speed. A waypoint counts as reached when the agent is
// within `reachDistance` of it along its path, or has arrived.
class NavPathMover : public PathMover {
  public:
    float reachDistance = 1.0f;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;

    NavMeshAgent* agent() const;

  protected:
    void Begin() override;
    void Advance(float dt) override;
    void Paused(bool paused) override;

  private:
    void Head(int index);
};

}  // namespace gp
