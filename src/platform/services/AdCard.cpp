/*
 * Draws and runs the full-screen card that stands in for an ad. Create builds the UI and sets the
 * times; Update then counts unscaled time, shows the close button after its delay and ends the
 * card when its duration is over. A card ends in one of three ways: by time, by Close, or by being
 * destroyed from outside. `ended_` makes sure that only the first of them is reported to Ads.
 */
#include "platform/services/AdCard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/Ads.h"
#include "platform/services/Overlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace gp {

namespace {

// The card's picture, drawn once: a dusk sky over dunes, seen through a gun sight.
const Sprite& Picture() {
    // A function-local static: the pixels are computed on the first call and every later card
    // shares them.
    static const Sprite picture = [] {
        constexpr int w = 384, h = 216;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h) * 4);
        const glm::vec3 low(0.96f, 0.62f, 0.32f), high(0.18f, 0.22f, 0.42f), sand(0.76f, 0.58f, 0.36f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;  // v: up
                // The two waves add at most 0.08 either way, so the dune line stays between 0.20
                // and 0.36 of the height, about rows 43 to 78 of 216.
                const float dune = 0.28f + 0.05f * std::sin(u * 9.0f) + 0.03f * std::sin(u * 23.0f + 1.0f);
                // Sand gets lighter with height, while the sky blends from `low` at the dune line
                // to `high` at the top.
                glm::vec3 c =
                    v < dune ? sand * (0.75f + 0.5f * v) : glm::mix(low, high, (v - dune) / (1 - dune));
                const float dx = static_cast<float>(x - w / 2), dy = static_cast<float>(y - h / 2);
                const float r = std::hypot(dx, dy);
                // Distances are in pixels from the centre (192, 108): rings at radius 70 and 30.
                // The cross leaves a gap of 8 around the centre and stops at 95, short of the edge
                // that darkens from 100.
                const bool ring = std::abs(r - 70.0f) < 2.0f || std::abs(r - 30.0f) < 1.2f;
                const bool cross = (std::abs(dx) < 1.2f || std::abs(dy) < 1.2f) && r > 8.0f && r < 95.0f;
                if (ring || cross) c = glm::vec3(0.08f, 0.08f, 0.08f);
                if (r > 100.0f) c *= 0.55f;  // the sight's dark edge
                std::uint8_t* p = &px[static_cast<std::size_t>(y * w + x) * 4];
                // Clamped before the conversion, because a float outside the range of the byte
                // type would be undefined behavior.
                for (int i = 0; i < 3; ++i)
                    p[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f);
                p[3] = 255;
            }
        return Sprite(w, h, std::move(px));
    }();
    return picture;
}

Text* AddText(GameObject* g, std::string text, int size, TextAnchor alignment) {
    auto* t = g->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = alignment;
    return t;
}

}  // namespace

void AdCard::describe(Fields& f) {
    f("placement", placement);
    f("duration", duration);
    f("closeDelay", closeDelay);
    f("elapsed", elapsed);
    f("closeButton", closeButton);
    f("countdown", countdown);
    f.action("Close", &AdCard::Close);
}

void AdCard::Update() {
    if (ended_) return;
    elapsed += Time::unscaledDeltaTime;
    // Tested before the button, so a card whose closeDelay is not shorter than its duration can
    // end without ever offering Close.
    if (elapsed >= duration) {
        End(true);
        return;
    }
    if (closeButton && canClose() && !closeButton->activeSelf()) closeButton->SetActive(true);
    if (countdown) {
        // Rounded up, so the text never reaches 0 while the card runs. With the default times and
        // 0.1 s elapsed it reads "Close in 2   Ad ends in 5"; from 2 s on, the first part is gone.
        const int left = static_cast<int>(std::ceil(duration - elapsed));
        countdown->text =
            (canClose()
                 ? ""
                 : "Close in " + std::to_string(static_cast<int>(std::ceil(closeDelay - elapsed))) + "   ") +
            "Ad ends in " + std::to_string(left);
    }
}

void AdCard::Close() {
    // The delay is checked here as well as by hiding the button, since the "Close" action in
    // describe calls this without the button.
    if (!ended_ && canClose()) End(false);
}

void AdCard::OnDestroy() {
    if (ended_) return;
    ended_ = true;
    // GetSystem and a null check rather than Ads::Get, which would add a new Ads system to a world
    // that has none, possibly while it is being torn down.
    if (Ads* ads = World::Current().GetSystem<Ads>()) ads->CardEnded(*this, Ads::CardEnd::Removed);
}

void AdCard::End(bool ranToEnd) {
    // Set before Destroy, so that OnDestroy does not report the same card again as Removed.
    // CardEnded comes before Destroy too, as it still reads the card's placement.
    ended_ = true;
    Ads::Get().CardEnded(*this, ranToEnd ? Ads::CardEnd::RanToEnd : Ads::CardEnd::Closed);
    gp::Destroy(gameObject());
}

AdCard* AdCard::Create(World& world, std::string placement, float duration, float closeDelay) {
    GameObject* root = overlay::Canvas(world, "AdCard", overlay::kCardOrder);
    auto* card = root->AddComponent<AdCard>();
    card->placement = std::move(placement);
    card->duration = duration;
    card->closeDelay = closeDelay;

    // A full-screen backdrop that also catches every touch meant for the game below.
    GameObject* back = overlay::Element(world, "Backdrop", root, {0, 0}, {1, 1});
    back->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.07f, 1.0f);

    GameObject* picture =
        overlay::Element(world, "Picture", back, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {768, 432});
    // The cast only fits the field's type. The picture is a const object shared by all cards, so
    // nothing may write through this pointer.
    picture->AddComponent<Image>()->sprite = const_cast<Sprite*>(&Picture());

    AddText(overlay::Element(world, "Line", back, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -210}, {900, 60}),
            "Hold the line: new waves are coming in.", 32, TextAnchor::MiddleCenter);
    card->countdown =
        AddText(overlay::Element(world, "Countdown", back, {1, 1}, {1, 1}, {-250, -40}, {460, 40}), "", 22,
                TextAnchor::MiddleRight);
    card->countdown->color = Color(0.8f, 0.8f, 0.8f, 1.0f);

    card->closeButton = overlay::Element(world, "Close", back, {1, 1}, {1, 1}, {-70, -100}, {110, 56});
    card->closeButton->AddComponent<Image>()->color = Color(0.85f, 0.85f, 0.85f, 1.0f);
    auto* button = card->closeButton->AddComponent<Button>();
    button->key = "Escape";
    button->clicked.Subscribe([card] { card->Close(); });
    Text* label = AddText(overlay::Element(world, "Label", card->closeButton, {0, 0}, {1, 1}), "Close", 24,
                          TextAnchor::MiddleCenter);
    label->color = Color::Black();
    // Hidden before the Update below, which turns it on again at once when closeDelay is 0.
    card->closeButton->SetActive(false);
    card->Update();  // the countdown's first text before the first frame draws
    return card;
}

}  // namespace gp
