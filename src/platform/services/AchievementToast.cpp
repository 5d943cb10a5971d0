/*
 * Shows queued achievement names one at a time on a small panel, fading each in and out. Enqueue
 * starts a name at once when none is showing; otherwise Update takes the next from the queue when
 * the current one has had its time. An empty `showing_` is the mark for "nothing on screen", so
 * queued names must not be empty.
 */
#include "platform/services/AchievementToast.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/Ads.h"
#include "platform/services/Overlay.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gp {

namespace {
constexpr float kFadeSeconds = 0.25f;
}

void AchievementToast::describe(Fields& f) {
    f("showSeconds", showSeconds);
    f("nameText", nameText);
    f("group", group);
}

void AchievementToast::Update() {
    // Under an ad card the toast would run out unseen: it waits for the card to go.
    if (const Ads* ads = World::Current().GetSystem<Ads>(); ads && ads->card()) return;
    if (showing_.empty()) {
        ShowNext();
        return;
    }
    // Unscaled: a toast earned just before a pause still goes away.
    shownFor_ += Time::unscaledDeltaTime;
    // Cleared before ShowNext, which returns early on an empty queue and would otherwise leave the
    // old name marked as showing.
    if (shownFor_ >= showSeconds) {
        showing_.clear();
        ShowNext();
        return;
    }
    // The nearer end of the showing time sets the alpha. With 3 seconds, 0.1 s after the start and
    // 0.1 s before the end both give 0.1 / 0.25 = 0.4, and the middle is clamped to 1. A
    // showSeconds under 0.5 never reaches full alpha.
    const float fade = std::min(shownFor_, showSeconds - shownFor_) / kFadeSeconds;
    if (group) group->alpha = std::clamp(fade, 0.0f, 1.0f);
}

void AchievementToast::Enqueue(std::string name) {
    queue_.push_back(std::move(name));
    if (showing_.empty()) ShowNext();
}

void AchievementToast::ShowNext() {
    // Serves both outcomes: a new name fades in from nothing, and with an empty queue the panel
    // stays invisible.
    if (group) group->alpha = 0.0f;
    if (queue_.empty()) return;
    showing_ = std::move(queue_.front());
    queue_.pop_front();
    shownFor_ = 0.0f;
    // A copy, since `showing_` has to keep the name as the mark that the toast is busy.
    if (nameText) nameText->text = showing_;
}

AchievementToast* AchievementToast::Create(World& world) {
    GameObject* root = overlay::Canvas(world, "AchievementToast", overlay::kToastOrder);
    auto* toast = root->AddComponent<AchievementToast>();

    GameObject* panel = overlay::Element(world, "Panel", root, {0.5f, 1}, {0.5f, 1}, {0, -70}, {520, 96});
    panel->AddComponent<Image>()->color = Color(0.06f, 0.07f, 0.09f, 0.85f);
    toast->group = panel->AddComponent<CanvasGroup>();
    toast->group->alpha = 0.0f;
    toast->group->blocksRaycasts = false;  // never in the way of the controls under it

    // The title is anchored to one half of the panel's height (0.5 to 1) and the name below to the
    // other (0 to 0.5).
    auto* title =
        overlay::Element(world, "Title", panel, {0, 0.5f}, {1, 1}, {0, -4}, {-24, -8})->AddComponent<Text>();
    title->text = "Achievement unlocked";
    title->fontSize = 22;
    title->alignment = TextAnchor::MiddleCenter;
    title->color = Color(1.0f, 0.82f, 0.3f, 1.0f);

    toast->nameText =
        overlay::Element(world, "Name", panel, {0, 0}, {1, 0.5f}, {0, 4}, {-24, -8})->AddComponent<Text>();
    toast->nameText->fontSize = 26;
    toast->nameText->alignment = TextAnchor::MiddleCenter;
    return toast;
}

}  // namespace gp
