/*
 * Moves the clock of each playing source forward once a frame and passes its current settings to
 * the mixer when there is a device. Play lists a source and starts a voice for it; Stop undoes
 * both. The list holds plain pointers, so a source must be stopped before it is destroyed, which
 * its OnDisable does. The mixer counts its own positions, so the clocks here work without one.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace gp {

AudioSystem::AudioSystem(World&) {}

// Defined here, where SdlAudioDevice is a complete type, as the unique_ptr needs to delete it.
AudioSystem::~AudioSystem() = default;

void AudioSystem::OpenDevice() {
    if (deviceTried_) return;
    // Set before the attempt, so a failed or headless open is neither retried nor logged again.
    deviceTried_ = true;
    if (Application::isHeadless) {
        Debug::Log("audio: headless run, sounds are silent");
        return;
    }
    std::string why;
    device_ = SdlAudioDevice::Open(why);
    if (!device_) Debug::Log("audio: no audio device (" + why + "), sounds are silent");
}

void AudioSystem::ClearListener(AudioListener* listener) {
    // A listener that has already been replaced must not clear its successor.
    if (listener_ == listener) listener_.reset();
}

void AudioSystem::Play(AudioSource& source) {
    OpenDevice();
    // A restarted source keeps its single entry; a second would advance its time twice a frame.
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(&source);
    if (!device_) return;
    source.clip->samples();  // made here if need be, not in the mixer's callback
    SdlAudioDevice::Access mixer(*device_);
    // Ends the earlier voice on a restart, so the two do not sound together.
    if (source.voice_) mixer->Stop(source.voice_);
    source.voice_ = mixer->Start(*source.clip, source.time_, source.MixSettings());
}

void AudioSystem::Stop(AudioSource& source) {
    std::erase(playing_, &source);
    if (!device_ || !source.voice_) return;
    SdlAudioDevice::Access mixer(*device_);
    mixer->Stop(source.voice_);
    source.voice_ = 0;
}

void AudioSystem::Animate(float) {
    const bool paused = AudioListener::pause;
    const float dt = paused ? 0.0f : Time::unscaledDeltaTime;
    // The index moves on just when the source stays. Both ways of stopping erase the entry at i,
    // which brings the next source into its place.
    for (std::size_t i = 0; i < playing_.size();) {
        AudioSource& s = *playing_[i];
        if (!s.clip) {  // the clip was taken away while it played
            s.Stop();
            continue;
        }
        if (!s.paused_) s.time_ += dt * std::clamp(s.pitch, 0.0f, 3.0f);
        const float length = s.clip->length();
        // Keeps the overshoot: a 2 s loop that reaches 2.03 s goes on from 0.03 s.
        if (s.time_ >= length && s.loop) s.time_ = std::fmod(s.time_, length);
        if (s.time_ >= length) {
            s.playing_ = false;
            s.time_ = 0.0f;
            Stop(s);
            continue;
        }
        ++i;
    }
    if (!device_) return;
    // Volume, pitch, loop and pause changes reach the audio thread once a frame.
    SdlAudioDevice::Access mixer(*device_);
    mixer->SetPaused(paused);
    for (AudioSource* s : playing_)
        mixer->Change(s->voice_, s->MixSettings());
}

}  // namespace gp
