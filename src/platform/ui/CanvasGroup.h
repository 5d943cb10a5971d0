#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class GameObject;

// A group of UI elements (this object and everything under it) with an opacity, whether
// its buttons take input, and whether it catches touches at all. Groups nest: alphas
// multiply, and a group that is not interactable (or does not block) makes everything
// under it so too.
class CanvasGroup final : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void describe(Fields& f);

    // What every enabled group from `object` up to its root makes of it.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        State Under(const CanvasGroup& g) const {
            return {alpha * g.alpha, interactable && g.interactable, blocksRaycasts && g.blocksRaycasts};
        }
    };
    static State Inherited(const GameObject* object);
};

}  // namespace gp
