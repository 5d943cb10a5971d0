#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <string_view>

#include "platform/input/InputSystem.h"

namespace gp {

// The running world's input, for game code. Keys by SDL scancode or by SDL's key name
// ("Space", "R", "Left", "Escape"); mouse buttons 0 left, 1 right, 2 middle. Down and Up
// hold for the one frame in which the change happened.
struct Input {
    static bool GetKey(SDL_Scancode key);
    static bool GetKeyDown(SDL_Scancode key);
    static bool GetKeyUp(SDL_Scancode key);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom left, y up.
    static glm::vec2 mousePosition();
    // "Mouse X", "Mouse Y": this frame's mouse motion (a tenth of its pixels, y up);
    // "Horizontal", "Vertical": arrow keys, WASD or the game pad stick, -1 to 1.
    // An unknown axis reads 0 (logged once).
    static float GetAxis(std::string_view name);
    static int touchCount();
    static Touch GetTouch(int index);

    // A key's scancode from its SDL name; SDL_SCANCODE_UNKNOWN when there is none.
    static SDL_Scancode KeyFromName(std::string_view name);

  private:
    static InputSystem& System();
};

}  // namespace gp
