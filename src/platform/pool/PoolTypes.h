#pragma once

namespace gp {

// Registers the pool's component types with the data loader.
void RegisterPoolTypes();

}  // namespace gp
