#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// The scene's sun, ambient light and distance fog. The sun shines along this object's forward
// axis. When several are live, the one enabled last applies.
class RenderSettings : public Component {
  public:
    Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
    float sunIntensity = 1.0f;
    Color ambientColor{0.35f, 0.35f, 0.4f, 1.0f};
    bool fog = true;
    Color fogColor{0.75f, 0.72f, 0.65f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 400.0f;

    void describe(Fields& f) {
        f("sunColor", sunColor);
        f("sunIntensity", sunIntensity);
        f("ambientColor", ambientColor);
        f("fog", fog);
        f("fogColor", fogColor);
        f("fogStart", fogStart);
        f("fogEnd", fogEnd);
    }
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gp
