#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

namespace gp {

// Plays one clip at a time on its object. The play state (playing, paused, time) is kept
// here and advanced by the AudioSystem on real time, with or without an audio device, so
// headless runs and tests see exactly what a windowed run plays.
class AudioSource final : public Component {
  public:
    AudioClip* clip = nullptr;
    bool playOnAwake = false;  // plays whenever the source becomes active and enabled
    bool loop = false;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback rate, 0 to 3: a pitch of 2 plays twice as fast
    // 0 plays the same everywhere; 1 is heard from the listener: quieter with distance
    // (minDistance / distance, full within minDistance, no quieter beyond maxDistance) and
    // panned to its side. Between the two, a blend.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays the clip from its start, restarting it if it was playing.
    void Play();
    // Holds the clip where it is; UnPause goes on from there. Both do nothing when the
    // source has nothing to pause or resume.
    void Pause();
    void UnPause();
    void Stop();

    // Playing and not paused by Pause (the global pause leaves it true).
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // How the mixer plays it now: volume and pan after distance and side, pitch, loop.
    Mixer::Settings MixSettings() const;

  private:
    friend class AudioSystem;

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    Mixer::VoiceId voice_ = 0;  // the device's voice, 0 without a device
};

}  // namespace gp
