#pragma once

#include <cstdint>

namespace gp {

// Game time of the running world. Everything but the unscaled values is scaled by timeScale;
// a time scale of 0 freezes game time, fixed steps and waits.
struct Time {
    static inline float deltaTime = 0.0f;          // this frame, scaled (the fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0.0f;  // this frame, unscaled
    static inline float fixedDeltaTime = 0.02f;    // length of one physics step
    static inline float maximumDeltaTime = 0.1f;   // a frame never advances time by more than this
    static inline float timeScale = 1.0f;
    static inline float time = 0.0f;  // scaled seconds since the world started
    static inline double timeAsDouble = 0.0;
    static inline float unscaledTime = 0.0f;
    static inline std::int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

struct Application {
    // Frames per second the game aims for; 0 or less means the platform default (60).
    static inline int targetFrameRate = -1;
    static inline bool isHeadless = true;
    // A run driven by a program keeps the game's own frame rate in a window too, whatever the
    // player's settings ask, so that it plays as it does headless.
    static inline bool keepsGameFrameRate = false;
    // Set by Quit (or the window closing); the frame loop's driver stops after this frame.
    static inline bool quitRequested = false;
    static void Quit() { quitRequested = true; }
    static void Reset();
    static int EffectiveFrameRate() { return targetFrameRate > 0 ? targetFrameRate : 60; }
};

struct QualitySettings {
    // 0: no vertical sync; 1: wait for every blank.
    static inline int vSyncCount = 1;
    static void Reset() { vSyncCount = 1; }
};

}  // namespace gp
