#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

namespace gp {

// The APC's parking: on "ActivateCarve" it stops driving and becomes a carving navigation
// obstacle, so that other units path around it.
class APC : public Component {
  public:
    NavMeshObstacle* navObstacle = nullptr;
    NavMeshAgent* navAgent = nullptr;

    void describe(Fields& f) { f.action("ActivateCarve", &APC::ActivateCarve); }
    void Awake() override;
    void ActivateCarve();

    // Parking as every ground unit does it: the agent off first, so that the obstacle does
    // not carve the mesh under an agent still on it.
    static void Park(NavMeshAgent* agent, NavMeshObstacle* obstacle);
};

}  // namespace gp
