#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/data/Fields.h"

namespace gp {

class GameObject;

// One action a button calls on its target object's components, set in data:
//   {"target": "@/PlayerCanvas", "action": "PauseGame"}
// A target none of whose components registers the action is a load error.
struct ButtonCall {
    GameObject* target = nullptr;
    std::string action;
    void describe(Fields& f);
};

// A touch (or mouse, or keyboard) button: press when the pointer goes down on it,
// release when that pointer comes up (wherever it is, for hold-to-fire), click when it
// comes up still over the button. It acts only while it and every group above it are
// interactable, and takes touches only where the groups block them. `key` names a
// keyboard shortcut for desktop play (an SDL key name: "Space", "R", "Escape").
class Button final : public Component {
  public:
    bool interactable = true;
    std::vector<ButtonCall> onClick;
    std::vector<ButtonCall> onPress;
    std::vector<ButtonCall> onRelease;
    std::string key;

    // For code: raised after the data's calls (which are bound when the button wakes).
    Event<> clicked;
    Event<> pressed;
    Event<> released;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Takes keyboard shortcuts: interactable, and its groups take touches.
    bool TakesInput() const;
    bool isPressed() const { return pressed_; }
    // The shortcut's scancode (SDL_SCANCODE_UNKNOWN for none).
    int shortcut() const;

    // What the pointer routing (or a test, or the autopilot) does to it.
    void Press();
    void Release();
    void Click();

  private:
    struct Bound {
        Ref<GameObject> target;
        std::string action;
    };
    static void Call(const std::vector<Bound>& calls);

    std::vector<Bound> click_, press_, release_;
    bool pressed_ = false;
    mutable std::string shortcutName_;  // the key that shortcut_ was looked up for
    mutable int shortcut_ = 0;
};

}  // namespace gp
