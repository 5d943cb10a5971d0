#pragma once

namespace gp {

// Registers the damage folder's component types with the data loader.
void RegisterDamageTypes();

}  // namespace gp
