#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace gp {

class World;
class Button;
class InputScript;

// The player's hands on the device: turning it (through the gyroscope, as the orientation
// controls read it) and fingers on the touch screen. Everything goes in through the input
// system, so the game sees what it would see from a person, a frame later.
class Hands {
  public:
    explicit Hands(World& world) : world_(world) {}

    // Turns the device at this rate, in degrees per second right and up, until told otherwise.
    void Turn(glm::vec2 degreesPerSecond);
    // A finger down on the button at `where` (window pixels) until LetGo.
    void Hold(Button* button, glm::vec2 where);
    void LetGo(const Button* button);
    // A finger down now and up the next frame: a click.
    void Tap(Button* button, glm::vec2 where);
    // A key down now and up the next frame (a button's shortcut, SDL's name for the key).
    void TapKey(const std::string& key);
    bool IsHolding(const Button* button) const;
    // Lifts every finger and stops turning (a scene is going).
    void LetGoOfEverything();
    // Each frame, before anything else is asked: lifts the fingers of last frame's taps.
    void NextFrame();

  private:
    struct Finger {
        int id;
        Ref<Button> button;
        glm::vec2 where;
        bool tap;
        std::string key;  // a finger on a key instead of the screen
    };
    int FreeFinger() const;
    static void Lift(InputScript& script, const Finger& f);

    World& world_;
    std::vector<Finger> fingers_;
};

}  // namespace gp
