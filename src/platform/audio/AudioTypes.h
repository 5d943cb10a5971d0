#pragma once

namespace gp {

// Registers AudioSource and AudioListener and the "clip" asset kind with the data loader.
void RegisterAudioTypes();

}  // namespace gp
