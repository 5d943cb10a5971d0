/*
 * Collects keyboard, mouse, touch, stick and sensor input into one state per frame. SDL events
 * arrive through the event pump at OnEvent, scripted input arrives from ReadInput, and both change
 * the state only through the Apply methods. BeginFrame must clear the last frame's changes before
 * the first input of a new frame, so both paths call it first. Touches and fingers are two lists
 * in step: entry i of each describes the same finger, and they must grow and shrink together.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/SdlEventPump.h"

namespace gp {

namespace {
constexpr float kStickDeadZone = 0.15f;
constexpr float kRad2Deg = 57.29577951308232f;

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Other buttons give -1, which ApplyMouseButton ignores.
        default:
            return -1;
    }
}

float StickAxis(Sint16 v) {
    // The range of Sint16 is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}
}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    ConnectToPump();
}

// Called again by every ReadInput until a pump exists, since the pump may be added to the world
// after this system. Without one, scripted input still works.
void InputSystem::ConnectToPump() {
    if (connected_) return;
    SdlEventPump* pump = world_.GetSystem<SdlEventPump>();
    if (!pump) return;
    connected_ = true;
    // The pump lives as long as this system (both belong to the world and no frame runs
    // while it tears them down), so the subscription is never taken back.
    pump->events.Subscribe([this](const SDL_Event& e) { OnEvent(e); });
    OpenSensors();
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        // Flipping y and scaling finger positions both depend on this size, so an empty one is not
        // taken.
        if (width > 0 && height > 0) screenSize_ = {width, height};
    }
}

void InputSystem::OpenSensors() {
    // Failure is only logged; keyboard, mouse and touch do not need these subsystems.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::Log(std::string("no sensors or game pads: ") + SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        const SDL_SensorType type = SDL_SensorGetDeviceType(i);
        if (type != SDL_SENSOR_GYRO && type != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) {
            // SDL sends updates only for sensors that are open, so the handles are kept.
            sensors_.push_back(s);
            (type == SDL_SENSOR_GYRO ? hasGyro_ : hasAccel_) = true;
        }
    }
    // Game pads already plugged in announce themselves with a device-added event.
}

void InputSystem::ReadInput() {
    ConnectToPump();
    // Needed even when no event came this frame, or the last frame's presses would still read as
    // new.
    BeginFrame();
    script_.RunFrame(*this);
}

void InputSystem::BeginFrame() {
    // The first caller in a frame clears and later ones return here, so events that came before
    // ReadInput are not wiped by it.
    if (frame_ == Time::frameCount) return;
    frame_ = Time::frameCount;
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseDelta_ = glm::vec2(0.0f);
    // Runs from the back so that erasing an entry does not shift those still to be visited. Ended
    // touches are dropped only now, which leaves them visible for the whole frame in which they
    // ended.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        Touch& t = touches_[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            fingers_[i].beganThisFrame = false;
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = glm::vec2(0.0f);
        }
    }
}

std::vector<Pointer> InputSystem::pointers() const {
    std::vector<Pointer> out;
    // A click pressed and released within one frame is no longer held, but its down and up flags
    // still bring it into the list.
    if (mouseHeld_[0] || mouseDown_[0] || mouseUp_[0])
        out.push_back({Pointer::kMouse, mousePosition_, mouseDown_[0], mouseUp_[0], mouseHeld_[0]});
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger that came and went within one frame is reported as both begun and ended.
        out.push_back({t.fingerId, t.position, fingers_[i].beganThisFrame, ended, !ended});
    }
    return out;
}

void InputSystem::SetMouseGrab(bool grab) {
    // Callers may ask every frame; SDL is called only on a change, and only when the pump is
    // connected.
    if (grab == grabbed_) return;
    grabbed_ = grab;
    if (connected_) SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
}

void InputSystem::ApplyKey(SDL_Scancode k, bool pressed) {
    // Only a real change counts, so pressing a held key again does not set its down flag. A press
    // and release in one frame leave both flags set and the key not held.
    if (!InRange(k) || held_[k] == pressed) return;
    held_[k] = pressed;
    (pressed ? down_ : up_)[k] = true;
}

void InputSystem::ApplyMouseButton(int b, bool pressed) {
    if (b < 0 || b > 2 || mouseHeld_[b] == pressed) return;
    mouseHeld_[b] = pressed;
    (pressed ? mouseDown_ : mouseUp_)[b] = true;
}

void InputSystem::ApplyMouseMove(glm::vec2 position, glm::vec2 delta) {
    mousePosition_ = position;
    // Several motions in one frame add up, while the position is simply the latest.
    mouseDelta_ += delta;
}

void InputSystem::ApplyTouch(std::int64_t finger, glm::vec2 position, bool down, bool up) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [finger](const Finger& f) { return f.sdlId == finger; });
    if (it == fingers_.end()) {
        // A move or lift of a finger that was never put down is ignored.
        if (!down) return;
        // The lowest id no finger uses, as phones number their touches.
        int id = 0;
        while (
            std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; }))
            ++id;
        // The new touch goes to the end of both lists, which keeps their indices matched. If ids 0
        // and 1 are in use and 0 is dropped, the next finger gets 0 again.
        touches_.push_back({id, position, glm::vec2(0.0f), TouchPhase::Began});
        fingers_.push_back({finger, true});
        return;
    }
    Touch& t = touches_[static_cast<std::size_t>(it - fingers_.begin())];
    // Summed over the frame: moves from x 100 to 104 and then to 110 give a delta of 10.
    t.deltaPosition += position - t.position;
    t.position = position;
    if (up) {
        t.phase = TouchPhase::Ended;
    } else if (t.phase != TouchPhase::Began) {
        t.phase = TouchPhase::Moved;
    }
}

void InputSystem::ApplyStick(glm::vec2 value) {
    stickRaw_ = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
    const float length = glm::length(stickRaw_);
    // The raw value is kept apart because SDL reports one axis at a time. With x at 0.1 the stick
    // reads zero; when y then comes in at 0.12, the length is about 0.156 and both count. Building
    // on the filtered value would have lost x.
    stick_ = length < kStickDeadZone ? glm::vec2(0.0f) : stickRaw_;
}

void InputSystem::ApplyGyroscope(glm::vec3 degreesPerSecond) {
    // Input from a script also marks the sensor as present, even if none was opened.
    hasGyro_ = true;
    gyro_ = degreesPerSecond;
}

void InputSystem::ApplyAcceleration(glm::vec3 g) {
    hasAccel_ = true;
    accel_ = g;
}

glm::vec2 InputSystem::FromWindow(float x, float y) const {
    // SDL counts y down from the top, the rest of the input code up from the bottom: in a window
    // 720 high, 700 becomes 20.
    return {x, static_cast<float>(screenSize_.y) - y};
}

void InputSystem::OnEvent(const SDL_Event& e) {
    BeginFrame();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats made by the system while a key is held are not new presses.
            if (!e.key.repeat) ApplyKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Fingers come as touch events; SDL's copies of them as mouse events are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mousePosition_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            ApplyMouseButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The delta comes from SDL's relative motion, not from two positions, because a
            // grabbed cursor moves without changing place. Its y is negated to point up.
            ApplyMouseMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                           {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // SDL gives finger positions as fractions of the window, so they are scaled to pixels
            // before the flip.
            ApplyTouch(e.tfinger.fingerId,
                       FromWindow(e.tfinger.x * static_cast<float>(screenSize_.x),
                                  e.tfinger.y * static_cast<float>(screenSize_.y)),
                       e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                ApplyScreenSize({e.window.data1, e.window.data2});
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // The pad must be opened before SDL sends its axis events.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // Each event carries one axis, so the other is filled in from the raw value. SDL's
                // stick y grows downwards and is negated below.
                ApplyStick({StickAxis(e.caxis.value), stickRaw_.y});
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                ApplyStick({stickRaw_.x, -StickAxis(e.caxis.value)});
            }
            break;
        case SDL_SENSORUPDATE: {
            SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
            const glm::vec3 v(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]);
            // SDL reports radians per second and metres per second squared; the state holds
            // degrees per second and multiples of g, so a device at rest reads a length of about
            // 1.
            if (s && SDL_SensorGetType(s) == SDL_SENSOR_GYRO) ApplyGyroscope(v * kRad2Deg);
            if (s && SDL_SensorGetType(s) == SDL_SENSOR_ACCEL) ApplyAcceleration(v / SDL_STANDARD_GRAVITY);
            break;
        }
        default:
            break;
    }
}

}  // namespace gp
