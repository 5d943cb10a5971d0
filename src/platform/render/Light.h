#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// A point light (a muzzle flash, an explosion): lights lit surfaces within `range`, fading
// to nothing at its edge. Switched on and off by enabling it or its object.
class Light : public Component {
  public:
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;

    void describe(Fields& f) {
        f("color", color);
        f("intensity", intensity);
        f("range", range);
    }
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gp
