#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace gp {

// The game's own sounds, made in code so that the game needs no recorded files:
// "synth/shot", "synth/casing_1", "synth/explosion", "synth/engine" (loops), ...
// Each is deterministic: the same name always gives the same samples.
namespace ClipSynth {

inline constexpr std::string_view kPrefix = "synth/";

// Null when `name` (without the prefix) is not one of the synthesised clips.
std::unique_ptr<AudioClip> Make(std::string_view name);
// The known names, comma-separated, for error messages.
std::string KnownNames();

}  // namespace ClipSynth
}  // namespace gp
