#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace gp {

class World;
class AudioSource;
class AudioListener;
class SdlAudioDevice;

// Advances every playing source on real time (sounds do not slow down with the time scale;
// the global pause stops them) and, in windowed runs, feeds an SDL2 audio device, opened
// with the window (or else when the first sound plays). Without a device (headless, or none
// found) the game is silent, says so in one log line, and the play state runs all the same.
class AudioSystem final : public EngineSystem {
  public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    void Animate(float dt) override;

    // Opens the device now, once: SDL tries each of its drivers in turn, which can take a tenth
    // of a second, and the first shot of a battle should not wait for that.
    void OpenDevice();
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    bool hasDevice() const { return device_ != nullptr; }
    // The last listener enabled is the one that hears.
    void SetListener(AudioListener* listener) { listener_.reset(listener); }
    void ClearListener(AudioListener* listener);
    AudioListener* listener() const { return listener_.get(); }

  private:
    std::vector<AudioSource*> playing_;
    Ref<AudioListener> listener_;
    std::unique_ptr<SdlAudioDevice> device_;
    bool deviceTried_ = false;
};

}  // namespace gp
