#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

struct SDL_Window;

namespace gp {

class World;

struct RendererOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Gunpost";
    bool hidden = false;  // tests and screenshots: draw without showing the window
    bool fullscreen = false;
};

// What the last frame cost, for benchmarks and the debug overlay.
struct RenderStats {
    int drawCalls = 0;  // batches of meshes and of particles
    int objects = 0;    // mesh renderers drawn, summed over cameras
    int culled = 0;     // mesh renderers on a camera's layers but out of its view, not drawn
    int particles = 0;
    int markers = 0;
};

// The windowed back end: owns the SDL window and its OpenGL 3.3 core context and draws the
// frame in the world's Draw step. Per camera in depth order: a clear (a camera that draws over
// the ones before it takes a slice of the depth range in front of theirs instead), the meshes on
// its layers that its view takes in (the others are culled; small shapes with coarser meshes), in
// batches of one mesh and material, then its particles; then the post-processing look (the
// normal look is the picture as drawn; night vision filters it), the HUD markers,
// onDrawOverlay (the UI), a screenshot if one was asked for, and the swap. The window's size
// is read each frame, so resizing and the fullscreen toggle (F11, Alt+Enter) just work.
// Only Open makes one; headless worlds have none and draw nothing.
class Renderer final : public EngineSystem {
  public:
    // Opens the window and installs the renderer (and the SDL event pump) in `world`.
    // Without a display it logs one line, leaves the world headless and answers false.
    // OpenGL older than 3.3 is fatal: a message naming what the machine has, exit code 1.
    static bool Open(World& world, const RendererOptions& options = {});

    struct Gpu;
    Renderer(World& world, SDL_Window* window, void* glContext, std::unique_ptr<Gpu> gpu);
    ~Renderer() override;

    // Raised each frame with the GL context current, after the 3D scene and its
    // post-processing, before the screenshot and the swap.
    Event<> onDrawOverlay;
    // The drawable size in pixels.
    glm::ivec2 windowSize() const;
    // Writes the next finished frame (with its UI) to `path` as PNG.
    void RequestScreenshot(std::filesystem::path path);
    const RenderStats& stats() const { return stats_; }
    // Culling is on unless switched off, which draws the same picture at a higher cost: for
    // comparing the two.
    void SetCulling(bool on) { culling_ = on; }
    // For the UI's SDL and OpenGL back ends.
    SDL_Window* window() const { return window_; }
    void* glContext() const { return context_; }
    bool isFullscreen() const;
    // Full screen at the desktop's size, or back to the window.
    void SetFullscreen(bool on);
    // The refresh rate of the window's display in frames per second; 0 when SDL cannot tell.
    int displayRefreshRate() const;

    void Draw() override;

  private:
    void FollowVSync();
    void WriteRequestedScreenshot(glm::ivec2 size);

    World& world_;
    SDL_Window* window_;
    void* context_;
    std::unique_ptr<Gpu> gpu_;
    RenderStats stats_;
    std::filesystem::path screenshotPath_;
    int swapInterval_ = -1;
    bool culling_ = true;
};

}  // namespace gp
