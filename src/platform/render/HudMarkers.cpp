/*
 * Turns the scene's markers into window positions: LayOut projects each one, keeps those that land
 * on the screen and moves the rest to its edge. Awake and OnDestroy maintain the shared instance
 * pointer.
 */
#include "platform/render/HudMarkers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/HudMarker.h"
#include "platform/render/RenderScene.h"

namespace gp {

void HudMarkers::Validate(Problems& p) const {
    if (!(size > 0.0f)) p.Error("size", "must be above 0 pixels");
}

void HudMarkers::Awake() {
    instance_ = this;
}

void HudMarkers::OnDestroy() {
    // A later Awake may have taken the pointer over, so only its current holder clears it.
    if (instance_ == this) instance_ = nullptr;
}

void HudMarkers::LayOut(const RenderScene& scene, const Camera& camera, glm::ivec2 screen,
                        std::vector<HudMark>& marks) const {
    marks.clear();
    if (!isActiveAndEnabled()) return;
    const Camera::ScreenProjection project = camera.ProjectionOnto(screen);
    const glm::vec2 pixels(screen);
    const glm::vec2 middle = pixels * 0.5f;
    // Half the screen less half a mark, so that edge marks show whole.
    const glm::vec2 reach = glm::max(middle - glm::vec2(size * 0.5f), glm::vec2(1.0f));
    for (const HudMarker* m : scene.markers.items()) {
        const glm::vec3 s = project(m->transform()->position() + m->offset);
        const bool inFront = s.z > camera.nearClipPlane;
        if (inFront && s.x >= 0.0f && s.y >= 0.0f && s.x <= pixels.x && s.y <= pixels.y) {
            marks.push_back({glm::vec2(s), false});
            continue;
        }
        // Behind the camera the projection comes out mirrored through the middle.
        glm::vec2 way = (glm::vec2(s) - middle) * (inFront ? 1.0f : -1.0f);
        // With no direction to follow, the mark goes to the bottom edge.
        if (glm::length(way) < 1e-3f) way = glm::vec2(0.0f, -1.0f);
        // The edge met first wins: at 800 x 600 and size 14, reach is (393, 293), so way (786,
        // 100) scales by 0.5 and lands at (793, 350).
        const float scale = std::min(way.x != 0.0f ? reach.x / std::abs(way.x) : 1e9f,
                                     way.y != 0.0f ? reach.y / std::abs(way.y) : 1e9f);
        marks.push_back({middle + way * scale, true});
    }
}

}  // namespace gp
