#pragma once

#include <cstdint>
#include <vector>

namespace gp {

class AudioClip;

// Adds the playing voices into interleaved stereo float frames at the clips' rate. It keeps
// its own play positions, so the audio thread never reads a component. Not synchronised:
// the SDL back end calls it under the device lock.
class Mixer {
  public:
    using VoiceId = std::uint32_t;
    struct Settings {
        float volume = 1.0f;  // 0 to 1
        float pitch = 1.0f;   // playback rate; 2 plays an octave up in half the time
        float pan = 0.0f;     // -1 left only, 0 both sides in full, 1 right only
        bool loop = false;
        bool paused = false;
    };

    // Starts `clip` `startSeconds` into it. The clip must outlive the voice.
    VoiceId Start(const AudioClip& clip, float startSeconds, const Settings& settings);
    // Unknown voices (already finished) are ignored.
    void Change(VoiceId voice, const Settings& settings);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    // The global pause: no voice advances while it is set.
    void SetPaused(bool paused) { paused_ = paused; }
    std::size_t voiceCount() const { return voices_.size(); }

    // Writes `frames` stereo frames (2 × frames floats), each clamped to [-1, 1].
    void Mix(float* out, int frames);

  private:
    struct Voice {
        VoiceId id;
        const AudioClip* clip;
        double position;  // in frames of the clip
        Settings settings;
    };
    std::vector<Voice> voices_;
    VoiceId lastId_ = 0;
    bool paused_ = false;
};

}  // namespace gp
