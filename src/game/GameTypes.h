#pragma once

namespace gp {

// Registers every component type of the engine layer and of the game with the data loader.
void RegisterGameTypes();

}  // namespace gp
