#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gp {

class GameObject;
class ScreenView;

// How a player learns to aim the post's rockets: it watches them fly, so it knows their speed
// (which the shop may have raised) and so their drop over a shot, and sees where each one bursts
// against the distance it was sent to, raising or lowering its hold-over after a miss.
class RocketSight {
  public:
    // Each frame: follows the rockets in flight and notes where those gone burst.
    void Watch(const ScreenView& view, float dt);
    // A rocket was just sent at this target, to land this far from the eye.
    void Sent(const GameObject* target, float distance);
    // Where to put the crosshair for a rocket to land on this point, this far away.
    glm::vec3 AimPoint(glm::vec3 landing, float distance) const;
    // How long a rocket takes to fly this far.
    float FlightTime(float distance) const { return distance / speed_; }
    float speed() const { return speed_; }
    // A rocket sent is still on its way: where it bursts tells how to aim the next.
    bool Flying() const;
    // A new scene: no rocket in flight.
    void Forget();

  private:
    struct Flight {
        glm::vec3 last;
        const GameObject* target;  // identity only: it may be gone
        float sentTo;              // metres; none when it is not known which press sent it
        float age;                 // seconds since the press, while it is not yet seen
    };
    void Burst(const ScreenView& view, const Flight& flight);

    float speed_ = 100.0f;  // what a player expects at first
    float dropScale_ = 1.0f;
    std::vector<Flight> flights_;
    std::vector<Flight> seen_;
    std::vector<Flight> sent_;  // pressed, not yet seen flying
};

}  // namespace gp
