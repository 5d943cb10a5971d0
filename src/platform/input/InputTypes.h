#pragma once

namespace gp {

// Registers the input folder's component types with the data loader.
void RegisterInputTypes();

}  // namespace gp
