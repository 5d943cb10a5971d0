#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gp {

// Writes an RGBA picture (rows from the top) as PNG; on failure answers why.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace gp
