/*
 * Hands the three navigation component types to the Types registry, each under the name its class
 * has in code.
 */
#include "platform/nav/NavTypes.h"

#include "platform/data/Types.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"

namespace gp {

void RegisterNavTypes() {
    Types::Register<NavMeshSurface>("NavMeshSurface");
    Types::Register<NavMeshAgent>("NavMeshAgent");
    Types::Register<NavMeshObstacle>("NavMeshObstacle");
}

}  // namespace gp
