#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/ui/UiDrawList.h"

namespace gp {

class World;
class Canvas;
class Button;
class GameObject;
class UiPainter;

// Lays out every active canvas, routes pointers and keyboard shortcuts to buttons, and
// draws the canvases over the 3D view when a renderer is there. Layout and routing need
// no window: headless runs and tests use the same code.
class UiSystem final : public EngineSystem {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // Pointer presses and releases, and shortcut keys, after the frame's Update.
    void AfterUpdate(float dt) override;

    // The window in pixels (the canvases' reference size in headless runs).
    glm::ivec2 screenSize() const;

    // What the canvases draw this frame, bottom first, in window pixels (valid until the
    // next call).
    const UiDrawList& BuildDrawList();

    // Something that catches a pointer, topmost last; `button` is the button it belongs
    // to (its own or its nearest parent's), if any. The list is made again only once game
    // code has run since it was last made (see World::hookSerial): a player program may ask
    // about every button of a screen without walking the canvases each time.
    struct Hit {
        UiRect rect;
        Button* button = nullptr;
        bool interactable = false;
    };
    const std::vector<Hit>& BuildHits();
    // The button that a press at `position` (window pixels) reaches, if any.
    Button* ButtonAt(glm::vec2 position);

    // Draws the canvases with the GL context current (the renderer's overlay step).
    void DrawOverlay(glm::ivec2 windowSize);

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddButton(Button* button);
    void RemoveButton(Button* button);

  private:
    struct CanvasWalk;
    // Makes the hit list, and the draw list when one is given.
    void Walk(UiDrawList* draw);
    std::vector<Canvas*> SortedCanvases() const;
    void RoutePointers();
    void RouteShortcuts();
    // Draws in the renderer's overlay step once there is a renderer.
    void HookRenderer();

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Button*> buttons_;
    std::unordered_map<int, Ref<Button>> pressedBy_;  // pointer id -> button it pressed
    std::vector<Ref<Button>> pressedByKey_;           // in the order they were pressed
    // Kept between frames so that a steady screen allocates nothing.
    UiDrawList draw_;
    std::vector<Hit> hits_;
    std::uint64_t hitsMadeAt_ = 0;
    bool hitsMade_ = false;
    std::unique_ptr<UiPainter> painter_;
    bool hooked_ = false;
};

}  // namespace gp
