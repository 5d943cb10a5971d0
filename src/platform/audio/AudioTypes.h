#pragma once

namespace gp {

// Registers the sound component and the "clip" asset kind with the data loader.
void RegisterAudioTypes();

}  // namespace gp
