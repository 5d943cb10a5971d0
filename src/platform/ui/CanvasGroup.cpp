/*
 * Folds the enabled groups on an object and its ancestors into one State, nearest object first.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace gp {

void CanvasGroup::describe(Fields& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
}

CanvasGroup::State CanvasGroup::Inherited(const GameObject* object) {
    State s;
    // A null object skips the loop and gets the default State, as does one with no enabled group.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (const CanvasGroup* g = ComponentAs<CanvasGroup>(c.get()); g && g->enabled()) s = s.Under(*g);
    return s;
}

}  // namespace gp
