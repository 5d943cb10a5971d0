/*
 * Makes itself the world's listener while enabled. Disabling uses GetSystem, so it does not add a
 * system just to clear it, and leaves a listener enabled later in place.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace gp {

void AudioListener::OnEnable() {
    world().GetOrAddSystem<AudioSystem>().SetListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = world().GetSystem<AudioSystem>()) system->ClearListener(this);
}

}  // namespace gp
