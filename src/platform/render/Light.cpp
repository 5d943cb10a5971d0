/*
 * Lists a light in its world's RenderScene while it is enabled, and checks its settings.
 */
#include "platform/render/Light.h"

#include <string>

#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace gp {

void Light::Validate(Problems& p) const {
    if (intensity < 0.0f) p.Error("intensity", "must not be negative, found " + std::to_string(intensity));
    // Negated so that a NaN range is reported as well as zero and below.
    if (!(range > 0.0f)) p.Error("range", "must be above 0, found " + std::to_string(range));
}

void Light::OnEnable() {
    world().GetOrAddSystem<RenderScene>().lights.Add(this);
}

void Light::OnDisable() {
    if (auto* scene = world().GetSystem<RenderScene>()) scene->lights.Remove(this);
}

}  // namespace gp
