#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace gp {

class InputSystem;

// Input queued for coming frames, as a player would give it: each call lands in the next
// frame's input step, and Then() moves the following calls one frame later.
//   Script().PressKey("Space").Then().ReleaseKey("Space");
// Positions are screen pixels, origin at the bottom left, y up.
class InputScript {
  public:
    InputScript& PressKey(std::string_view name);
    InputScript& ReleaseKey(std::string_view name);
    InputScript& PressKey(SDL_Scancode key);
    InputScript& ReleaseKey(SDL_Scancode key);
    InputScript& MoveMouseTo(glm::vec2 position);
    // Relative motion, as a grabbed mouse reports it; the cursor stays where it is.
    InputScript& MoveMouseBy(glm::vec2 delta);
    InputScript& PressMouse(int button = 0);
    InputScript& ReleaseMouse(int button = 0);
    // A finger: down, moved, up.
    InputScript& TouchDown(int finger, glm::vec2 position);
    InputScript& TouchMove(int finger, glm::vec2 position);
    InputScript& TouchUp(int finger, glm::vec2 position);
    // A finger down at this frame and up at the next one.
    InputScript& Tap(glm::vec2 position, int finger = 0);
    InputScript& SetStick(glm::vec2 value);
    // Sensor readings, as a device with that sensor would report them.
    InputScript& SetGyroscope(glm::vec3 degreesPerSecond);
    InputScript& SetAcceleration(glm::vec3 g);
    // Calls after this one land a frame later.
    InputScript& Then(int frames = 1);

    // Applies the input due this frame (the input system's step).
    void RunFrame(InputSystem& input);
    bool empty() const { return frames_.empty(); }

  private:
    using Action = std::function<void(InputSystem&)>;
    InputScript& Add(Action action);

    std::deque<std::vector<Action>> frames_;
    std::size_t cursor_ = 0;
};

}  // namespace gp
