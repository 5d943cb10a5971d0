/*
 * Sums the voices into a stereo buffer, stepping each through its clip at its own pitch. Start
 * returns an id by which Change, Stop and IsPlaying find the voice. Mix removes voices that have
 * reached their end, after which their ids match nothing.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace gp {

Mixer::VoiceId Mixer::Start(const AudioClip& clip, float startSeconds, const Settings& settings) {
    // Counting starts at 1, which leaves 0 free to mean no voice, as AudioSource uses it.
    const VoiceId id = ++lastId_;
    voices_.push_back(Voice{id, &clip, static_cast<double>(startSeconds) * AudioClip::kSampleRate, settings});
    return id;
}

void Mixer::Change(VoiceId voice, const Settings& settings) {
    for (Voice& v : voices_)
        if (v.id == voice) v.settings = settings;
}

void Mixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool Mixer::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::Mix(float* out, int frames) {
    // Cleared first because voices are added on top, and so that a paused mixer still gives
    // silence.
    std::fill(out, out + 2 * frames, 0.0f);
    if (paused_) return;
    for (Voice& v : voices_) {
        if (v.settings.paused) continue;
        const std::vector<float>& s = v.clip->samples();
        const int ch = v.clip->channels();
        const double length = static_cast<double>(v.clip->frames());
        // Clip frames per output frame. A pitch of 0 holds the position, so the voice repeats one
        // value and does not end.
        const double step = std::clamp(v.settings.pitch, 0.0f, 3.0f);
        const float volume = std::clamp(v.settings.volume, 0.0f, 1.0f);
        const float pan = std::clamp(v.settings.pan, -1.0f, 1.0f);
        // Panning lowers the far side and leaves the near one alone: a pan of 0.5 gives left 0.5
        // and right 1, each times the volume.
        const float gain[2] = {volume * std::min(1.0f, 1.0f - pan), volume * std::min(1.0f, 1.0f + pan)};
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.settings.loop) break;
                // Keeps the fraction past the end, so the loop does not drift at uneven pitches.
                v.position = std::fmod(v.position, length);
            }
            // Linear interpolation between neighbouring frames (the next one wraps on a loop).
            const auto at = static_cast<std::size_t>(v.position);
            // At position 10.25 the output is three quarters of frame 10 and one quarter of frame
            // 11.
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            std::size_t next = at + 1;
            // Past the last frame, a clip that does not loop blends the frame with itself, which
            // avoids reading beyond the samples.
            if (next >= v.clip->frames()) next = v.settings.loop ? 0 : at;
            for (int c = 0; c < 2; ++c) {
                // A mono clip has channel 0 alone, so both sides read it.
                const std::size_t k = static_cast<std::size_t>(std::min(c, ch - 1));
                const float a = s[at * static_cast<std::size_t>(ch) + k];
                const float b = s[next * static_cast<std::size_t>(ch) + k];
                out[2 * i + c] += gain[c] * (a + (b - a) * frac);
            }
            v.position += step;
        }
    }
    // Finished voices are removed after the loop, as erasing inside it would invalidate the
    // iteration.
    std::erase_if(voices_, [](const Voice& v) {
        return !v.settings.loop && v.position >= static_cast<double>(v.clip->frames());
    });
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace gp
