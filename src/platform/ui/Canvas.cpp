/*
 * Fits a UI tree to the window: the scale comes from the UiSystem's screen size and the reference
 * resolution, and the root's rectangle is the window divided by that scale. Elements below find
 * the area they sit in through RectOf, which climbs the parents until something has a rectangle.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace gp {

void Canvas::describe(Fields& f) {
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortingOrder", sortingOrder);
}

void Canvas::Validate(Problems& problems) const {
    // Keeps the divisions in scaleFactor away from zero.
    if (referenceResolution.x < 1.0f || referenceResolution.y < 1.0f)
        problems.Error("referenceResolution", "expected a width and a height of at least 1");
    if (matchWidthOrHeight < 0.0f || matchWidthOrHeight > 1.0f)
        problems.Error("matchWidthOrHeight", "expected a number from 0 (width) to 1 (height)");
}

void Canvas::OnEnable() {
    world().GetOrAddSystem<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

float Canvas::scaleFactor() const {
    // A minimised window may report no size at all.
    const glm::vec2 screen =
        glm::max(glm::vec2(world().GetOrAddSystem<UiSystem>().screenSize()), glm::vec2(1.0f));
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    // With a 5120x720 window, a 1280x720 reference and a match of 0.5, w is 2 and h is 0, so the
    // scale is 2; averaging the plain ratios 4 and 1 would give 2.5.
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

UiRect Canvas::rect() const {
    const glm::vec2 screen =
        glm::max(glm::vec2(world().GetOrAddSystem<UiSystem>().screenSize()), glm::vec2(1.0f));
    // In that example the canvas measures 2560x360 units.
    return {glm::vec2(0.0f), screen / scaleFactor()};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

UiRect Canvas::RectOf(const GameObject* object) {
    if (!object) return {glm::vec2(0.0f), glm::vec2(1280.0f, 720.0f)};
    // A nested canvas fails this test and is measured by its RectTransform, or by its parent if it
    // has none.
    if (const Canvas* c = object->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    if (const RectTransform* r = object->GetComponent<RectTransform>()) return r->rect();
    const Transform* parent = object->transform()->parent();
    return RectOf(parent ? parent->gameObject() : nullptr);
}

}  // namespace gp
