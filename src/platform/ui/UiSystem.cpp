#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenSystem.h"
#include "platform/ui/UiPainter.h"

namespace gp {

// One pass over a canvas tree: rectangles through the parents, groups inherited, drawing
// in hierarchy order (children over their parents, later siblings over earlier ones).
struct UiSystem::CanvasWalk {
    UiDrawList* draw = nullptr;
    std::vector<Hit>* hits = nullptr;
    float scale = 1.0f;
    // The kinds looked for, fetched once a walk rather than once for each component.
    const TypeInfo* rectType = &TypeInfo::Of<RectTransform>();
    const TypeInfo* groupType = &TypeInfo::Of<CanvasGroup>();
    const TypeInfo* imageType = &TypeInfo::Of<Image>();
    const TypeInfo* textType = &TypeInfo::Of<Text>();
    const TypeInfo* outlineType = &TypeInfo::Of<Outline>();
    const TypeInfo* buttonType = &TypeInfo::Of<Button>();

    // `button` is the nearest button at or above `g`, `pressable` whether it takes a press:
    // enabled, interactable, and every group above it interactable.
    void Visit(const GameObject* g, const UiRect& parent, CanvasGroup::State groups, Button* button,
               bool pressable, bool root) {
        if (!g->activeInHierarchy()) return;
        // One pass over the components, by exact type: this runs for every element every frame.
        const RectTransform* rt = nullptr;
        const Graphic* graphic = nullptr;
        const Outline* outline = nullptr;
        Button* own = nullptr;
        for (const auto& c : g->components()) {
            const Component* p = c.get();
            const TypeInfo* t = &p->typeInfo();
            if (t == rectType) {
                rt = static_cast<const RectTransform*>(p);
            } else if (t == groupType) {
                if (p->enabled()) groups = groups.Under(*static_cast<const CanvasGroup*>(p));
            } else if (t == imageType || t == textType) {
                if (!graphic && p->enabled()) graphic = static_cast<const Graphic*>(p);
            } else if (t == outlineType) {
                if (!outline && p->enabled()) outline = static_cast<const Outline*>(p);
            } else if (t == buttonType) {
                own = static_cast<Button*>(c.get());
            }
        }
        UiRect units = parent;
        if (root) {
            units = g->GetComponent<Canvas>()->rect();
        } else if (rt) {
            units = rt->PlaceIn(parent);
        }
        if (own) {
            button = own;
            pressable = own->isActiveAndEnabled() && own->interactable && groups.interactable;
        }
        const UiRect px = units.Scaled(scale);

        if (draw && graphic && groups.alpha > 0.0f) {
            if (outline) outline->Emit(*draw, *graphic, px, groups.alpha, scale);
            Color tint = graphic->color;
            tint.a *= groups.alpha;
            if (tint.a > 0.0f) graphic->Emit(*draw, px, tint, scale);
        }
        if (hits && groups.blocksRaycasts && ((graphic && graphic->raycastTarget) || own))
            hits->push_back({px, button, button && pressable});

        for (const Transform* child : g->transform()->children())
            Visit(child->gameObject(), units, groups, button, pressable, false);
    }
};

UiSystem::UiSystem(World& world) : world_(world) {
    // Made now, not from inside a button's action while the world walks its systems.
    world_.GetOrAddSystem<InputSystem>();
    world_.GetOrAddSystem<TweenSystem>();
    HookRenderer();
}

void UiSystem::HookRenderer() {
    if (hooked_) return;
    Renderer* renderer = world_.GetSystem<Renderer>();
    if (!renderer) return;
    hooked_ = true;
    // Both systems belong to the world and no frame runs while it tears them down, so the
    // subscription is never taken back.
    renderer->onDrawOverlay.Subscribe([this, renderer] { DrawOverlay(renderer->windowSize()); });
}

UiSystem::~UiSystem() = default;

glm::ivec2 UiSystem::screenSize() const {
    return world_.GetOrAddSystem<InputSystem>().screenSize();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}
void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}
void UiSystem::AddButton(Button* button) {
    if (std::find(buttons_.begin(), buttons_.end(), button) == buttons_.end()) buttons_.push_back(button);
}
void UiSystem::RemoveButton(Button* button) {
    std::erase(buttons_, button);
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

const UiDrawList& UiSystem::BuildDrawList() {
    // The hit list comes from the same walk: a player program reads the screen, then its buttons.
    Walk(&draw_);
    return draw_;
}

const std::vector<UiSystem::Hit>& UiSystem::BuildHits() {
    if (!hitsMade_ || hitsMadeAt_ != world_.hookSerial()) Walk(nullptr);
    return hits_;
}

void UiSystem::Walk(UiDrawList* draw) {
    if (draw) draw->clear();
    hits_.clear();
    hitsMade_ = true;
    hitsMadeAt_ = world_.hookSerial();
    for (Canvas* c : SortedCanvases()) {
        CanvasWalk w{draw, &hits_, c->scaleFactor()};
        w.Visit(c->gameObject(), c->rect(), CanvasGroup::Inherited(c->gameObject()), nullptr, false, true);
    }
}

Button* UiSystem::ButtonAt(glm::vec2 position) {
    const std::vector<Hit>& hits = BuildHits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->rect.Contains(position)) return it->interactable ? it->button : nullptr;
    return nullptr;
}

