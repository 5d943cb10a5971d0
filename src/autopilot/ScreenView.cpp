#include "autopilot/ScreenView.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace gp {

namespace {

struct LookOfTag {
    std::string_view tag;
    SeenKind kind;
};
constexpr LookOfTag kLooks[] = {
    {"AirMech", SeenKind::Aircraft},
    {"Armor", SeenKind::Armour},
    {"Tank2", SeenKind::Armour},
    {"Soldier", SeenKind::Soldier},
    {"SupplyCrateRockets", SeenKind::Crate},
    {"SupplyCrateMissiles", SeenKind::Crate},
};

// A soldier is looked at by his torso; one whose torso leans more than 50 degrees (its up
// axis this low) lies on the ground, out of the fight.
constexpr std::string_view kTorso = "Body/Torso";
constexpr float kFallenBelow = 0.64f;

// Smaller than this on both sides, a plain picture is an icon (of a row that counts something).
constexpr float kIconSize = 48.0f;

// The player's bullets glow as they fly, and so do its rockets.
constexpr std::string_view kTracer = "Bullet";
constexpr std::string_view kRocket = "Rocket";

bool SameLetters(char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
}

float Area(const UiRect& r) {
    return r.size().x * r.size().y;
}

// What a finger at `p` presses: the topmost thing there that catches it (the hits list the
// topmost last), if it is a button that takes a press.
const Button* TopmostAt(const std::vector<UiSystem::Hit>& hits, glm::vec2 p) {
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->rect.Contains(p)) return it->interactable ? it->button : nullptr;
    return nullptr;
}

bool OnScreen(glm::vec2 p, glm::vec2 screen) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
}

}  // namespace

void ScreenView::Look() {
    units_.clear();
    buttons_.clear();
    UiSystem& ui = world_.GetOrAddSystem<UiSystem>();
    screen_ = glm::vec2(ui.screenSize());
    const Camera* camera = Camera::main();
    hasCamera_ = camera != nullptr;
    tracers_.clear();
    rockets_.clear();
    if (camera) LookForUnitsAndTracers(*camera);
    Read();
    LookForButtons();
}

void ScreenView::Read() {
    texts_.clear();
    icons_.clear();
    for (const UiDrawItem& item : world_.GetOrAddSystem<UiSystem>().BuildDrawList()) {
        if (item.color.a <= 0.0f || !OnScreen(item.rect.center(), screen_)) continue;
        if (item.kind == UiDrawItem::Kind::Text && !item.text.empty()) {
            texts_.push_back({item.text, item.rect.center(), item.rect});
        } else if (item.kind == UiDrawItem::Kind::Quad && item.rect.size().x < kIconSize &&
                   item.rect.size().y < kIconSize) {
            icons_.push_back(item.rect);
        }
    }
}

void ScreenView::LearnObjects() {
    const std::vector<GameObject*>& objects = world_.objects();
    if (world_.identitySerial() != learntAt_ || learntUpTo_ > objects.size()) {
        candidates_.clear();
        learntUpTo_ = 0;
        learntAt_ = world_.identitySerial();
    }
    for (; learntUpTo_ < objects.size(); ++learntUpTo_) {
        const GameObject* g = objects[learntUpTo_];
        if (!g) continue;  // a slot emptied by a destruction
        if (g->name() == kTracer) {
            candidates_.push_back({g, Candidate::Tracer, SeenKind::Soldier});
            continue;
        }
        if (g->name() == kRocket) {
            candidates_.push_back({g, Candidate::Rocket, SeenKind::Soldier});
            continue;
        }
        const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                       [g](const LookOfTag& l) { return g->tag() == l.tag; });
        if (look != std::end(kLooks)) candidates_.push_back({g, Candidate::Unit, look->kind});
    }
}

