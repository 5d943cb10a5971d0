/*
 * Puts the static clock and application values back to their defaults, so that what one world left
 * behind does not reach the next.
 */
#include "platform/core/Time.h"

namespace gp {

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 0.1f;
    timeScale = 1.0f;
    time = 0.0f;
    timeAsDouble = 0.0;
    unscaledTime = 0.0f;
    frameCount = 0;
    inFixedTimeStep = false;
}

void Application::Reset() {
    targetFrameRate = -1;
    isHeadless = true;
    keepsGameFrameRate = false;
    quitRequested = false;
}

}  // namespace gp
