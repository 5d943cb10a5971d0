/*
 * Gives a menu keyboard focus. Each Update reads the keys, rebuilds the list of usable buttons
 * when it is needed, drops a focus that is no longer in that list, then moves or clicks and places
 * the frame. Next and Nearest both read focus_ and candidates_, so Collect has to run before them
 * and focus_ changes only after they return.
 */
#include "menus/MenuNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace gp {

namespace {
constexpr float kHighlightMargin = 4.0f;  // canvas units around the focused button
constexpr float kRowTolerance = 12.0f;    // buttons this close in height read as one row

// A null button, or one without a RectTransform, gets a default rectangle, so callers need no
// check.
UiRect RectOf(const Button* b) {
    const RectTransform* r = b ? b->GetComponent<RectTransform>() : nullptr;
    return r ? r->rect() : UiRect{};
}

// The comparisons are strict: rectangles that merely share an edge do not overlap, while a button
// partly on screen does.
bool Overlaps(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Reading order: rows from the top, each from the left.
bool Before(const Button* a, const Button* b) {
    // Canvas y grows upward, so the greater center y is the higher row.
    const glm::vec2 ca = RectOf(a).center(), cb = RectOf(b).center();
    if (std::abs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;
    return ca.x < cb.x;
}
}  // namespace

void MenuNavigation::describe(Fields& f) {
    f("highlight", highlight);
}

void MenuNavigation::Validate(Problems& problems) const {
    if (!highlight) problems.Error("highlight", "expected the focus frame's RectTransform");
}

void MenuNavigation::Start() {
    highlight->gameObject()->SetActive(false);
}

void MenuNavigation::Update() {
    const bool shift = Input::GetKey(SDL_SCANCODE_LSHIFT) || Input::GetKey(SDL_SCANCODE_RSHIFT);
    const bool tab = Input::GetKeyDown(SDL_SCANCODE_TAB);
    const bool activate = Input::GetKeyDown(SDL_SCANCODE_RETURN) ||
                          Input::GetKeyDown(SDL_SCANCODE_KP_ENTER) || Input::GetKeyDown(SDL_SCANCODE_SPACE);
    glm::vec2 arrow{0.0f};
    if (Input::GetKeyDown(SDL_SCANCODE_LEFT)) arrow.x = -1.0f;
    if (Input::GetKeyDown(SDL_SCANCODE_RIGHT)) arrow.x = 1.0f;
    if (Input::GetKeyDown(SDL_SCANCODE_UP)) arrow.y = 1.0f;
    if (Input::GetKeyDown(SDL_SCANCODE_DOWN)) arrow.y = -1.0f;
    const bool moved = tab || arrow != glm::vec2(0.0f);

    // Collected afresh because buttons can be hidden, disabled or slid away between frames. With
    // no key pressed and no focus the old list may stay, since nothing below reads it then.
    if (moved || activate || focus_) Collect();
    Button* current = focus_.get();
    const bool stillThere =
        current && std::find(candidates_.begin(), candidates_.end(), current) != candidates_.end();
    // A lost focus is not handed to a neighbour; the next Tab or arrow starts again at the first
    // button.
    if (!stillThere) current = nullptr;

    // A move wins over a click in the same frame, so Enter never presses a button the player is
    // just leaving.
    if (moved) {
        if (!current)
            current = candidates_.empty() ? nullptr : candidates_.front();
        else if (tab)
            current = Next(shift ? -1 : 1);
        else if (Button* b = Nearest(arrow.x, arrow.y))
            current = b;
    } else if (activate && current) {
        current->Click();
    }
    focus_.reset(current);
    PlaceHighlight();
}

// Takes the button without checking that it is usable; the next Update drops it if Collect does
// not list it. Null hides the frame.
void MenuNavigation::Focus(Button* button) {
    focus_.reset(button);
    PlaceHighlight();
}

void MenuNavigation::Collect() {
    candidates_.clear();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const UiRect screen = canvas ? canvas->rect() : Canvas::RectOf(nullptr);
    for (Button* b : GetComponentsInChildren<Button>())
        if (b->TakesInput() && Overlaps(RectOf(b), screen)) candidates_.push_back(b);
    std::stable_sort(candidates_.begin(), candidates_.end(), Before);
}

Button* MenuNavigation::Next(int direction) const {
    const auto at = std::find(candidates_.begin(), candidates_.end(), focus_.get());
    if (at == candidates_.end()) return candidates_.empty() ? nullptr : candidates_.front();
    const auto n = static_cast<std::ptrdiff_t>(candidates_.size());
    // Adding n keeps the remainder from going negative. With 5 buttons, a step back from index 0
    // gives (0 - 1 + 5) % 5 = 4, and a step forward from 4 gives 0.
    const std::ptrdiff_t i = ((at - candidates_.begin()) + direction + n) % n;
    return candidates_[static_cast<std::size_t>(i)];
}

Button* MenuNavigation::Nearest(float dx, float dy) const {
    const glm::vec2 way{dx, dy};
    const UiRect from = RectOf(focus_.get());
    // Buttons in line with the focused one (their spans across the way overlap) come first,
    // the nearest of them; otherwise the nearest, counting sideways distance as well.
    const int across = dx != 0.0f ? 1 : 0;
    Button* best = nullptr;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates_) {
        if (b == focus_.get()) continue;
        const UiRect r = RectOf(b);
        const glm::vec2 d = r.center() - from.center();
        const float along = glm::dot(d, way);
        // Drops buttons behind the focused one or level with it along the pressed direction.
        if (along <= 1.0f) continue;
        const bool inLine = r.min[across] < from.max[across] && from.min[across] < r.max[across];
        const float score = inLine ? along : along + std::abs(d[across]);
        // Being in line outranks any score. Pressing right, an in-line button 300 units away beats
        // one 100 along and 80 to the side, although that one scores 180. On equal scores the
        // earlier in reading order stays, and null leaves the focus where it was.
        if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = b;
            bestInLine = inLine;
            bestScore = score;
        }
    }
    return best;
}

void MenuNavigation::PlaceHighlight() {
    Button* b = focus_.get();
    highlight->gameObject()->SetActive(b != nullptr);
    if (!b) return;
    const UiRect r = RectOf(b);
    // With anchors and pivot all at the lower left, position and size can be set straight from the
    // rectangle. A 100 by 40 button at (200, 50) gets a frame at (196, 46) measuring 108 by 48.
    highlight->anchorMin = highlight->anchorMax = highlight->pivot = glm::vec2(0.0f);
    highlight->anchoredPosition = r.min - glm::vec2(kHighlightMargin);
    highlight->sizeDelta = r.size() + glm::vec2(2.0f * kHighlightMargin);
}

}  // namespace gp
