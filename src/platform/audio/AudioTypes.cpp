#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterAudioTypes() {
    Types::Register<AudioSource>("AudioSource");
    Assets::RegisterKind(AudioClip::kAssetKind, &AudioClip::Load);
}

}  // namespace gp
