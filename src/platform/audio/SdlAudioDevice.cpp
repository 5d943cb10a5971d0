/*
 * Opens the default SDL output and lets SDL pull sound from it: whenever SDL needs more, Callback
 * has the mixer fill the buffer.
 */
#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/AudioClip.h"

namespace gp {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for shots to land on their frame
    want.callback = &SdlAudioDevice::Callback;
    // SDL keeps this address for the callback, so the object must stay where it is; moving the
    // unique_ptr does not move it.
    want.userdata = device.get();
    // No "allowed changes": SDL converts to whatever the hardware wants.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device->id_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused, and no callback runs until this call.
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing comes first: once it returns no callback is running, so mixer_ can be destroyed
    // after this body.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
    device->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace gp
