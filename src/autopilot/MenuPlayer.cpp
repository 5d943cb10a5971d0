#include "autopilot/MenuPlayer.h"

#include "autopilot/Hands.h"
#include "autopilot/ScreenView.h"

namespace gp {

namespace {
// What a player presses first when several are shown. A panel in front hides the buttons
// behind it from a finger, so "Close" is pressed only where it is the way on.
struct Choice {
    std::string_view label;
    bool prefix;  // the label starts so ("Battle 3")
};
constexpr std::string_view kScheme = "Turning (gyroscope)";
constexpr Choice kChoices[] = {
    {"Next", false}, {"Close", false}, {kScheme, false}, {"Play", false}, {"Battle ", true},
};
constexpr float kBetweenTaps = 0.5f;
}  // namespace

void MenuPlayer::Forget() {
    lookedFor_ = 0.0f;
    lastChoice_ = {};
    schemeChosen_ = false;
}

bool MenuPlayer::Play(const ScreenView& view, Hands& hands, float dt) {
    for (const Choice& c : kChoices) {
        if (c.label == kScheme && schemeChosen_) continue;
        for (const ScreenView::ShownButton& b : view.buttons()) {
            const bool match = c.prefix ? b.label.starts_with(c.label) : b.label == c.label;
            if (!match || !b.interactable) continue;
            if (c.label != lastChoice_) {
                lastChoice_ = c.label;
                lookedFor_ = 0.0f;
            }
            lookedFor_ += dt;
            // A player reads a new screen before pressing, and waits for it to answer after.
            if (lookedFor_ >= skill_.reactionSeconds * 2.0f + kBetweenTaps) {
                hands.Tap(b.button, b.rect.center());
                if (c.label == kScheme) schemeChosen_ = true;
                lookedFor_ = skill_.reactionSeconds * 2.0f;
            }
            return true;
        }
    }
    lastChoice_ = {};
    return false;
}

}  // namespace gp
