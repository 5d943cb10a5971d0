#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// The HUD-marker system (the radar upgrade): while it is enabled, the renderer draws a marker
// over every live HudMarker in front of the main camera. One per scene, reached by Instance().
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

    static HudMarkers* Instance() { return instance_; }

  private:
    static inline HudMarkers* instance_ = nullptr;
};

}  // namespace gp
