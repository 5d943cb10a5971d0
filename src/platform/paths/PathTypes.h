#pragma once

namespace gp {

// Registers the waypoint path component types with the data loader.
void RegisterPathTypes();

}  // namespace gp
