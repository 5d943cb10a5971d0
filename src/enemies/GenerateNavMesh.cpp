/*
 * Starts the navigation mesh build from Start; Validate reports an unset surface, and Start then
 * builds nothing.
 */
#include "enemies/GenerateNavMesh.h"

#include "platform/nav/NavMeshSurface.h"

namespace gp {

void GenerateNavMesh::Validate(Problems& problems) const {
    if (!surface) problems.Error("surface", "expected the NavMeshSurface to build (\"@/...\")");
}

void GenerateNavMesh::Start() {
    if (surface) surface->BuildNavMesh();
}

}  // namespace gp
