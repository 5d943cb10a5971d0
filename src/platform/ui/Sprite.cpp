/*
 * Makes RGBA sprites, either computed here for names under "generated/" or decoded from a PNG in
 * the data root's ui folder. RegisterKind gives the assets a loader that calls Load, which tries
 * the generated names first, then checks the name, reads the file and flips its rows. A failure
 * adds an error at the caller's file and pointer and returns null.
 */
#include "platform/ui/Sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

namespace {
constexpr std::string_view kGenerated = "generated/";

std::unique_ptr<Sprite> Circle(int size) {
    // The texels start opaque white and only alpha changes below, so filtering at the soft edge
    // mixes in no dark colour.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size) * 4, 255);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured between centres: at size 64, texel (0, 32) lies about 31.5 from the middle,
            // which leaves an alpha near 0.5, stored as 126.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            // One pixel of soft edge, so that a scaled circle stays smooth.
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            px[static_cast<std::size_t>(y * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    return std::make_unique<Sprite>(size, size, std::move(px));
}

std::unique_ptr<Sprite> Load(World& world, std::string_view name, LoadErrors& errors, std::string_view file,
                             std::string_view pointer) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind(kGenerated, 0) == 0) {
        if (auto s = Sprite::Generate(name.substr(kGenerated.size()))) return s;
        errors.Add(file, pointer,
                   "no generated sprite \"" + std::string(name) +
                       "\" (there are generated/circle, generated/square)");
        return nullptr;
    }
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!IsSafeDataName(name, true)) {
        errors.Add(file, pointer,
                   "\"" + std::string(name) + "\" is not a sprite name (letters, digits, _ - and /)");
        return nullptr;
    }
    const std::string display = "ui/" + std::string(name) + ".png";
    const std::string path = (world.dataRoot() / display).string();
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the w * h * 4 copy below relies on;
    // `channels` receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        errors.Add(file, pointer,
                   "no sprite \"" + std::string(name) + "\": " + display + " " +
                       (std::filesystem::exists(path)
                            ? std::string("is not a readable PNG (") + stbi_failure_reason() + ")"
                            : std::string("does not exist")));
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(pixels,
                                   pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    // Rows bottom-up, as everything on screen counts y upwards.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Each row trades places with its mirror. With 5 rows, 0 and 4 swap, then 1 and 3, and the
    // middle one stays.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(h - 1 - y)));
    return std::make_unique<Sprite>(w, h, std::move(rgba));
}
}  // namespace

std::unique_ptr<Sprite> Sprite::Generate(std::string_view name) {
    if (name == "circle") return Circle(64);
    if (name == "square") return std::make_unique<Sprite>(4, 4, std::vector<std::uint8_t>(64, 255));
    return nullptr;
}

void Sprite::RegisterKind() {
    Assets::RegisterKind(kAssetKind,
                         [](World& world, std::string_view name, LoadErrors& errors, std::string_view file,
                            std::string_view pointer) -> std::unique_ptr<Asset> {
                             return Load(world, name, errors, file, pointer);
                         });
}

}  // namespace gp
