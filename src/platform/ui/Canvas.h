#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/UiRect.h"

namespace gp {

// The root of a UI tree, laid out at a reference resolution and scaled to the window:
// the scale blends (in log space) between matching the width (0) and the height (1).
// Headless runs have a window of the reference size. Canvases draw by sortingOrder, the
// higher over the lower, and later ones over earlier ones of the same order.
class Canvas final : public Component {
  public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;

    // Window pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in its own units: from (0, 0) to the window's size over the scale.
    UiRect rect() const;
    // A canvas with no canvas above it (a nested one lays out like any element).
    bool isRootCanvas() const;

    // The rectangle of an object of a UI tree (a canvas, an element or neither), for
    // whatever sits under it; a missing object gives the reference screen.
    static UiRect RectOf(const GameObject* object);
};

}  // namespace gp
