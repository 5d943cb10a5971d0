#pragma once

#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace gp {

// Plays named clips on its object, one at a time ("target_down", then "target_up"), with
// the keyframes of AnimationClip. A clip that does not loop stops at its end and leaves
// the parts in its last pose. Advanced after LateUpdate on scaled time.
class Animation final : public Component {
  public:
    AnimationClip* clip = nullptr;      // the default clip
    std::vector<AnimationClip*> clips;  // every clip Play may name (the default one too)
    bool playAutomatically = false;     // plays the default clip whenever it becomes enabled

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays the default clip, or a clip by name, from its start. An unknown name is logged
    // once and changes nothing; the answer says whether a clip started.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    float time() const { return time_; }

    // Called by the AnimationSystem once a frame.
    void Advance(float dt);

  private:
    bool Begin(const AnimationClip* c);

    const AnimationClip* playing_ = nullptr;
    float time_ = 0.0f;
    std::vector<Ref<Transform>> parts_;  // one per track of the playing clip
    std::vector<int> identity_;
    std::vector<PartPose> pose_;
};

}  // namespace gp
