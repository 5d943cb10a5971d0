#include "autopilot/ScreenView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/TerrainMesh.h"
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

// How big a unit of each kind looks, in metres across its largest side, as a player knows it.
float SizeOf(SeenKind kind) {
    switch (kind) {
        case SeenKind::Aircraft:
            return 10.0f;
        case SeenKind::Armour:
            return 5.0f;
        case SeenKind::Soldier:
            return 1.8f;
        case SeenKind::Crate:
            return 1.2f;
    }
    return 1.0f;
}

// The pixels across a unit must cover to be noticed: a few where the eye looks, more towards
// the edges of the screen, fewer through the scope, where the eye is on the narrow view. A unit
// already followed, or under a radar mark, is seen while it covers one.
constexpr float kNoticedAtCrosshair = 3.0f;
constexpr float kNoticedAtEdge = 6.0f;
constexpr float kScopeAttention = 0.5f;
constexpr float kZoomedBelow = 51.0f;  // degrees of field of view: the scope is up
constexpr float kFollowedDownTo = 1.0f;
// A radar mark hangs a few metres over its unit's middle.
constexpr float kMarkHangsUpTo = 4.0f;

// The ground is looked along in steps this long, and the eye's first metres are the post's own.
constexpr float kSightStep = 4.0f;
constexpr float kPostReach = 3.0f;
constexpr int kGroundSamples = 64;  // each way, to learn how high the ground rises

// Folds the ASCII letters only, as tolower does in the C locale the game runs in, without a
// library call for every letter compared.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(char x, char y) {
    return Lower(x) == Lower(y);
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

void ScreenView::Forget() {
    glanceDue_ = true;
    followed_.clear();
    units_.clear();
    buttons_.clear();
    texts_.clear();
    icons_.clear();
    marks_.clear();
}

void ScreenView::Look(float dt) {
    sinceGlance_ += dt;
    const bool glance = glanceDue_ || sinceGlance_ >= glanceSeconds_;
    if (glance) {
        glanceDue_ = false;
        sinceGlance_ = 0.0f;
        ++glances_;
    }
    UiSystem& ui = world_.GetOrAddSystem<UiSystem>();
    screen_ = glm::vec2(ui.screenSize());
    const Camera* camera = Camera::main();
    hasCamera_ = camera != nullptr;
    units_.clear();
    tracers_.clear();
    rockets_.clear();
    if (glance) {
        Read();
        buttons_.clear();
        LookForButtons();
        const HudMarkers* radar = HudMarkers::Instance();
        const RenderScene* scene = world_.GetSystem<RenderScene>();
        if (radar && scene && camera) {
            radar->LayOut(*scene, *camera, glm::ivec2(screen_), marks_);
        } else {
            marks_.clear();
        }
    }
    if (!camera) {
        followed_.clear();
        return;
    }
    LookAtCamera(*camera);
    LearnObjects();
    LookForTracers();
    if (glance) {
        NoticeUnits(*camera);
    } else {
        FollowUnits(*camera);
    }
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
        tracerCandidates_.clear();
        rocketCandidates_.clear();
        learntUpTo_ = 0;
        learntAt_ = world_.identitySerial();
    }
    for (; learntUpTo_ < objects.size(); ++learntUpTo_) {
        const GameObject* g = objects[learntUpTo_];
        if (!g) continue;  // a slot emptied by a destruction
        if (g->name() == kTracer) {
            tracerCandidates_.push_back(g);
            continue;
        }
        if (g->name() == kRocket) {
            rocketCandidates_.push_back(g);
            continue;
        }
        const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                       [g](const LookOfTag& l) { return g->tag() == l.tag; });
        if (look != std::end(kLooks)) {
            candidates_.push_back({g, look->kind, nullptr, std::nullopt});
        } else if (!ground_) {
            // The ground keeps its shape for the scene: it is learnt once.
            if (const TerrainMesh* t = g->GetComponent<TerrainMesh>()) LearnGround(*t);
        }
    }
}

void ScreenView::LearnGround(const TerrainMesh& ground) {
    ground_.reset(&ground);
    groundTop_ = -1e9f;
    for (int i = 0; i <= kGroundSamples; ++i)
        for (int j = 0; j <= kGroundSamples; ++j) {
            const glm::vec2 at = (glm::vec2(i, j) / static_cast<float>(kGroundSamples) - 0.5f) * ground.size;
            groundTop_ = std::max(groundTop_, ground.HeightAt(at.x, at.y));
        }
}

bool ScreenView::Hidden(glm::vec3 point) const {
    if (!ground_ || !ground_->gameObject()->activeInHierarchy()) return false;
    const Transform* frame = ground_->transform();
    const glm::vec3 from = frame->InverseTransformPoint(cameraPosition_);
    const glm::vec3 to = frame->InverseTransformPoint(point);
    if (std::min(from.y, to.y) > groundTop_) return false;
    const float length = glm::length(to - from);
    const int steps = std::clamp(static_cast<int>(length / kSightStep), 1, 256);
    for (int i = 1; i < steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        if (f * length < kPostReach) continue;
        const glm::vec3 p = glm::mix(from, to, f);
        if (p.y < ground_->HeightAt(p.x, p.z)) return true;
    }
    return false;
}

void ScreenView::LookAtCamera(const Camera& camera) {
    const Transform* eye = camera.gameObject()->transform();
    cameraPosition_ = eye->position();
    toCamera_ = glm::mat3_cast(glm::inverse(eye->rotation()));
    fieldOfView_ = camera.fieldOfView;
    focal_ = screen_.y * 0.5f / std::tan(glm::radians(std::max(fieldOfView_, 1.0f)) * 0.5f);
    nearClip_ = camera.nearClipPlane;
    farClip_ = camera.farClipPlane;
}

