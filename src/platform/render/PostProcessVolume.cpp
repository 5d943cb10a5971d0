/*
 * Checks a volume's ranges and keeps it in the scene's list while it is enabled.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace gp {

void PostProcessVolume::Validate(Problems& p) const {
    if (vignette < 0.0f || vignette > 1.0f) p.Error("vignette", "must be 0 to 1");
    if (grain < 0.0f || grain > 1.0f) p.Error("grain", "must be 0 to 1");
}

void PostProcessVolume::OnEnable() {
    world().GetOrAddSystem<RenderScene>().volumes.Add(this);
}

void PostProcessVolume::OnDisable() {
    // GetSystem may give null, unlike GetOrAddSystem above; with no scene there is no list to
    // leave.
    if (auto* scene = world().GetSystem<RenderScene>()) scene->volumes.Remove(this);
}

}  // namespace gp
