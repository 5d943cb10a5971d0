#include "autopilot/MenuPlayer.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

#include "autopilot/Hands.h"

namespace gp {

namespace {
// What a player presses first when several are shown. A panel in front hides the buttons
// behind it from a finger, so "Close" is pressed only where it is the way on; the plan's
// upgrades are bought before the shop is closed.
struct Choice {
    std::string_view words;          // empty: the plan's upgrades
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
    {{}, false, {}, false},
    {"Close", false, {}, false},
    {"Upgrade shop", false, {}, true},
    {"Supply drop", true, {}, true},
    {"Play", false, {}, false},
    {"Battle ", true, {}, false},
};
static_assert(std::size(kChoices) <= 32, "one bit of chosenOnce_ per choice");
constexpr float kBetweenTaps = 0.5f;

// "$ 1250" -> 1250; no amount: nothing.
std::optional<int> Money(std::string_view text) {
    const std::size_t dollar = text.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    long long value = 0;
    bool digits = false;
    for (char c : text.substr(dollar + 1)) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = std::min(value * 10 + (c - '0'), 1'000'000'000LL);
            digits = true;
        } else if (digits || c != ' ') {
            break;
        }
    }
    return digits ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}

// A line whose last step is bought says so beside its name (or shows no buy button).
bool BoughtOut(const ScreenView& view, std::string_view line) {
    constexpr std::string_view kFull = "(full)";
    const std::string* says = view.TextRightOf(line);
    return says && says->ends_with(kFull);
}

int PriceOn(const ScreenView::ShownButton& b) {
    for (const std::string& t : b.texts)
        if (const auto m = Money(t)) return *m;
    return 0;
}
}  // namespace

MenuPlayer::MenuPlayer(AutopilotSkill skill, std::span<const std::string> skip) : skill_(skill) {
    for (const ShopWish& wish : skill.upgradePlan)
        if (std::find(skip.begin(), skip.end(), wish.line) == skip.end()) plan_.push_back(wish);
}

void MenuPlayer::Forget() {
    pick_.reset();
    readAt_ = ~std::uint64_t{0};
    lookedFor_ = 0.0f;
    lastChoice_ = kNone;
    chosenOnce_ = 0;
}

bool MenuPlayer::Play(const ScreenView& view, Hands& hands, float dt) {
    // What is shown changes only with a glance at the screen.
    if (view.glances() != readAt_) {
        readAt_ = view.glances();
        if (const std::string* cash = view.TextRightOf("Cash"))
            if (const auto m = Money(*cash)) cash_ = m;
        pick_ = Choose(view);
        pressed_ = false;
    }
    const std::optional<Pick>& pick = pick_;
    if (!pick) {
        lastChoice_ = kNone;
        return false;
    }
    if (pick->id != lastChoice_) {
        lastChoice_ = pick->id;
        lookedFor_ = 0.0f;
    }
    lookedFor_ += dt;
    // A player reads a new screen before pressing, and waits for it to answer after.
    // The next press waits for the next glance, which sees what this one changed.
    if (lookedFor_ >= skill_.reactionSeconds * 2.0f + kBetweenTaps && !pressed_) {
        // Where a finger cannot reach the button, its shortcut key shown on it can.
        if (pick->button->interactable) {
            hands.Tap(pick->button->button.get(), pick->button->rect.center());
        } else {
            hands.TapKey(pick->button->key);
        }
        if (pick->oncePerScene) chosenOnce_ |= 1u << pick->id;
        if (cash_) *cash_ -= pick->price;
        lookedFor_ = skill_.reactionSeconds * 2.0f;
        pressed_ = true;
    }
    return true;
}

std::optional<MenuPlayer::Pick> MenuPlayer::Choose(const ScreenView& view) const {
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
        const Choice& c = kChoices[i];
        if ((chosenOnce_ >> i) & 1u) continue;
        if (c.words.empty()) {
            if (auto upgrade = Upgrade(view)) return upgrade;
            continue;
        }
        if (!c.onlyWithShown.empty() && !view.Shows(c.onlyWithShown)) continue;
        for (const ScreenView::ShownButton& b : view.buttons())
            if ((b.interactable || !b.key.empty()) && b.Says(c.words, c.prefix) && Affordable(PriceOn(b)))
                return Pick{&b, i, PriceOn(b), c.oncePerScene};
    }
    return std::nullopt;
}

std::optional<MenuPlayer::Pick> MenuPlayer::Upgrade(const ScreenView& view) const {
    std::optional<Pick> wanted;
    float wantedCost = 0.0f;
    for (std::size_t i = 0; i < plan_.size(); ++i) {
        const ScreenView::ShownButton* buy = view.ButtonInRowOf(plan_[i].line);
        if (!buy || !buy->interactable || BoughtOut(view, plan_[i].line)) continue;
        const int price = PriceOn(*buy);
        if (price <= 0) continue;
        const float cost = static_cast<float>(price) / plan_[i].worth;
        if (!wanted || cost < wantedCost) {
            wanted = Pick{buy, std::size(kChoices) + i, price, false};
            wantedCost = cost;
        }
    }
    // What is wanted most waits for the cash, rather than the cash going on what is wanted less.
    if (wanted && Affordable(wanted->price)) return wanted;
    return std::nullopt;
}

}  // namespace gp
