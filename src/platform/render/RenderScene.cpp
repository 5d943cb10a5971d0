/*
 * Orders the live cameras for drawing.
 */
#include "platform/render/RenderScene.h"

#include "platform/render/Camera.h"

namespace gp {

std::vector<Camera*> RenderScene::CamerasByDepth() const {
    // Sorts a copy, because latest() needs the list itself in enabling order.
    std::vector<Camera*> out = cameras.items();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace gp
