#pragma once

#include <SDL.h>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

namespace gp {

class World;

// Drains SDL's event queue once a frame (the world's input step) and hands every event to
// its listeners: the window, the input devices, the UI. Only windowed runs have one.
class SdlEventPump final : public EngineSystem {
public:
    explicit SdlEventPump(World&) {}
    Event<const SDL_Event&> events;

    void ReadInput() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quitRequested_ = true;
            events.Raise(e);
        }
    }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

}  // namespace gp
