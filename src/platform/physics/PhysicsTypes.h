#pragma once

namespace gp {

// Registers the physics component types with the data loader.
void RegisterPhysicsTypes();

}  // namespace gp
