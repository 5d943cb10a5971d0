#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/Mixer.h"

namespace gp {

// An SDL2 output device whose callback runs the mixer on SDL's audio thread. Every change
// of the voices takes the device lock, so the two threads never see a half-made change.
class SdlAudioDevice {
  public:
    // Null when there is no device; `why` then says why.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& why);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Holds the device lock for its lifetime; the mixer is safe to change through it.
    class Access {
      public:
        explicit Access(SdlAudioDevice& device) : device_(device) { SDL_LockAudioDevice(device_.id_); }
        ~Access() { SDL_UnlockAudioDevice(device_.id_); }
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
        Mixer* operator->() { return &device_.mixer_; }

      private:
        SdlAudioDevice& device_;
    };

  private:
    SdlAudioDevice() = default;
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID id_ = 0;
    Mixer mixer_;
};

}  // namespace gp
