#include "autopilot/MenuPlayer.h"

#include <iterator>
#include <string_view>

#include "autopilot/Hands.h"
#include "autopilot/ScreenView.h"

namespace gp {

namespace {
// What a player presses first when several are shown. A panel in front hides the buttons
// behind it from a finger, so "Close" is pressed only where it is the way on.
struct Choice {
    std::string_view words;
    bool prefix;                     // the button's words start so ("NEXT  [Enter]", "Battle 3")
    std::string_view onlyWithShown;  // pressed only while these words are on screen
    bool oncePerScene;
};
constexpr Choice kChoices[] = {
    {"RESUME", false, {}, false},
    {"NEXT", true, {}, false},
    {"FIGHT!", true, {}, false},
    {"PLAY AGAIN", true, "DEFEAT", false},
    {"MENU", true, "VICTORY", false},
    {"TURN THE DEVICE", false, {}, true},
    {"Turning (gyroscope)", false, {}, true},
    {"Close", false, {}, false},
    {"Play", false, {}, false},
    {"Battle ", true, {}, false},
};
static_assert(std::size(kChoices) <= 32, "one bit of chosenOnce_ per choice");
constexpr float kBetweenTaps = 0.5f;
}  // namespace

void MenuPlayer::Forget() {
    lookedFor_ = 0.0f;
    lastChoice_ = kNone;
    chosenOnce_ = 0;
}

bool MenuPlayer::Play(const ScreenView& view, Hands& hands, float dt) {
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
        const Choice& c = kChoices[i];
        if ((chosenOnce_ >> i) & 1u) continue;
        if (!c.onlyWithShown.empty() && !view.Shows(c.onlyWithShown)) continue;
        for (const ScreenView::ShownButton& b : view.buttons()) {
            if (!b.interactable || !b.Says(c.words, c.prefix)) continue;
            if (i != lastChoice_) {
                lastChoice_ = i;
                lookedFor_ = 0.0f;
            }
            lookedFor_ += dt;
            // A player reads a new screen before pressing, and waits for it to answer after.
            if (lookedFor_ >= skill_.reactionSeconds * 2.0f + kBetweenTaps) {
                hands.Tap(b.button, b.rect.center());
                if (c.oncePerScene) chosenOnce_ |= 1u << i;
                lookedFor_ = skill_.reactionSeconds * 2.0f;
            }
            return true;
        }
    }
    lastChoice_ = kNone;
    return false;
}

}  // namespace gp
