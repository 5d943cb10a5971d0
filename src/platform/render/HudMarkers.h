#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Camera;
class RenderScene;

// One mark on the HUD, in window pixels (y up).
struct HudMark {
    glm::vec2 at;
    bool edge;  // its unit is outside the view: the mark waits on the screen's edge in its direction
};

// The HUD-marker system (the radar upgrade): while it is enabled, the renderer draws a marker
// over every live HudMarker in front of the main camera, and one on the screen's edge for each
// outside the view, so that a turn towards it brings the unit in. One per scene, reached by Instance().
class HudMarkers : public Component {
  public:
    Color color{1.0f, 0.25f, 0.2f, 0.9f};
    float size = 14.0f;  // pixels

    void describe(Fields& f) {
        f("color", color);
        f("size", size);
    }
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnDestroy() override;

    // Where the marks lie on a screen of `screen` pixels seen through `camera`; none while
    // the system is off.
    void LayOut(const RenderScene& scene, const Camera& camera, glm::ivec2 screen,
                std::vector<HudMark>& marks) const;

    static HudMarkers* Instance() { return instance_; }

  private:
    static inline HudMarkers* instance_ = nullptr;
};

}  // namespace gp
