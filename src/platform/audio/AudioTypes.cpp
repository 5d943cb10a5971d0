/*
 * Must run before data that names these components or clips is loaded, since the loader finds them
 * through these registrations.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterAudioTypes() {
    Types::Register<AudioSource>("AudioSource");
    Types::Register<AudioListener>("AudioListener");
    Assets::RegisterKind(AudioClip::kAssetKind, &AudioClip::Load);
}

}  // namespace gp
