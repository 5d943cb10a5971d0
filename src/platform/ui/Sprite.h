#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/data/Assets.h"

namespace gp {

// An RGBA picture for images: a PNG from data/ui (by its name without the extension,
// "icons/rocket") or one made by the game ("generated/circle", "generated/square").
class Sprite : public Asset {
  public:
    static constexpr const char* kAssetKind = "sprite";

    Sprite(int width, int height, std::vector<std::uint8_t> rgba)
        : width_(width), height_(height), rgba_(std::move(rgba)) {}
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

    // Registers the loader of this kind with the assets (RegisterUiTypes does).
    static void RegisterKind();
    // The generated pictures by name; null for a name that is not one.
    static std::unique_ptr<Sprite> Generate(std::string_view name);

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace gp
