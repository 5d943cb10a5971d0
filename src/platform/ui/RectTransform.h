#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/UiRect.h"

namespace gp {

// Where a UI element sits in its parent's rectangle, in canvas units (y up): its anchors
// (0 to 1 of the parent), its pivot (0 to 1 of itself), the pivot's offset from the
// anchors, and how much bigger than the anchors' span it is.
class RectTransform final : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    void describe(Fields& f);

    // This element's rectangle on its canvas, through its parents.
    UiRect rect() const;
    // Its rectangle inside a parent rectangle.
    UiRect PlaceIn(const UiRect& parent) const;
    // The rectangle that this element's anchors refer to.
    UiRect parentRect() const;
};

}  // namespace gp
