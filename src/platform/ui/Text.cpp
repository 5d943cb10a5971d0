/*
 * Turns a string into one text draw item, passing the rectangle and alignment on without measuring
 * the text; an empty string adds nothing.
 */
#include "platform/ui/Text.h"

namespace gp {

void Text::describe(Fields& f) {
    DescribeGraphic(f);
    f("text", text);
    f("fontSize", fontSize);
    f("alignment", alignment);
}

void Text::Validate(Problems& problems) const {
    if (fontSize < 1 || fontSize > 300) problems.Error("fontSize", "expected a font size from 1 to 300");
}

void Text::Emit(UiDrawList& out, const UiRect& rect, const Color& tint, float scale) const {
    if (text.empty()) return;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.color = tint;
    item.text = text;
    // Size 14 at a scale of 1.5 becomes 21, in window pixels like the rectangle.
    item.fontSize = static_cast<float>(fontSize) * scale;
    item.alignment = alignment;
    out.push_back(std::move(item));
}

}  // namespace gp