// One pass over the objects that may be units, tracers or rockets, in the order of their making.
void ScreenView::LookForUnitsAndTracers(const Camera& camera) {
    const Transform* eye = camera.gameObject()->transform();
    cameraPosition_ = eye->position();
    toCamera_ = glm::mat3_cast(glm::inverse(eye->rotation()));
    fieldOfView_ = camera.fieldOfView;
    const Camera::ScreenProjection onScreen = camera.ProjectionOnto(glm::ivec2(screen_));
    LearnObjects();
    for (const Candidate& c : candidates_) {
        const GameObject* g = c.object;
        if (!g->activeInHierarchy()) continue;
        // A soldier's launcher carries a rocket too; the post's fly on their own.
        if (c.sight == Candidate::Rocket && g->transform()->parent()) continue;
        if (c.sight == Candidate::Unit && !camera.Sees(g->layer())) continue;
        std::optional<glm::vec3> at =
            c.sight == Candidate::Unit ? Middle(*g, c.kind) : std::optional(g->transform()->position());
        if (!at) continue;
        const glm::vec3 s = onScreen(*at);
        if (s.z < camera.nearClipPlane || s.z > camera.farClipPlane || !OnScreen(glm::vec2(s), screen_))
            continue;
        if (c.sight == Candidate::Tracer) {
            tracers_.push_back(*at);
        } else if (c.sight == Candidate::Rocket) {
            rockets_.push_back(*at);
        } else {
            units_.push_back({g, c.kind, *at, glm::vec2(s), glm::length(*at - cameraPosition_)});
        }
    }
}

std::optional<glm::vec3> ScreenView::Middle(const GameObject& unit, SeenKind kind) {
    const Transform* t = unit.transform();
    if (kind == SeenKind::Soldier) {
        const Transform* torso = t->Find(kTorso);
        if (!torso) return t->position();
        if (torso->up().y < kFallenBelow) return std::nullopt;
        return torso->position();
    }
    // A vehicle keeps its shape: where its middle lies in it is worked out once.
    const auto known =
        std::find_if(shapes_.begin(), shapes_.end(), [&](const Shape& s) { return s.unit == &unit; });
    if (known != shapes_.end()) return t->TransformPoint(known->middle);
    std::erase_if(shapes_, [](const Shape& s) { return !s.unit; });
    // The middle of what is drawn, each part by its bulk.
    glm::vec3 sum(0.0f);
    float bulk = 0.0f;
    for (const MeshRenderer* r : unit.GetComponentsInChildren<MeshRenderer>()) {
        const glm::vec3 size = r->transform()->lossyScale();
        const float v = std::abs(size.x * size.y * size.z);
        sum += v * r->transform()->position();
        bulk += v;
    }
    const glm::vec3 middle = bulk > 0.0f ? t->InverseTransformPoint(sum / bulk) : glm::vec3(0.0f);
    shapes_.push_back({Ref<const GameObject>(&unit), middle});
    return t->TransformPoint(middle);
}

void ScreenView::LookForButtons() {
    const std::vector<UiSystem::Hit>& hits = world_.GetOrAddSystem<UiSystem>().BuildHits();
    for (const UiSystem::Hit& hit : hits) {
        gp::Button* b = hit.button;
        if (!b || std::any_of(buttons_.begin(), buttons_.end(),
                              [b](const ShownButton& s) { return s.button == b; }))
            continue;
        // The button's own rectangle comes first, before its label's. Panels wait off screen
        // or faded out until they slide in.
        const glm::vec2 middle = hit.rect.center();
        if (!OnScreen(middle, screen_) || CanvasGroup::Inherited(b->gameObject()).alpha <= 0.0f) continue;
        buttons_.push_back({b,
                            {},
                            hit.rect,
                            hit.interactable && TopmostAt(hits, middle) == b,
                            b->TakesInput() ? b->key : std::string()});
    }
    // Words belong to the smallest button they are drawn on: a card's own Play button says
    // "Play", not the card.
    for (const ShownText& t : texts_) {
        ShownButton* on = nullptr;
        for (ShownButton& s : buttons_)
            if (s.rect.Contains(t.middle) && (!on || Area(s.rect) < Area(on->rect))) on = &s;
        if (on) on->texts.push_back(t.text);
    }
}

bool ScreenView::ShownButton::Says(std::string_view words, bool prefix) const {
    for (const std::string& t : texts) {
        const std::string_view said =
            prefix ? std::string_view(t).substr(0, words.size()) : std::string_view(t);
        if (said.size() == words.size() && std::equal(said.begin(), said.end(), words.begin(), SameLetters))
            return true;
    }
    return false;
}

