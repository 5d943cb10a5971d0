#pragma once

namespace gp {

// Registers the UI component types and the sprite asset kind with the data loader.
void RegisterUiTypes();

}  // namespace gp
