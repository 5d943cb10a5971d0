/*
 * Holds the play state of one sound and works out how loud and on which side it is heard. Play,
 * Pause, UnPause and Stop change the flags here; Play and Stop also tell the AudioSystem, which
 * lists the source and drives its voice. Pausing needs no such call, because the system reads
 * MixSettings every frame.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioListener.h"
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
    f("spatialBlend", spatialBlend);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f.action("Play", &AudioSource::Play);
    f.action("Pause", &AudioSource::Pause);
    f.action("UnPause", &AudioSource::UnPause);
    f.action("Stop", &AudioSource::Stop);
}

void AudioSource::Validate(Problems& problems) const {
    // The tests are written as negated ranges so that NaN, which fails every comparison, is
    // reported too.
    if (!(volume >= 0.0f && volume <= 1.0f)) problems.Error("volume", "expected a volume from 0 to 1");
    if (!(pitch >= 0.0f && pitch <= 3.0f)) problems.Error("pitch", "expected a pitch from 0 to 3");
    if (!(spatialBlend >= 0.0f && spatialBlend <= 1.0f))
        problems.Error("spatialBlend",
                       "expected a spatial blend from 0 (everywhere) to 1 (from the listener)");
    if (!(minDistance > 0.0f)) problems.Error("minDistance", "expected a distance above 0");
    if (!(maxDistance >= minDistance))
        problems.Error("maxDistance", "expected a distance of at least minDistance");
}

// Without a listener, or with no spatial blend, the source plays at its own volume in the centre.
// With minDistance 2, distance 8 and blend 0.5, attenuation is 0.25 and the volume is multiplied
// by 1 - 0.75 * 0.5 = 0.625.
Mixer::Settings AudioSource::MixSettings() const {
    Mixer::Settings s{volume * std::clamp(static_cast<float>(AudioListener::volume), 0.0f, 1.0f), pitch, 0.0f,
                      loop, paused_};
    const AudioSystem* system = world().GetSystem<AudioSystem>();
    const AudioListener* listener = system ? system->listener() : nullptr;
    if (spatialBlend <= 0.0f || !listener) return s;
    const Transform* ears = listener->transform();
    const glm::vec3 offset = transform()->position() - ears->position();
    const float distance = glm::length(offset);
    // The inner max keeps the clamp's bounds in order, which std::clamp requires, even if
    // maxDistance was set below minDistance.
    const float attenuation =
        minDistance / std::clamp(distance, minDistance, std::max(maxDistance, minDistance));
    const float blend = std::min(spatialBlend, 1.0f);
    s.volume *= 1.0f + (attenuation - 1.0f) * blend;
    // At the listener's own position there is no direction to divide out, so the pan stays 0.
    // Otherwise it is the sideways part of the direction: 1 directly to the right, 0 straight
    // ahead.
    if (distance > 1e-4f) s.pan = glm::dot(ears->right(), offset / distance) * blend;
    return s;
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
    // The state is reset before the system is called, because the system starts the voice from
    // time_ and MixSettings, which reads paused_.
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    world().GetOrAddSystem<AudioSystem>().Play(*this);
}

void AudioSource::Pause() {
    // A stopped source ignores this, so a pause cannot carry over into a later Play.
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
