#include "platform/render/HudMarkers.h"

namespace gp {

void HudMarkers::Validate(Problems& p) const {
    if (!(size > 0.0f)) p.Error("size", "must be above 0 pixels");
}

void HudMarkers::Awake() {
    instance_ = this;
}

void HudMarkers::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace gp
