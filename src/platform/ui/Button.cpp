/*
 * Turns the calls listed in data into messages to game objects. Awake copies the three lists into
 * bound entries, and pressing, releasing and clicking walk those copies, so a list edited later
 * has no effect until Awake runs again. The UiSystem knows the button only between OnEnable and
 * OnDisable.
 */
#include "platform/ui/Button.h"

#include <SDL.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace gp {

void ButtonCall::describe(Fields& f) {
    f("target", target);
    f("action", action);
}

void Button::describe(Fields& f) {
    f("interactable", interactable);
    f("onClick", onClick);
    f("onPress", onPress);
    f("onRelease", onRelease);
    f("key", key);
}

void Button::Validate(Problems& problems) const {
    auto check = [&](const char* list, const std::vector<ButtonCall>& calls) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const std::string at = std::string(list) + "/" + std::to_string(i);
            const ButtonCall& c = calls[i];
            // Without a target there are no components to search, so the action goes unchecked.
            // The first click call reports under onClick/0/target.
            if (!c.target) {
                problems.Error(at + "/target", "expected the object whose component has the action");
                continue;
            }
            bool found = false;
            for (const auto& comp : c.target->components())
                found = found || comp->typeInfo().FindAction(c.action) != nullptr;
            if (!found)
                problems.Error(at + "/action", "no component of \"" + c.target->name() +
                                                   "\" has an action \"" + c.action + "\"");
        }
    };
    check("onClick", onClick);
    check("onPress", onPress);
    check("onRelease", onRelease);
    if (!key.empty() && SDL_GetScancodeFromName(key.c_str()) == SDL_SCANCODE_UNKNOWN)
        problems.Error("key",
                       "expected an SDL key name (\"Space\", \"R\", \"Escape\"), found \"" + key + "\"");
}

void Button::Awake() {
    auto bind = [](const std::vector<ButtonCall>& from, std::vector<Bound>& to) {
        to.clear();
        for (const ButtonCall& c : from)
            to.push_back({Ref<GameObject>(c.target), c.action});
    };
    bind(onClick, click_);
    bind(onPress, press_);
    bind(onRelease, release_);
}

// Looks the name up again only when key has changed. Both cached members start out as the answer
// for an empty key, since SDL_SCANCODE_UNKNOWN is 0.
int Button::shortcut() const {
    if (key != shortcutName_) {
        shortcutName_ = key;
        shortcut_ = key.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(key.c_str());
    }
    return shortcut_;
}

void Button::OnEnable() {
    world().GetOrAddSystem<UiSystem>().AddButton(this);
}

void Button::OnDisable() {
    // GetSystem, unlike GetOrAddSystem, does not create a UiSystem just to leave it.
    if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->RemoveButton(this);
}

bool Button::TakesInput() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    const CanvasGroup::State s = CanvasGroup::Inherited(gameObject());
    return s.interactable && s.blocksRaycasts;
}

void Button::Call(const std::vector<Bound>& calls) {
    // A target that resolves to null is skipped and the remaining calls still run.
    for (const Bound& b : calls)
        if (GameObject* g = b.target.get()) g->SendMessage(b.action);
}

void Button::Press() {
    if (pressed_) return;
    // Set before the calls, so a handler that presses again returns at once and isPressed()
    // already answers true.
    pressed_ = true;
    Call(press_);
    pressed.Raise();
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    Call(release_);
    released.Raise();
}

// Does not look at pressed_, so code can click without a press and each call counts.
void Button::Click() {
    Call(click_);
    clicked.Raise();
}

}  // namespace gp
