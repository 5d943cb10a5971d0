#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/UiDrawList.h"

namespace gp {

class Graphic;

// Draws its object's image or text again, behind it, in the effect colour and shifted by
// the effect distance each way: an outline (a highlight when it blinks).
class Outline : public Component {
  public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};  // canvas units

    void describe(Fields& f);
    // The four shifted copies of `graphic` at `rect` (window pixels); `alpha` is the groups'.
    void Emit(UiDrawList& out, const Graphic& graphic, const UiRect& rect, float alpha, float scale) const;
};

}  // namespace gp
