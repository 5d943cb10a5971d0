#include "autopilot/Stores.h"

#include <charconv>
#include <string_view>

#include "autopilot/Hands.h"
#include "autopilot/ScreenView.h"

namespace gp {

namespace {
constexpr float kLowBelow = 0.3f;     // of the magazine: a quiet moment is used to reload
constexpr float kReloadTakes = 2.5f;  // seconds: the reload is not pressed again meanwhile
constexpr float kDropTakes = 60.0f;   // seconds for the plane to come and its crates to land

// "77.24 %" -> 77.24.
std::optional<float> Percent(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || std::string_view(end, text.data() + text.size() - end) != " %")
        return std::nullopt;
    return value;
}

// The drops owned, as the count on the button shows them.
int DropsOn(const ScreenView::ShownButton& supply) {
    for (const std::string& t : supply.texts)
        if (const auto n = ReadNumber(t)) return *n;
    return 0;
}
}  // namespace

void Stores::Read(const ScreenView& view) {
    // The counters change only with a glance at the screen.
    if (view.glances() == readAt_) return;
    readAt_ = view.glances();
    lastHealth_ = health_;
    const std::string* health = view.TextAbove("HEALTH");
    health_ = health ? Percent(*health) : std::nullopt;
    rounds_ = view.NumberBelow("AMMUNITION");
    const std::string* total = view.TextRightOf("/");
    magazine_ = total ? ReadNumber(*total) : std::nullopt;
    rockets_ = view.IconsBelow("ROCKETS");
    missiles_ = view.IconsBelow("MISSILES");
}

void Stores::Forget() {
    readAt_ = ~std::uint64_t{0};
    health_.reset();
    lastHealth_.reset();
    reloadedAt_ = calledAt_ = -100.0f;
}

bool Stores::MagazineLow() const {
    return rounds_ && magazine_ && static_cast<float>(*rounds_) < kLowBelow * static_cast<float>(*magazine_);
}

void Stores::Refill(const ScreenView& view, Hands& hands, float clock, bool quiet) {
    if (quiet && MagazineLow() && clock - reloadedAt_ > kReloadTakes) {
        const ScreenView::ShownButton* reload = view.Button("RELOAD");
        if (reload && reload->interactable) {
            hands.Tap(reload->button.get(), reload->rect.center());
            reloadedAt_ = clock;
        }
    }
    if (LauncherEmpty() && clock - calledAt_ > kDropTakes) {
        const ScreenView::ShownButton* supply = view.Button("SUPPLY");
        if (supply && supply->interactable && DropsOn(*supply) > 0) {
            hands.Tap(supply->button.get(), supply->rect.center());
            calledAt_ = clock;
        }
    }
}

}  // namespace gp
