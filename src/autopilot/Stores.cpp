#include "autopilot/Stores.h"

#include "autopilot/Hands.h"
#include "autopilot/ScreenView.h"

namespace gp {

namespace {
constexpr float kLowBelow = 0.3f;     // of the magazine: a quiet moment is used to reload
constexpr float kReloadTakes = 2.5f;  // seconds: the reload is not pressed again meanwhile
constexpr float kDropTakes = 60.0f;   // seconds for the plane to come and its crates to land

// The drops owned, as the count on the button shows them.
int DropsOn(const ScreenView::ShownButton& supply) {
    for (const std::string& t : supply.texts)
        if (const auto n = ReadNumber(t)) return *n;
    return 0;
}
}  // namespace

void Stores::Read(const ScreenView& view) {
    rounds_ = view.NumberBelow("AMMUNITION");
    const std::string* total = view.TextRightOf("/");
    magazine_ = total ? ReadNumber(*total) : std::nullopt;
    rockets_ = view.IconsBelow("ROCKETS");
    missiles_ = view.IconsBelow("MISSILES");
}

void Stores::Forget() {
    reloadedAt_ = calledAt_ = -100.0f;
}

bool Stores::MagazineLow() const {
    return rounds_ && magazine_ && static_cast<float>(*rounds_) < kLowBelow * static_cast<float>(*magazine_);
}

void Stores::Refill(const ScreenView& view, Hands& hands, float clock, bool quiet) {
    if (quiet && MagazineLow() && clock - reloadedAt_ > kReloadTakes) {
        const ScreenView::ShownButton* reload = view.Button("RELOAD");
        if (reload && reload->interactable) {
            hands.Tap(reload->button, reload->rect.center());
            reloadedAt_ = clock;
        }
    }
    if (LauncherEmpty() && clock - calledAt_ > kDropTakes) {
        const ScreenView::ShownButton* supply = view.Button("SUPPLY");
        if (supply && supply->interactable && DropsOn(*supply) > 0) {
            hands.Tap(supply->button, supply->rect.center());
            calledAt_ = clock;
        }
    }
}

}  // namespace gp
