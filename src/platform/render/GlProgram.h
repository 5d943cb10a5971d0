#pragma once

#include <GL/glew.h>

#include <string>

namespace gp {

// A linked vertex and fragment shader pair.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; on failure answers false with the compiler's log in `error`.
    bool Build(const char* name, const char* vertex, const char* fragment, std::string& error);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

// The programs the renderer draws with.
namespace shaders {
extern const char* kMeshVertex;
extern const char* kMeshFragment;
extern const char* kParticleVertex;
extern const char* kParticleFragment;
extern const char* kFullscreenVertex;
extern const std::string kNightVisionFetchFragment;  // needs GL_EXT_shader_framebuffer_fetch
extern const std::string kNightVisionTextureFragment;
extern const char* kMarkerVertex;
extern const char* kMarkerFragment;
}  // namespace shaders

}  // namespace gp
