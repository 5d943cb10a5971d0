#include "autopilot/ScreenView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace gp {

namespace {

struct LookOfTag {
    std::string_view tag;
    SeenKind kind;
    float middleHeight;  // from the unit's origin (on the ground for ground units) to its middle
};
constexpr LookOfTag kLooks[] = {
    {"AirMech", SeenKind::Aircraft, 0.0f},
    {"Armor", SeenKind::Armour, 1.2f},
    {"Tank2", SeenKind::Armour, 1.2f},
    {"Soldier", SeenKind::Soldier, 1.0f},
    {"SupplyCrateRockets", SeenKind::Crate, 0.4f},
    {"SupplyCrateMissiles", SeenKind::Crate, 0.4f},
};

bool SameWords(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void ScreenView::Look() {
    units_.clear();
    buttons_.clear();
    UiSystem& ui = world_.GetOrAddSystem<UiSystem>();
    screen_ = glm::vec2(ui.screenSize());
    const Camera* camera = Camera::main();
    hasCamera_ = camera != nullptr;
    if (camera) LookForUnits(*camera);
    LookForButtons();
}

void ScreenView::LookForUnits(const Camera& camera) {
    const Transform* eye = camera.gameObject()->transform();
    cameraPosition_ = eye->position();
    toCamera_ = glm::mat3_cast(glm::inverse(eye->rotation()));
    fieldOfView_ = camera.fieldOfView;
    const glm::ivec2 size(screen_);
    for (const LookOfTag& look : kLooks)
        for (const GameObject* g : world_.FindGameObjectsWithTag(look.tag)) {
            if (!g->activeInHierarchy() || !camera.Sees(g->layer())) continue;
            const glm::vec3 middle = g->transform()->position() + glm::vec3(0.0f, look.middleHeight, 0.0f);
            const glm::vec3 s = camera.WorldToScreenPoint(middle, size);
            if (s.z < camera.nearClipPlane || s.z > camera.farClipPlane) continue;
            if (s.x < 0.0f || s.y < 0.0f || s.x > screen_.x || s.y > screen_.y) continue;
            units_.push_back({g, look.kind, middle, glm::vec2(s), glm::length(middle - cameraPosition_)});
        }
}

void ScreenView::LookForButtons() {
    UiSystem& ui = world_.GetOrAddSystem<UiSystem>();
    const std::vector<UiSystem::Hit> hits = ui.BuildHits();
    for (const UiSystem::Hit& hit : hits) {
        gp::Button* b = hit.button;
        if (!b || std::any_of(buttons_.begin(), buttons_.end(),
                              [b](const ShownButton& s) { return s.button == b; }))
            continue;
        // The button's own rectangle comes first, before its label's. Panels wait off screen
        // or faded out until they slide in.
        const glm::vec2 middle = hit.rect.center();
        if (middle.x < 0.0f || middle.y < 0.0f || middle.x > screen_.x || middle.y > screen_.y) continue;
        if (CanvasGroup::Inherited(b->gameObject()).alpha <= 0.0f) continue;
        const Text* label = b->gameObject()->GetComponentInChildren<Text>();
        // A finger reaches it only where nothing lies on top of it.
        const bool reachable = ui.ButtonAt(middle) == b;
        buttons_.push_back({b, label ? label->text : std::string(), hit.rect, hit.interactable && reachable});
    }
}

const ScreenView::ShownButton* ScreenView::Button(std::string_view label) const {
    for (const ShownButton& s : buttons_)
        if (SameWords(s.label, label)) return &s;
    return nullptr;
}

std::optional<std::string> ScreenView::TextOf(std::string_view objectName) const {
    for (const GameObject* g : world_.objects())
        if (g->name() == objectName && g->activeInHierarchy())
            if (const Text* t = g->GetComponent<Text>(); t && t->enabled()) return t->text;
    return std::nullopt;
}

glm::vec2 ScreenView::OffsetFromCrosshair(glm::vec3 world) const {
    const glm::vec3 local = toCamera_ * (world - cameraPosition_);
    const float right = glm::degrees(std::atan2(local.x, local.z));
    const float up = glm::degrees(std::atan2(local.y, std::hypot(local.x, local.z)));
    return {right, up};
}

}  // namespace gp
