#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/UiDrawList.h"

namespace gp {

// Base of the UI elements that draw (Image, Text): a colour, and whether it catches
// touches (a graphic that does hides what lies under it from the pointer).
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Adds this element's drawing for `rect` (window pixels) in `tint` (colour and final alpha).
    virtual void Emit(UiDrawList& out, const UiRect& rect, const Color& tint, float scale) const = 0;

  protected:
    void DescribeGraphic(Fields& f) {
        f("color", color);
        f("raycastTarget", raycastTarget);
    }
};

}  // namespace gp
