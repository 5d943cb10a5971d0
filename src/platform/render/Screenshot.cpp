#include "platform/render/Screenshot.h"

#include <stb/stb_image_write.h>

namespace gp {

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "empty picture";
        return false;
    }
    if (path.has_parent_path() && !std::filesystem::exists(path.parent_path())) {
        error = "no folder " + path.parent_path().string();
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace gp
