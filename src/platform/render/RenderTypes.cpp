/*
 * Pairs the drawing component classes with the string names they are registered under, in one
 * call.
 */
#include "platform/render/RenderTypes.h"

#include "platform/data/Types.h"
#include "platform/render/Camera.h"
#include "platform/render/HudMarker.h"
#include "platform/render/HudMarkers.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Spin.h"
#include "platform/render/TerrainMesh.h"

namespace gp {

// The names are literals, so renaming a class leaves its registered name as it was; change the two
// separately.
void RegisterRenderTypes() {
    Types::Register<MeshRenderer>("MeshRenderer");
    Types::Register<TerrainMesh>("TerrainMesh");
    Types::Register<Camera>("Camera");
    Types::Register<Light>("Light");
    Types::Register<RenderSettings>("RenderSettings");
    Types::Register<PostProcessVolume>("PostProcessVolume");
    // HudMarkers and HudMarker are separate types, one letter apart.
    Types::Register<HudMarkers>("HudMarkers");
    Types::Register<HudMarker>("HudMarker");
    Types::Register<Spin>("Spin");
}

}  // namespace gp
