#include "platform/audio/AudioSource.h"

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace gp {

void AudioSource::describe(Fields& f) {
    f("clip", clip);
    f("playOnAwake", playOnAwake);
    f("loop", loop);
    f("volume", volume);
    f("pitch", pitch);
    f.action("Play", &AudioSource::Play);
    f.action("Pause", &AudioSource::Pause);
    f.action("UnPause", &AudioSource::UnPause);
    f.action("Stop", &AudioSource::Stop);
}

void AudioSource::Validate(Problems& problems) const {
    if (!(volume >= 0.0f && volume <= 1.0f)) problems.Error("volume", "expected a volume from 0 to 1");
    if (!(pitch >= 0.0f && pitch <= 3.0f)) problems.Error("pitch", "expected a pitch from 0 to 3");
}

Mixer::Settings AudioSource::settings() const {
    return Mixer::Settings{volume, pitch, loop, paused_};
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // A source that leaves play falls silent, as a pooled casing must.
    Stop();
}

void AudioSource::Play() {
    const std::string& object = gameObject()->name();
    if (!clip) {
        Debug::LogOnce("audio-no-clip:" + object,
                       "audio: the source on \"" + object + "\" has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogOnce("audio-inactive:" + object,
                       "audio: the source on \"" + object + "\" is inactive or disabled and cannot play");
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    world().GetOrAddSystem<AudioSystem>().Play(*this);
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    if (AudioSystem* system = world().GetSystem<AudioSystem>()) system->Stop(*this);
}

}  // namespace gp
