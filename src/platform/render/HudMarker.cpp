/*
 * Keeps each enabled marker in its world's RenderScene list, from which HudMarkers::LayOut works
 * out the marks.
 */
#include "platform/render/HudMarker.h"

#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace gp {

void HudMarker::OnEnable() {
    world().GetOrAddSystem<RenderScene>().markers.Add(this);
}

void HudMarker::OnDisable() {
    if (auto* scene = world().GetSystem<RenderScene>()) scene->markers.Remove(this);
}

}  // namespace gp
