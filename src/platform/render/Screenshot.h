#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gp {

// An RGBA picture, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Writes a PNG; on failure answers why.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error);

}  // namespace gp
