#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputScript.h"

namespace gp {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are screen pixels, origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// A pointer that can press UI buttons: the mouse's left button or one finger.
struct Pointer {
    static constexpr int kMouse = -1;
    int id = kMouse;  // kMouse or a touch's fingerId
    glm::vec2 position{0.0f};
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
};

// The input state of one frame: keys, mouse, touches, a game pad stick and the device's
// motion sensors. Windowed runs feed it from the SDL event pump; tests feed it through
// Script(). Edges (pressed or released this frame) last exactly one frame.
class InputSystem final : public EngineSystem {
  public:
    explicit InputSystem(World& world);

    void ReadInput() override;

    // Queued input for the coming frames (tests, the autopilot).
    InputScript& Script() { return script_; }

    bool Key(SDL_Scancode k) const { return InRange(k) && held_[k]; }
    bool KeyDown(SDL_Scancode k) const { return InRange(k) && down_[k]; }
    bool KeyUp(SDL_Scancode k) const { return InRange(k) && up_[k]; }
    // Buttons 0 left, 1 right, 2 middle.
    bool MouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool MouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool MouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    glm::vec2 mousePosition() const { return mousePosition_; }
    // Mouse motion this frame in pixels, y up (relative motion also when the cursor is grabbed).
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    const std::vector<Touch>& touches() const { return touches_; }
    // The mouse's left button (unless it is a finger in disguise) and every finger.
    std::vector<Pointer> pointers() const;
    // The first game pad's left stick, -1 to 1 each way, y up; zero inside the dead zone.
    glm::vec2 stick() const { return stick_; }

    // Motion sensors, when the device has them (or a script supplies them).
    bool hasGyroscope() const { return hasGyro_; }
    bool hasAccelerometer() const { return hasAccel_; }
    // Angular rate about the device's axes in degrees per second.
    glm::vec3 gyroscope() const { return gyro_; }
    // Acceleration including gravity along the device's axes, in g.
    glm::vec3 acceleration() const { return accel_; }

    // Size of the window in pixels; the UI's reference size in headless runs.
    glm::ivec2 screenSize() const { return screenSize_; }

    // Grabs the mouse for relative motion (windowed runs only; the cursor hides).
    void SetMouseGrab(bool grab);
    bool mouseGrabbed() const { return grabbed_; }

    // The state changes that both SDL events and the script come down to.
    void ApplyKey(SDL_Scancode k, bool pressed);
    void ApplyMouseButton(int b, bool pressed);
    void ApplyMouseMove(glm::vec2 position, glm::vec2 delta);
    void ApplyTouch(std::int64_t finger, glm::vec2 position, bool down, bool up);
    void ApplyStick(glm::vec2 value);
    void ApplyGyroscope(glm::vec3 degreesPerSecond);
    void ApplyAcceleration(glm::vec3 g);
    void ApplyScreenSize(glm::ivec2 size) { screenSize_ = size; }

  private:
    static bool InRange(SDL_Scancode k) { return k > SDL_SCANCODE_UNKNOWN && k < SDL_NUM_SCANCODES; }
    // Starts a new frame's state the first time input arrives in it: the pump and this
    // system may take their input step in either order.
    void BeginFrame();
    void ConnectToPump();
    void OnEvent(const SDL_Event& e);
    void OpenSensors();
    glm::vec2 FromWindow(float x, float y) const;

    World& world_;
    InputScript script_;
    bool connected_ = false;
    std::int64_t frame_ = -1;

    std::array<bool, SDL_NUM_SCANCODES> held_{}, down_{}, up_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    std::vector<Touch> touches_;
    struct Finger {
        std::int64_t sdlId;
        bool beganThisFrame;  // also when it ended in the same frame
    };
    std::vector<Finger> fingers_;  // one per touch, same order
    glm::vec2 stickRaw_{0.0f};
    glm::vec2 stick_{0.0f};
    bool hasGyro_ = false, hasAccel_ = false;
    glm::vec3 gyro_{0.0f}, accel_{0.0f, -1.0f, 0.0f};
    glm::ivec2 screenSize_{1280, 720};
    bool grabbed_ = false;
    std::vector<SDL_Sensor*> sensors_;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace gp
