/*
 * Finds the audio source through the animator on each entry and stays silent without one.
 */
#include "weapons/PlaySoundScript.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace gp {

void PlaySoundScript::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/,
                                   int /*layerIndex*/) {
    AudioSource* source = animator.GetComponent<AudioSource>();
    if (!source) return;
    // Replaces whatever clip the source held before.
    source->clip = soundClip;
    source->Play();
}

}  // namespace gp
