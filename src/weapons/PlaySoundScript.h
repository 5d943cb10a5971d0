#pragma once

#include "platform/anim/StateMachineBehaviour.h"

namespace gp {

class AudioClip;

// On an animation state: plays its clip on the animated object's audio source each time the
// state is entered.
class PlaySoundScript : public StateMachineBehaviour {
  public:
    AudioClip* soundClip = nullptr;

    void describe(Fields& f) override { f("soundClip", soundClip); }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace gp
