#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <unordered_map>

#include "platform/ui/SpriteMeshPainter.h"
#include "platform/ui/UiDrawList.h"

struct ImGuiContext;
struct ImFont;
struct ImVec2;

namespace gp {

class Sprite;

// Draws a UI draw list with Dear ImGui's draw lists, font atlas (DejaVu Sans) and OpenGL 3
// back end, in a context of its own. A sprite that covers much of the window and is smooth
// enough (the blood splash) is drawn as a colour mesh instead, in its place among the others:
// software GL spends far more on sampling a texture at every pixel than on blending a colour.
// Made on the first overlay draw, with a GL context current.
class UiPainter {
  public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // `items` are laid out for a screen of `screen` pixels; the window has `window` pixels.
    void Paint(const UiDrawList& items, glm::ivec2 screen, glm::ivec2 window);

  private:
    struct Frame;
    Frame BeginFrame(glm::ivec2 screen, glm::ivec2 window);
    void PaintRect(const Frame& frame, const UiDrawItem& item, ImVec2 bottomRight, float uvRight);
    bool PaintAsMesh(const Frame& frame, const UiDrawItem& item);
    void PaintHorizontalFill(const Frame& frame, const UiDrawItem& item);
    void PaintRadialFill(const Frame& frame, const UiDrawItem& item);
    void PaintText(const Frame& frame, const UiDrawItem& item);
    void* TextureOf(const Sprite* sprite);

    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::unordered_map<const Sprite*, unsigned> textures_;
    SpriteMeshPainter meshes_;
    // This frame's meshes, for ImGui's callbacks; a deque keeps their places while it grows.
    struct MeshDraw;
    std::deque<MeshDraw> meshDraws_;
};

}  // namespace gp