void UiSystem::AfterUpdate(float /*dt*/) {
    HookRenderer();
    RoutePointers();
    RouteShortcuts();
}

void UiSystem::RoutePointers() {
    InputSystem& in = world_.GetOrAddSystem<InputSystem>();
    for (const Pointer& p : in.pointers()) {
        // A grabbed mouse aims and presses nothing, but lets go of what it pressed before.
        const bool aiming = p.id == Pointer::kMouse && in.mouseGrabbed();
        if (p.pressedThisFrame && !aiming) {
            Button* b = ButtonAt(p.position);
            if (b && !b->isPressed()) {
                pressedBy_[p.id] = Ref<Button>(b);
                b->Press();
                hitsMade_ = false;  // its listeners may have changed the screen
            }
        }
        if (p.releasedThisFrame) {
            auto it = pressedBy_.find(p.id);
            if (it == pressedBy_.end()) continue;
            Ref<Button> ref = it->second;
            pressedBy_.erase(it);
            if (Button* b = ref.get()) b->Release();
            hitsMade_ = false;
            if (Button* b = ref.get(); b && ButtonAt(p.position) == b) b->Click();
            hitsMade_ = false;
        }
    }
}

void UiSystem::RouteShortcuts() {
    InputSystem& in = world_.GetOrAddSystem<InputSystem>();
    std::vector<Ref<Button>> candidates;
    for (Button* b : buttons_)
        if (b->shortcut() != SDL_SCANCODE_UNKNOWN && in.KeyDown(static_cast<SDL_Scancode>(b->shortcut())))
            candidates.emplace_back(b);
    for (Ref<Button>& ref : candidates) {
        Button* b = ref.get();
        if (!b || !b->TakesInput() || b->isPressed()) continue;
        pressedByKey_.push_back(ref);
        b->Press();
    }
    std::vector<Ref<Button>> releases;
    std::erase_if(pressedByKey_, [&](const Ref<Button>& b) {
        if (!b) return true;
        if (!in.KeyUp(static_cast<SDL_Scancode>(b->shortcut()))) return false;
        releases.push_back(b);
        return true;
    });
    for (Ref<Button>& ref : releases) {
        if (Button* b = ref.get()) b->Release();
        // The release may have destroyed or switched off the button.
        if (Button* b = ref.get(); b && b->TakesInput()) b->Click();
    }
}

void UiSystem::DrawOverlay(glm::ivec2 windowSize) {
    if (!painter_) painter_ = std::make_unique<UiPainter>();
    painter_->Paint(BuildDrawList(), screenSize(), windowSize);
}

}  // namespace gp
