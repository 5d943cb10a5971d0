#pragma once

namespace gp {

// Registers the particle components with the data loader.
void RegisterFxTypes();

}  // namespace gp
