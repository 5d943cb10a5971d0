/*
 * Turns presses, key strokes and turning into scripted input, and keeps a list of what is down so
 * that each press is later matched by its release. A hold stays listed until it is let go or its
 * button goes away; a tap or key stays until NextFrame. NextFrame must run before the frame's new
 * presses, or it would lift a tap in the frame it was made.
 */
#include "autopilot/Hands.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

namespace gp {

void Hands::Turn(glm::vec2 degreesPerSecond) {
    // Held in landscape: turning right is a negative rate about the device's x axis.
    world_.GetOrAddSystem<InputSystem>().Script().SetGyroscope(
        glm::vec3(-degreesPerSecond.x, degreesPerSecond.y, 0.0f));
}

void Hands::Hold(Button* button, glm::vec2 where) {
    // A button gone since the last glance is not there to press.
    if (!button || IsHolding(button)) return;
    // The id is picked before the finger is listed, since FreeFinger reads the list.
    const int id = FreeFinger();
    fingers_.push_back({id, Ref<Button>(button), where, false, {}});
    world_.GetOrAddSystem<InputSystem>().Script().TouchDown(id, where);
}

void Hands::Tap(Button* button, glm::vec2 where) {
    if (!button || IsHolding(button)) return;
    const int id = FreeFinger();
    fingers_.push_back({id, Ref<Button>(button), where, true, {}});
    world_.GetOrAddSystem<InputSystem>().Script().TouchDown(id, where);
}

void Hands::TapKey(const std::string& key) {
    // FreeFinger counts from 0, so -1 never takes an id from a touch.
    fingers_.push_back({-1, nullptr, glm::vec2(0.0f), true, key});
    world_.GetOrAddSystem<InputSystem>().Script().PressKey(key);
}

void Hands::LetGo(const Button* button) {
    InputScript& script = world_.GetOrAddSystem<InputSystem>().Script();
    // This ends a tap on the button early too; erasing it keeps NextFrame from lifting it twice.
    std::erase_if(fingers_, [&](const Finger& f) {
        if (f.button.get() != button) return false;
        script.TouchUp(f.id, f.where);
        return true;
    });
}

// Taps do not count, so a button tapped this frame can still be held, by a second finger.
bool Hands::IsHolding(const Button* button) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [button](const Finger& f) { return !f.tap && f.button.get() == button; });
}

void Hands::LetGoOfEverything() {
    InputScript& script = world_.GetOrAddSystem<InputSystem>().Script();
    for (const Finger& f : fingers_)
        Lift(script, f);
    fingers_.clear();
    // The turning rate lasts until it is set again, so it has to be zeroed here.
    Turn(glm::vec2(0.0f));
}

void Hands::NextFrame() {
    InputScript& script = world_.GetOrAddSystem<InputSystem>().Script();
    std::erase_if(fingers_, [&](const Finger& f) {
        // A finger whose button went away is lifted too, as a person would.
        if (!f.tap && f.button) return false;
        Lift(script, f);
        return true;
    });
}

void Hands::Lift(InputScript& script, const Finger& f) {
    if (f.key.empty()) {
        script.TouchUp(f.id, f.where);
    } else {
        script.ReleaseKey(f.key);
    }
}

// Gives the lowest id not in use: with 0 and 2 down it returns 1, and 0 when nothing is down.
int Hands::FreeFinger() const {
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    return id;
}

}  // namespace gp
