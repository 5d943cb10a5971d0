/*
 * Turns an image's sprite, tint and fill settings into one draw item, or into none when a filled
 * image is empty.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/Sprite.h"

namespace gp {

void Image::describe(Fields& f) {
    DescribeGraphic(f);
    f("sprite", sprite);
    f("imageType", imageType);
    f("fillMethod", fillMethod);
    f("fillAmount", fillAmount);
}

void Image::Validate(Problems& problems) const {
    if (fillAmount < 0.0f || fillAmount > 1.0f) problems.Error("fillAmount", "expected a fill from 0 to 1");
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Emit(UiDrawList& out, const UiRect& rect, const Color& tint, float /*scale*/) const {
    UiDrawItem item;
    item.rect = rect;
    item.color = tint;
    item.sprite = sprite;
    if (imageType == ImageType::Filled) {
        // An empty fill adds no item. A Simple image skips this test and is drawn whole even at 0.
        if (fillAmount <= 0.0f) return;
        item.kind = fillMethod == FillMethod::Horizontal ? UiDrawItem::Kind::HorizontalFill
                                                         : UiDrawItem::Kind::RadialFill;
        // The field is public and can bypass SetFillAmount's clamp, so 1.5 is drawn as 1.
        item.fill = std::min(fillAmount, 1.0f);
    }
    out.push_back(std::move(item));
}

}  // namespace gp
