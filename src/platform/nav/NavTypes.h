#pragma once

namespace gp {

// Registers the navigation component types with the data loader.
void RegisterNavTypes();

}  // namespace gp
