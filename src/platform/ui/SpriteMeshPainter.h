#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>

#include "platform/core/Color.h"
#include "platform/render/GlProgram.h"

namespace gp {

class Sprite;

// Draws large, smooth sprites as colour meshes (see SpriteMesh) with OpenGL: each sprite's
// mesh is made and uploaded once, and drawn over any rectangle with a tint. Works inside the
// UI's GL state (blending on, no depth), with a GL context current.
class SpriteMeshPainter {
  public:
    SpriteMeshPainter() = default;
    ~SpriteMeshPainter();
    SpriteMeshPainter(const SpriteMeshPainter&) = delete;
    SpriteMeshPainter& operator=(const SpriteMeshPainter&) = delete;

    // Whether `sprite` has a mesh close enough to the picture and small enough to be worth it.
    bool CanPaint(const Sprite* sprite);
    // `rect` is left, top, right and bottom in window pixels (y down); `window` its size.
    void Paint(const Sprite* sprite, glm::vec4 rect, const Color& tint, glm::vec2 window);

  private:
    struct Uploaded {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int count = 0;
    };
    const Uploaded* Upload(const Sprite* sprite);

    std::unordered_map<const Sprite*, std::unique_ptr<Uploaded>> meshes_;  // null: a texture suits it better
    GlProgram program_;
    bool built_ = false;
};

}  // namespace gp
