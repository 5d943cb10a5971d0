/*
 * Queues input as small actions, one list per coming frame, and replays them into the input
 * system. The building calls go through Add, which files an action under the frame the cursor
 * points at; Then moves the cursor on. RunFrame takes the front list each frame and runs it
 * through the same Apply methods that real SDL events use, so game code sees no difference.
 */
#include "platform/input/InputScript.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/input/InputSystem.h"

namespace gp {

namespace {
// Names are resolved while the script is being written, so a wrong one is reported then and not
// when its frame comes.
SDL_Scancode KeyByName(std::string_view name) {
    const SDL_Scancode k = SDL_GetScancodeFromName(std::string(name).c_str());
    if (k == SDL_SCANCODE_UNKNOWN)
        Debug::LogError("input script: no key named \"" + std::string(name) + "\"");
    return k;
}
}  // namespace

InputScript& InputScript::Add(Action action) {
    // Frames skipped by Then get empty lists, so each still uses up one RunFrame.
    while (frames_.size() <= cursor_)
        frames_.emplace_back();
    frames_[cursor_].push_back(std::move(action));
    return *this;
}

InputScript& InputScript::Then(int frames) {
    // Negative counts are taken as 0, so Then cannot go back to an earlier frame.
    cursor_ += static_cast<std::size_t>(std::max(frames, 0));
    return *this;
}

void InputScript::RunFrame(InputSystem& input) {
    if (frames_.empty()) {
        // A wait with no input queued behind it ends here: the next call lands in the coming frame
        // again.
        cursor_ = 0;
        return;
    }
    std::vector<Action> now = std::move(frames_.front());
    // The list leaves the queue before its actions run, so an action that queues more input adds
    // to a later frame and not to the list being run.
    frames_.pop_front();
    // The cursor counts from the front of the queue, so it moves down with it: a release queued at
    // 1 is at 0 after one frame.
    if (cursor_ > 0) --cursor_;
    for (Action& a : now)
        a(input);
}

InputScript& InputScript::PressKey(std::string_view name) {
    return PressKey(KeyByName(name));
}
InputScript& InputScript::ReleaseKey(std::string_view name) {
    return ReleaseKey(KeyByName(name));
}
InputScript& InputScript::PressKey(SDL_Scancode key) {
    return Add([key](InputSystem& in) { in.ApplyKey(key, true); });
}
InputScript& InputScript::ReleaseKey(SDL_Scancode key) {
    return Add([key](InputSystem& in) { in.ApplyKey(key, false); });
}

InputScript& InputScript::MoveMouseTo(glm::vec2 position) {
    // The motion is worked out when the action runs, because only then is the cursor's position
    // known.
    return Add([position](InputSystem& in) { in.ApplyMouseMove(position, position - in.mousePosition()); });
}
InputScript& InputScript::MoveMouseBy(glm::vec2 delta) {
    return Add([delta](InputSystem& in) { in.ApplyMouseMove(in.mousePosition(), delta); });
}
InputScript& InputScript::PressMouse(int button) {
    return Add([button](InputSystem& in) { in.ApplyMouseButton(button, true); });
}
InputScript& InputScript::ReleaseMouse(int button) {
    return Add([button](InputSystem& in) { in.ApplyMouseButton(button, false); });
}

InputScript& InputScript::TouchDown(int finger, glm::vec2 position) {
    return Add([=](InputSystem& in) { in.ApplyTouch(finger, position, true, false); });
}
InputScript& InputScript::TouchMove(int finger, glm::vec2 position) {
    return Add([=](InputSystem& in) { in.ApplyTouch(finger, position, false, false); });
}
InputScript& InputScript::TouchUp(int finger, glm::vec2 position) {
    return Add([=](InputSystem& in) { in.ApplyTouch(finger, position, false, true); });
}
InputScript& InputScript::Tap(glm::vec2 position, int finger) {
    TouchDown(finger, position);
    ++cursor_;
    TouchUp(finger, position);
    // The cursor returns to the frame of the touch down, so calls after Tap share that frame
    // unless Then comes between.
    --cursor_;
    return *this;
}

// The stick and the sensors keep their last value until another call or event changes it; a new
// frame does not reset them.
InputScript& InputScript::SetStick(glm::vec2 value) {
    return Add([value](InputSystem& in) { in.ApplyStick(value); });
}
InputScript& InputScript::SetGyroscope(glm::vec3 degreesPerSecond) {
    return Add([degreesPerSecond](InputSystem& in) { in.ApplyGyroscope(degreesPerSecond); });
}
InputScript& InputScript::SetAcceleration(glm::vec3 g) {
    return Add([g](InputSystem& in) { in.ApplyAcceleration(g); });
}

}  // namespace gp