// The camera's own projection, worked out from its pose and lens once a frame rather than
// through its matrices for every point.
std::optional<ScreenView::Sighting> ScreenView::Sight(glm::vec3 world) const {
    const glm::vec3 local = toCamera_ * (world - cameraPosition_);
    if (local.z < nearClip_ || local.z > farClip_) return std::nullopt;
    const glm::vec2 screen = screen_ * 0.5f + glm::vec2(local) * (focal_ / local.z);
    if (!OnScreen(screen, screen_)) return std::nullopt;
    return Sighting{screen, local.z};
}

void ScreenView::LookForTracers() {
    for (const GameObject* g : tracerCandidates_) {
        if (!g->activeInHierarchy()) continue;
        const glm::vec3 at = g->transform()->position();
        if (Sight(at)) tracers_.push_back(at);
    }
    // A soldier's launcher carries a rocket too; the post's fly on their own.
    for (const GameObject* g : rocketCandidates_) {
        if (!g->activeInHierarchy() || g->transform()->parent()) continue;
        const glm::vec3 at = g->transform()->position();
        if (Sight(at)) rockets_.push_back(at);
    }
}

void ScreenView::FollowUnits(const Camera& camera) {
    stillFollowed_.clear();
    for (const Followed& f : followed_) {
        const GameObject* g = f.unit.get();
        if (!g || !g->activeInHierarchy() || !camera.Sees(g->layer())) continue;
        const glm::vec3 at = g->transform()->TransformPoint(f.middle);
        const std::optional<Sighting> s = Sight(at);
        if (!s) continue;
        units_.push_back({g, f.kind, at, s->screen, glm::length(at - cameraPosition_)});
        stillFollowed_.push_back(f);
    }
    std::swap(followed_, stillFollowed_);
}

// One pass over the objects that may be units, in the order of their making.
void ScreenView::NoticeUnits(const Camera& camera) {
    stillFollowed_.clear();
    for (Candidate& c : candidates_) {
        const GameObject* g = c.object;
        if (!g->activeInHierarchy() || !camera.Sees(g->layer())) continue;
        const std::optional<glm::vec3> at = Middle(c);
        if (!at) continue;
        const std::optional<Sighting> s = Sight(*at);
        if (!s) continue;
        const float pixelsPerMetre = focal_ / s->depth;
        const bool followed =
            std::any_of(followed_.begin(), followed_.end(), [g](const Followed& f) { return f.unit == g; });
        if (SizeOf(c.kind) * pixelsPerMetre <
            NoticedFrom(s->screen, followed, Marked(s->screen, pixelsPerMetre)))
            continue;
        if (Hidden(*at)) continue;
        units_.push_back({g, c.kind, *at, s->screen, glm::length(*at - cameraPosition_)});
        stillFollowed_.push_back(
            {Ref<const GameObject>(g), c.kind, g->transform()->InverseTransformPoint(*at)});
    }
    std::swap(followed_, stillFollowed_);
}

float ScreenView::NoticedFrom(glm::vec2 screen, bool followed, bool marked) const {
    if (followed || marked) return kFollowedDownTo;
    const glm::vec2 middle = screen_ * 0.5f;
    const float offCentre =
        std::min(glm::length(screen - middle) / std::max(glm::length(middle), 1.0f), 1.0f);
    const float pixels = kNoticedAtCrosshair + (kNoticedAtEdge - kNoticedAtCrosshair) * offCentre;
    return zoomed() ? pixels * kScopeAttention : pixels;
}

bool ScreenView::zoomed() const {
    return fieldOfView_ < kZoomedBelow;
}

// A mark just over the unit, where a marker hangs: `pixelsPerMetre` there.
bool ScreenView::Marked(glm::vec2 screen, float pixelsPerMetre) const {
    if (marks_.empty()) return false;
    const float mark = HudMarkers::Instance() ? HudMarkers::Instance()->size : 0.0f;
    return std::any_of(marks_.begin(), marks_.end(), [&](const HudMark& m) {
        const glm::vec2 d = m.at - screen;
        return !m.edge && std::abs(d.x) <= mark && d.y >= -mark &&
               d.y <= kMarkHangsUpTo * pixelsPerMetre + mark;
    });
}

std::optional<glm::vec3> ScreenView::Middle(Candidate& c) const {
    const Transform* t = c.object->transform();
    if (c.kind == SeenKind::Soldier) {
        if (!c.torso) c.torso = t->Find(kTorso);
        if (!c.torso) return t->position();
        if (c.torso->up().y < kFallenBelow) return std::nullopt;
        return c.torso->position();
    }
    // A vehicle keeps its shape: where its middle lies in it is worked out once.
    if (!c.shape) {
        // The middle of what is drawn, each part by its bulk.
        glm::vec3 sum(0.0f);
        float bulk = 0.0f;
        for (const MeshRenderer* r : c.object->GetComponentsInChildren<MeshRenderer>()) {
            const glm::vec3 size = r->transform()->lossyScale();
            const float v = std::abs(size.x * size.y * size.z);
            sum += v * r->transform()->position();
            bulk += v;
        }
        c.shape = bulk > 0.0f ? t->InverseTransformPoint(sum / bulk) : glm::vec3(0.0f);
    }
    return t->TransformPoint(*c.shape);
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
