/*
 * Draws sprites as vertex-coloured triangles with OpenGL. Upload builds a sprite's mesh on first
 * use, copies it into GL buffers and keeps the result under the sprite's address; CanPaint and
 * Paint both go through it. Paint also builds the shader program once, the first time it has a
 * mesh to draw, then sets the uniforms and draws.
 */
#include "platform/ui/SpriteMeshPainter.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteMesh.h"

namespace gp {

namespace {
// Off by at most this much (of 255) in any channel: the blood splash shows at 0.6 at most, so
// within 5 of 255 on the screen, smoothly. Software GL pays for every triangle: at 4 the splash
// took 5300 of them and cost 0.7 ms a frame more.
constexpr float kTolerance = 8.0f;
// Past this a mesh costs more than the texture it saves.
constexpr std::size_t kMostTriangles = 8192;

// Mesh positions run y up but uRect runs y down, so aPos.y 0 picks the bottom edge, uRect.w. The
// position then goes from pixels to clip space: in a window 800 wide, x 200 becomes -0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
uniform vec4 uRect;
uniform vec2 uWindow;
uniform vec4 uTint;
out vec4 vColor;
void main() {
    vec2 p = vec2(mix(uRect.x, uRect.z, aPos.x), mix(uRect.w, uRect.y, aPos.y));
    gl_Position = vec4(p.x / uWindow.x * 2.0 - 1.0, 1.0 - p.y / uWindow.y * 2.0, 0.0, 1.0);
    vColor = aColor * uTint;
}
)";

// GL interpolates the corner colours across each triangle, the same linear blend the splitter
// measured against the picture, so no texture is read.
const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; }
)";
}  // namespace

SpriteMeshPainter::~SpriteMeshPainter() {
    // Without a GL context (torn down first) the buffers went with it.
    if (!SDL_GL_GetCurrentContext()) return;
    for (const auto& [sprite, m] : meshes_) {
        // A null entry stands for a sprite without a mesh and owns no buffers.
        if (!m) continue;
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ebo);
    }
}

bool SpriteMeshPainter::CanPaint(const Sprite* sprite) {
    // The null test must come first, as Upload dereferences the sprite. The first call for a
    // sprite pays for splitting and uploading it.
    return sprite && Upload(sprite);
}

const SpriteMeshPainter::Uploaded* SpriteMeshPainter::Upload(const Sprite* sprite) {
    auto it = meshes_.find(sprite);
    // A stored null is returned as well, so a refused sprite is not split again on every call.
    if (it != meshes_.end()) return it->second.get();
    std::unique_ptr<Uploaded> uploaded;
    if (const auto mesh = SpriteMesh::Make(*sprite, kTolerance, kMostTriangles)) {
        uploaded = std::make_unique<Uploaded>();
        std::vector<float> vertices;
        vertices.reserve(mesh->positions.size() * 6);
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            const glm::vec2 p = mesh->positions[i];
            const glm::vec4 c = mesh->colors[i];
            vertices.insert(vertices.end(), {p.x, p.y, c.r, c.g, c.b, c.a});
        }
        glGenVertexArrays(1, &uploaded->vao);
        glBindVertexArray(uploaded->vao);
        glGenBuffers(1, &uploaded->vbo);
        glBindBuffer(GL_ARRAY_BUFFER, uploaded->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // A vertex is six floats, 24 bytes: the position at byte 0 and the colour at byte 8, in
        // the order they were inserted above.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        glGenBuffers(1, &uploaded->ebo);
        // The bound vertex array remembers this buffer, so Paint binds only the array. The array
        // must be unbound before the element buffer ever is.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uploaded->ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        uploaded->count = static_cast<int>(mesh->indices.size());
    }
    return (meshes_[sprite] = std::move(uploaded)).get();
}

void SpriteMeshPainter::Paint(const Sprite* sprite, glm::vec4 rect, const Color& tint, glm::vec2 window) {
    const Uploaded* m = Upload(sprite);
    if (!m) return;
    if (!built_) {
        // Set before building, so a failing build is tried and logged once rather than at every
        // paint.
        built_ = true;
        std::string error;
        if (!program_.Build("sprite mesh", kVertex, kFragment, error))
            Debug::LogError("cannot draw: " + error);
    }
    // A wholly clear sprite has a mesh with no triangles: CanPaint accepts it, and there is
    // nothing to draw.
    if (!program_.id() || m->count == 0) return;
    glUseProgram(program_.id());
    glUniform4f(program_.Uniform("uRect"), rect.x, rect.y, rect.z, rect.w);
    glUniform2f(program_.Uniform("uWindow"), window.x, window.y);
    glUniform4f(program_.Uniform("uTint"), tint.r, tint.g, tint.b, tint.a);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, m->count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace gp
