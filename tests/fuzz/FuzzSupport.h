#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// What every fuzz target shares: a scratch folder of the process, the game's data folder, and a
// check that stops the run the way a crash would, so that libFuzzer keeps the input.
namespace gp::fuzz {

// A fresh folder of this process, in memory where the system has one (a save's fsync is then
// nearly free); removed when the process exits.
const std::filesystem::path& ScratchDir();

// The game's data folder: GUNPOST_DATA when set, else the checkout's data/.
std::filesystem::path GameDataRoot();

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// Aborts with `what` when `holds` is false.
void Require(bool holds, std::string_view what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace gp::fuzz
