#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace gp {

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, const char*> values[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

// DejaVu Sans in its rectangle, wrapped at its width, each line aligned. Unlike images, texts let touches
// through unless raycastTarget is set.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() { raycastTarget = false; }
    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Emit(UiDrawList& out, const UiRect& rect, const Color& tint, float scale) const override;
};

}  // namespace gp
