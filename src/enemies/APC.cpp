/*
 * Looks up the unit's navigation agent and obstacle on waking and, when told to park, swaps the
 * first for the second.
 */
#include "enemies/APC.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

namespace gp {

void APC::Awake() {
    navObstacle = GetComponent<NavMeshObstacle>();
    navAgent = GetComponent<NavMeshAgent>();
}

void APC::ActivateCarve() {
    Park(navAgent, navObstacle);
}

// Either pointer may be null; the other component is still switched.
void APC::Park(NavMeshAgent* agent, NavMeshObstacle* obstacle) {
    if (agent) agent->SetEnabled(false);
    if (obstacle) obstacle->SetEnabled(true);
}

}  // namespace gp
