/*
 * Checks the sun and fog values and keeps the settings in the scene's list while enabled.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace gp {

void RenderSettings::Validate(Problems& p) const {
    if (sunIntensity < 0.0f) p.Error("sunIntensity", "must not be negative");
    if (fogStart < 0.0f) p.Error("fogStart", "must not be negative");
    // Written as a negation so that a NaN distance is refused too, as are equal ones.
    if (!(fogEnd > fogStart)) p.Error("fogEnd", "must be beyond fogStart");
}

void RenderSettings::OnEnable() {
    world().GetOrAddSystem<RenderScene>().settings.Add(this);
}

void RenderSettings::OnDisable() {
    if (auto* scene = world().GetSystem<RenderScene>()) scene->settings.Remove(this);
}

}  // namespace gp
