/*
 * Works out an element's rectangle from its parent's, using anchors, pivot, offset and size; a
 * root canvas supplies its own rectangle instead.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace gp {

void RectTransform::describe(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
}

UiRect RectTransform::PlaceIn(const UiRect& parent) const {
    const glm::vec2 lo = parent.min + anchorMin * parent.size();
    const glm::vec2 hi = parent.min + anchorMax * parent.size();
    // Anchors 0 and 1 across a parent 200 wide with sizeDelta -20 give a width of 180; pivot 0.5
    // and no offset then place it from 10 to 190.
    const glm::vec2 size = (hi - lo) + sizeDelta;
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

UiRect RectTransform::parentRect() const {
    return Canvas::RectOf(transform()->parent() ? transform()->parent()->gameObject() : nullptr);
}

UiRect RectTransform::rect() const {
    if (const Canvas* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    return PlaceIn(parentRect());
}

}  // namespace gp
