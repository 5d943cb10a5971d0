/*
 * Plays one AnimationClip at a time on the transforms of an object. While enabled, the component
 * is listed with the AnimationSystem, which drives it through Advance. Play chooses a clip and
 * hands it to Begin, which looks up the transform of each track once; Advance then reads the
 * current poses, lets the clip overwrite the channels it has keys for, and writes them back. A
 * null playing_ means stopped, and parts_, identity_ and pose_ belong to the clip last begun.
 */
#include "platform/anim/Animation.h"

#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace gp {

void Animation::describe(Fields& f) {
    f("clip", clip);
    f("clips", clips);
    f("playAutomatically", playAutomatically);
}

void Animation::Validate(Problems& problems) const {
    auto check = [&](const AnimationClip* c, const std::string& field) {
        if (!c) return;
        for (const auto& track : c->tracks)
            if (track.part != "." && !transform()->Find(track.part))
                problems.Error(field, "the animation \"" + c->name() + "\" moves the part \"" + track.part +
                                          "\", which this object does not have");
    };
    check(clip, "clip");
    for (std::size_t i = 0; i < clips.size(); ++i)
        check(clips[i], "clips/" + std::to_string(i));
}

void Animation::OnEnable() {
    world().GetOrAddSystem<AnimationSystem>().Add(this);
    // Begin rewinds, so this starts over at each enable. Without it a clip cut off by OnDisable
    // goes on from where it was, because OnDisable leaves playing_ and time_ alone.
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    if (AnimationSystem* system = world().GetSystem<AnimationSystem>()) system->Remove(this);
}

bool Animation::Play() {
    if (clip) return Begin(clip);
    Debug::LogOnce("animation-none:" + gameObject()->name(),
                   "animation on \"" + gameObject()->name() + "\" has no default clip to play");
    return false;
}

bool Animation::Play(std::string_view name) {
    if (clip && clip->name() == name) return Begin(clip);
    for (const AnimationClip* c : clips)
        if (c && c->name() == name) return Begin(c);
    const std::string object = gameObject()->name();
    Debug::LogOnce("animation-clip:" + object + ":" + std::string(name),
                   "animation on \"" + object + "\" has no clip \"" + std::string(name) + "\"");
    return false;
}

bool Animation::Begin(const AnimationClip* c) {
    playing_ = c;
    time_ = 0.0f;
    parts_.clear();
    identity_.clear();
    for (const auto& track : c->tracks) {
        Transform* t = track.part == "." ? transform() : transform()->Find(track.part);
        // Maps track to slot in parts_, with -1 for a part that was not found: tracks "Body",
        // "Gone", "." without a "Gone" give 0, -1, 1 and two parts.
        identity_.push_back(t ? static_cast<int>(parts_.size()) : -1);
        if (t) parts_.emplace_back(t);
    }
    pose_.resize(parts_.size());
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
    time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && playing_->name() == name;
}

void Animation::Advance(float dt) {
    if (!playing_ || dt <= 0.0f) return;
    time_ += dt;
    // Starts from the live pose, so a track with only rotation keys leaves position and scale as
    // they are.
    for (std::size_t k = 0; k < parts_.size(); ++k)
        if (const Transform* t = parts_[k].get())
            pose_[k] = {t->localPosition(), t->localRotation(), t->localScale()};
    playing_->Sample(playing_->LocalTime(time_), identity_, pose_);
    for (std::size_t k = 0; k < parts_.size(); ++k)
        if (Transform* t = parts_[k].get())
            t->SetLocalPose(pose_[k].position, pose_[k].rotation, pose_[k].scale);
    // Comes after the write, so the end pose is applied first: with duration 1, a step from 0.98
    // to 1.03 samples at 1.0 and then stops.
    if (!playing_->loop && time_ >= playing_->duration) Stop();
}

}  // namespace gp
