#pragma once

namespace gp {

// Registers the weapons folder's component types with the data loader.
void RegisterWeaponsTypes();

}  // namespace gp
