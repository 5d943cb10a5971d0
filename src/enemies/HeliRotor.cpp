/*
 * Turns the object by a step scaled to frame time, so the speed holds at any frame rate: a 0.02 s
 * frame gives 7.2 degrees.
 */
#include "enemies/HeliRotor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace gp {

void HeliRotor::Update() {
    const float degrees = kDegreesPerSecond * Time::deltaTime;
    transform()->Rotate(isRotor ? glm::vec3(0.0f, degrees, 0.0f) : glm::vec3(degrees, 0.0f, 0.0f));
}

}  // namespace gp
