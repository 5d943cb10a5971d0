#pragma once

namespace gp {

// Registers the drawing components (renderers, cameras, lights, scene settings,
// post-processing, HUD markers, spinning parts) with the data loader.
void RegisterRenderTypes();

}  // namespace gp
