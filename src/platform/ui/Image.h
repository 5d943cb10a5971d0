#pragma once

#include "platform/ui/Graphic.h"

namespace gp {

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, const char*> values[] = {{ImageType::Simple, "Simple"},
                                                                   {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> values[] = {{FillMethod::Horizontal, "Horizontal"},
                                                                    {FillMethod::Radial360, "Radial360"}};
};

// A picture (or a plain colour) filling its rectangle. A filled image shows only a part:
// from the left edge (horizontal) or clockwise from the top (radial), `fillAmount` 0 to 1.
class Image : public Graphic {
  public:
    Sprite* sprite = nullptr;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Emit(UiDrawList& out, const UiRect& rect, const Color& tint, float scale) const override;

    void SetFillAmount(float amount);
};

}  // namespace gp