const ScreenView::ShownButton* ScreenView::Button(std::string_view words, bool prefix) const {
    for (const ShownButton& s : buttons_)
        if (s.Says(words, prefix)) return &s;
    return nullptr;
}

const ScreenView::ShownText* ScreenView::Find(std::string_view words) const {
    for (const ShownText& t : texts_)
        if (t.text.size() == words.size() &&
            std::equal(t.text.begin(), t.text.end(), words.begin(), SameLetters))
            return &t;
    return nullptr;
}

bool ScreenView::Shows(std::string_view words) const {
    return Find(words) != nullptr;
}

const ScreenView::ShownButton* ScreenView::ButtonInRowOf(std::string_view words) const {
    const ShownText* t = Find(words);
    if (!t) return nullptr;
    const ShownButton* best = nullptr;
    for (const ShownButton& b : buttons_) {
        const bool sameRow = b.rect.min.y <= t->middle.y && t->middle.y <= b.rect.max.y;
        if (sameRow && b.rect.min.x >= t->rect.max.x && (!best || b.rect.min.x < best->rect.min.x)) best = &b;
    }
    return best;
}

const std::string* ScreenView::TextRightOf(std::string_view words) const {
    const ShownText* t = Find(words);
    if (!t) return nullptr;
    const ShownText* best = nullptr;
    for (const ShownText& o : texts_) {
        const bool sameRow = std::abs(o.middle.y - t->middle.y) < t->rect.size().y * 0.5f;
        if (&o != t && sameRow && o.middle.x > t->middle.x && (!best || o.middle.x < best->middle.x))
            best = &o;
    }
    return best ? &best->text : nullptr;
}

const ScreenView::ShownText* ScreenView::Below(std::string_view words) const {
    const ShownText* caption = Find(words);
    if (!caption) return nullptr;
    const ShownText* best = nullptr;
    for (const ShownText& o : texts_) {
        const bool under = o.rect.max.y <= caption->rect.min.y + 1.0f && o.rect.min.x < caption->rect.max.x &&
                           o.rect.max.x > caption->rect.min.x;
        if (under && (!best || o.rect.max.y > best->rect.max.y ||
                      (o.rect.max.y == best->rect.max.y && o.rect.min.x < best->rect.min.x)))
            best = &o;
    }
    return best;
}

const std::string* ScreenView::TextAbove(std::string_view words) const {
    const ShownText* caption = Find(words);
    if (!caption) return nullptr;
    const ShownText* best = nullptr;
    for (const ShownText& o : texts_) {
        const bool over = o.rect.min.y >= caption->rect.max.y - 1.0f && o.rect.min.x < caption->rect.max.x &&
                          o.rect.max.x > caption->rect.min.x;
        if (over && (!best || o.rect.min.y < best->rect.min.y)) best = &o;
    }
    return best ? &best->text : nullptr;
}

std::optional<int> ReadNumber(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

std::optional<int> ScreenView::NumberBelow(std::string_view words) const {
    const ShownText* t = Below(words);
    return t ? ReadNumber(t->text) : std::nullopt;
}

std::optional<int> ScreenView::IconsBelow(std::string_view words) const {
    const ShownText* caption = Find(words);
    if (!caption) return std::nullopt;
    // A row of icons starts under the caption's first letters and runs right, evenly spaced.
    const UiRect* first = nullptr;
    for (const UiRect& r : icons_)
        if (r.max.y <= caption->rect.min.y + 1.0f && std::abs(r.min.x - caption->rect.min.x) < kIconSize &&
            (!first || r.max.y > first->max.y))
            first = &r;
    if (!first) return 0;
    int n = 0;
    for (const UiRect& r : icons_)
        if (std::abs(r.min.y - first->min.y) < 1.0f && r.min.x >= first->min.x - 1.0f) ++n;
    return n;
}

glm::vec2 ScreenView::OffsetFromCrosshair(glm::vec3 world) const {
    const glm::vec3 local = toCamera_ * (world - cameraPosition_);
    const float right = glm::degrees(std::atan2(local.x, local.z));
    const float up = glm::degrees(std::atan2(local.y, std::hypot(local.x, local.z)));
    return {right, up};
}

}  // namespace gp
