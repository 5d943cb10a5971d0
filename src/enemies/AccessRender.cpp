/*
 * Turns off the first entry of the project's renderer feature list at scene start.
 */
#include "enemies/AccessRender.h"

#include "platform/core/World.h"

namespace gp {

void AccessRender::Validate(Problems& problems) const {
    if (World::Current().project().rendererFeatures.empty())
        problems.Error(
            "", "the project lists no optional renderer pass to switch off (project.json: rendererFeatures)");
}

void AccessRender::Start() {
    // Bound by reference, so the change reaches the project's own list rather than a copy.
    std::vector<RendererFeature>& features = world().project().rendererFeatures;
    if (!features.empty()) features.front().active = false;
}

}  // namespace gp
