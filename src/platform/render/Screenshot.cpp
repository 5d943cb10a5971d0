/*
 * Checks an RGBA buffer and its target folder, then hands the pixels to stb; each failure sets
 * `error` and answers false.
 */
#include "platform/render/Screenshot.h"

#include <stb/stb_image_write.h>

namespace gp {

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The cast widens the product before it can overflow an int; a 2 by 2 picture needs exactly 16
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "empty picture";
        return false;
    }
    if (path.has_parent_path() && !std::filesystem::exists(path.parent_path())) {
        error = "no folder " + path.parent_path().string();
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace gp
