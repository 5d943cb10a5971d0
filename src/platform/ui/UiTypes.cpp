/*
 * Ties the UI component classes to the names they are registered under, in a single function.
 */
#include "platform/ui/UiTypes.h"

#include "platform/data/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace gp {

// The names are strings of their own, so renaming a class does not change them; a new component
// class needs a line here too.
void RegisterUiTypes() {
    Types::Register<Canvas>("Canvas");
    Types::Register<RectTransform>("RectTransform");
    Types::Register<CanvasGroup>("CanvasGroup");
    Types::Register<Image>("Image");
    Types::Register<Text>("Text");
    Types::Register<Slider>("Slider");
    Types::Register<Button>("Button");
    Types::Register<Outline>("Outline");
    Sprite::RegisterKind();
}

}  // namespace gp
