#pragma once

namespace gp {

// Registers the services folder's component types with the data loader.
void RegisterServicesTypes();

}  // namespace gp
