#include "platform/render/Renderer.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/SdlEventPump.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/HudMarkers.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screenshot.h"

namespace gp {

namespace {

constexpr int kMaxLights = 8;
constexpr int kOctagonCorners = 8;
// A terrain's part is drawn in its coarse form where that strays from the fine one by less than
// this many pixels on the screen (at a pixel some units' feet showed against the ground).
constexpr float kCoarseTerrainPixels = 0.5f;
// The optional glow pass (named in project.json): halos this many times a particle's size, this faint.
constexpr const char* kGlowPass = "glow";
constexpr float kGlowSize = 2.5f;
constexpr float kGlowStrength = 0.1f;

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec3 normal[3];  // the inverse transpose of the model's 3x3 part, for normals
};

struct BillboardInstance {
    glm::vec4 posSize;
    glm::vec4 color;
};

// A mesh on the GPU, uploaded once; the entry goes when the mesh it came from is gone.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    std::weak_ptr<const MeshData> source;
};

// One thing a camera draws: a renderer's mesh (fine or coarse), material and pose.
struct DrawItem {
    const MeshData* mesh;
    int material;
    const MeshRenderer* renderer;
    const std::shared_ptr<const MeshData>* source;  // what `mesh` comes from, to upload it
};

// What every camera of a frame shares: the target's size, the sun, the fog and the look.
struct FrameLook {
    glm::ivec2 size;
    float aspect;
    glm::vec3 sunDir, sunColor, ambient;
    glm::vec2 fogRange;
    glm::vec3 fogColor;
    const PostProcessVolume* nightVision;  // null: the normal look
    bool glow;                             // the optional glow pass is on
};

// One camera's matrices and the point lights nearest it.
struct CameraView {
    glm::mat4 view, viewProj;
    glm::vec3 position;
    float pixelsPerUnit;  // on screen, of a length square to the view at a distance of 1
    GLint lightCount = 0;
    glm::vec4 lightPos[kMaxLights];
    glm::vec3 lightColor[kMaxLights];
};

// About how many pixels a box spans on the screen (its widest, seen from its nearest).
float PixelsAcross(const Bounds& world, const CameraView& v) {
    const float radius = glm::length(world.extents);
    const float distance = glm::length(world.centre - v.position) - radius;
    return distance > 0.0f ? 2.0f * radius * v.pixelsPerUnit / distance : 1e9f;
}

FrameLook ReadLook(const RenderScene& scene, const ProjectSettings& project, glm::ivec2 size) {
    const RenderSettings* settings = scene.settings.latest();
    const bool fog = settings && settings->fog;
    const PostProcessVolume* volume = scene.volumes.latest();
    return {
        size,
        static_cast<float>(size.x) / static_cast<float>(size.y),
        settings ? settings->transform()->forward() : glm::normalize(glm::vec3(0.3f, -1, 0.5f)),
        settings ? glm::vec3(settings->sunColor.vec()) * settings->sunIntensity : glm::vec3(1),
        settings ? glm::vec3(settings->ambientColor.vec()) : glm::vec3(0.35f),
        fog ? glm::vec2(settings->fogStart, settings->fogEnd) : glm::vec2(1e8f, 2e8f),
        settings ? glm::vec3(settings->fogColor.vec()) : glm::vec3(0),
        volume && volume->look == PostLook::NightVision ? volume : nullptr,
        project.RendererFeatureActive(kGlowPass),
    };
}

// The share of the depth range taken by each camera that draws over the ones before it.
constexpr float kOverlayDepthSlice = 1.0f / 64.0f;

// The part of the depth range each camera draws into, in drawing order. A camera that draws over
// the ones before it (the gun over the world) takes a slice in front of theirs instead of
// clearing the depth, which software GL does at every pixel: the cameras since the last colour
// clear share the range, each later one nearer.
std::vector<glm::vec2> DepthRanges(const std::vector<Camera*>& cameras) {
    std::vector<glm::vec2> ranges(cameras.size());
    for (std::size_t first = 0; first < cameras.size();) {
        std::size_t end = first + 1;
        while (end < cameras.size() && cameras[end]->clearFlags == CameraClear::DepthOnly)
            ++end;
        for (std::size_t i = first; i < end; ++i) {
            const auto nearer = static_cast<float>(end - 1 - i);  // cameras after this one
            ranges[i] = {nearer * kOverlayDepthSlice,
                         i == first ? 1.0f : (nearer + 1.0f) * kOverlayDepthSlice};
        }
        first = end;
    }
    return ranges;
}

// Only a colour camera clears; the others draw in their own slice of the depth range.
void ClearFor(const Camera& camera) {
    if (camera.clearFlags != CameraClear::Color) return;
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

CameraView ViewOf(const Camera& camera, const RenderScene& scene, glm::ivec2 size, float aspect) {
    CameraView v;
    v.view = camera.viewMatrix();
    v.viewProj = camera.projectionMatrix(aspect) * v.view;
    v.position = camera.transform()->position();
    v.pixelsPerUnit = 0.5f * static_cast<float>(size.y) / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    std::vector<const Light*> lights(scene.lights.items().begin(), scene.lights.items().end());
    auto distance = [&v](const Light* l) { return glm::length(l->transform()->position() - v.position); };
    std::sort(lights.begin(), lights.end(),
              [&distance](const Light* a, const Light* b) { return distance(a) < distance(b); });
    if (lights.size() > kMaxLights) lights.resize(kMaxLights);
    v.lightCount = static_cast<GLint>(lights.size());
    for (std::size_t i = 0; i < lights.size(); ++i) {
        v.lightPos[i] = glm::vec4(lights[i]->transform()->position(), lights[i]->range);
        v.lightColor[i] = glm::vec3(lights[i]->color.vec()) * lights[i]->intensity;
    }
    return v;
}

std::string AvailableGl(SDL_Window* window) {
    SDL_GL_ResetAttributes();
    SDL_GLContext probe = SDL_GL_CreateContext(window);
    if (!probe) return std::string("no OpenGL context at all (") + SDL_GetError() + ")";
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string text = std::string("OpenGL ") + (version ? version : "of unknown version") + " (" +
                       (renderer ? renderer : "unknown renderer") + ")";
    SDL_GL_DeleteContext(probe);
    return text;
}

[[noreturn]] void TooOldGl(const std::string& have) {
    std::fprintf(stderr, "gunpost: OpenGL 3.3 or newer is needed; this machine has %s\n", have.c_str());
    std::exit(1);
}

}  // namespace

struct Renderer::Gpu {
    GlProgram mesh, particle, post, marker;
    bool fetchesPixels = false;  // night vision reads the window's pixels, the scene drawn there
    std::unordered_map<const MeshData*, GpuMesh> meshes;
    GLuint instanceVbo = 0, billboardVbo = 0, cornerVbo = 0, billboardVao = 0, emptyVao = 0;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    glm::ivec2 targetSize{0, 0};
    std::vector<DrawItem> items;
    std::vector<MeshInstance> instances;
    std::vector<BillboardInstance> billboards;
    std::vector<HudMark> marks;

    bool Init(std::string& error) {
        fetchesPixels = GLEW_EXT_shader_framebuffer_fetch;
        if (!mesh.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
            !particle.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error) ||
            !post.Build(
                "post", shaders::kFullscreenVertex,
                (fetchesPixels ? shaders::kNightVisionFetchFragment : shaders::kNightVisionTextureFragment)
                    .c_str(),
                error) ||
            !marker.Build("marker", shaders::kMarkerVertex, shaders::kMarkerFragment, error))
            return false;
        glGenBuffers(1, &instanceVbo);
        glGenBuffers(1, &billboardVbo);
        glGenBuffers(1, &cornerVbo);
        // A square (a strip) for the markers, then an octagon round the unit circle (a fan) for
        // the particles, which are clear outside it: a sixth fewer pixels to blend.
        std::vector<float> corners = {-1, -1, 1, -1, -1, 1, 1, 1};
        for (int k = 0; k < kOctagonCorners; ++k) {
            const float angle = (static_cast<float>(k) + 0.5f) * 2.0f * glm::pi<float>() / kOctagonCorners;
            const float reach = 1.0f / std::cos(glm::pi<float>() / kOctagonCorners);
            corners.insert(corners.end(), {reach * std::cos(angle), reach * std::sin(angle)});
        }
        glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                     GL_STATIC_DRAW);
        glGenVertexArrays(1, &billboardVao);
        glBindVertexArray(billboardVao);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        for (GLuint a = 1; a <= 2; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glGenVertexArrays(1, &emptyVao);
        glBindVertexArray(0);
        return true;
    }

    ~Gpu() {
        for (auto& [key, m] : meshes)
            Release(m);
        ReleaseTargets();
        const GLuint buffers[] = {instanceVbo, billboardVbo, cornerVbo};
        glDeleteBuffers(3, buffers);
        const GLuint arrays[] = {billboardVao, emptyVao};
        glDeleteVertexArrays(2, arrays);
    }

    static void Release(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }

    void ReleaseTargets() {
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteTextures(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        sceneFbo = sceneColor = sceneDepth = 0;
    }

    // The scene is drawn into a texture that post-processing reads.
    void EnsureTargets(glm::ivec2 size) {
        if (size == targetSize && sceneFbo) return;
        ReleaseTargets();
        targetSize = size;
        glGenTextures(1, &sceneColor);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);

        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    const GpuMesh* Upload(const std::shared_ptr<const MeshData>& data) {
        auto it = meshes.find(data.get());
        if (it != meshes.end() && !it->second.source.expired()) return &it->second;
        if (it != meshes.end()) {
            Release(it->second);
            meshes.erase(it);
        }
        for (auto e = meshes.begin(); e != meshes.end();) {
            if (e->second.source.expired()) {
                Release(e->second);
                e = meshes.erase(e);
            } else {
                ++e;
            }
        }
        GpuMesh m;
        m.source = data;
        m.count = static_cast<GLsizei>(data->indices.size());
        std::vector<float> interleaved;
        interleaved.reserve(data->positions.size() * 6);
        for (std::size_t i = 0; i < data->positions.size(); ++i) {
            const glm::vec3& p = data->positions[i];
            const glm::vec3& n = data->normals[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), Offset(3 * sizeof(float)));
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        // The parts' coarser forms follow the mesh's own indices.
        const std::size_t fine = data->indices.size() * sizeof(std::uint32_t);
        const std::size_t coarse = data->coarseIndices.size() * sizeof(std::uint32_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(fine + coarse), nullptr,
                     GL_STATIC_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(fine), data->indices.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(fine), static_cast<GLsizeiptr>(coarse),
                        data->coarseIndices.data());
        for (GLuint a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        return &(meshes[data.get()] = m);
    }

    // Points the bound VAO's per-instance attributes at `first` in the instance buffer.
    static void PointInstances(std::size_t first) {
        const std::size_t base = first * sizeof(MeshInstance);
        for (GLuint k = 0; k < 4; ++k)
            glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + 16 * k));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + 64));
        for (GLuint k = 0; k < 3; ++k)
            glVertexAttribPointer(7 + k, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  Offset(base + 80 + 12 * k));
    }

    static void PointBillboards(std::size_t first) {
        const std::size_t base = first * sizeof(BillboardInstance);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardInstance), Offset(base));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardInstance), Offset(base + 16));
    }

    // The normal look is the picture as drawn, straight into the window's back buffer; night
    // vision filters it there, or draws the scene into a texture first where the driver cannot
    // read the window's pixels in a shader.
    void BeginScene(const FrameLook& look) {
        const bool intoTexture = look.nightVision && !fetchesPixels;
        if (intoTexture) EnsureTargets(look.size);
        glBindFramebuffer(GL_FRAMEBUFFER, intoTexture ? sceneFbo : 0);
        glViewport(0, 0, look.size.x, look.size.y);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glDepthRange(0, 1);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // the view mirrors z (see Camera::viewMatrix)
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The meshes on the camera's layers that its view may take in, in batches of one mesh and
    // material. The sort keeps the order of the scene's list within a batch, so that what is
    // drawn first among equals does not depend on what else is in view.
    void GatherWhatItSees(const Camera& camera, const CameraView& v, const RenderScene& scene, bool cull,
                          RenderStats& stats) {
        const Frustum frustum(v.viewProj);
        items.clear();
        for (const MeshRenderer* r : scene.renderers.items()) {
            if (!camera.Sees(r->gameObject()->layer())) continue;
            const MeshData* data = r->meshData().get();
            if (!data) continue;
            const Bounds world = data->bounds.Transformed(r->transform()->localToWorldMatrix());
            if (cull && !frustum.MaySee(world)) {
                ++stats.culled;
                continue;
            }
            const std::shared_ptr<const MeshData>& source = r->MeshFor(PixelsAcross(world, v));
            items.push_back({source.get(), static_cast<int>(r->material), r, &source});
        }
        std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.mesh != b.mesh ? a.mesh < b.mesh : a.material < b.material;
        });
        instances.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            MeshInstance& inst = instances[i];
            inst.model = items[i].renderer->transform()->localToWorldMatrix();
            inst.color = items[i].renderer->color.vec();
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(inst.model)));
            inst.normal[0] = n[0];
            inst.normal[1] = n[1];
            inst.normal[2] = n[2];
        }
    }

    // One instanced draw per run of the same mesh and material; a lone mesh in parts (the
    // terrain) draws its parts, culled, each in the form its distance allows.
    void DrawOpaqueBatches(const CameraView& v, const FrameLook& look, bool cull, RenderStats& stats) {
        stats.objects += static_cast<int>(items.size());
        if (instances.empty()) return;
        glUseProgram(mesh.id());
        glUniformMatrix4fv(mesh.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
        glUniform3fv(mesh.Uniform("uCamPos"), 1, glm::value_ptr(v.position));
        glUniform3fv(mesh.Uniform("uSunDir"), 1, glm::value_ptr(look.sunDir));
        glUniform3fv(mesh.Uniform("uSunColor"), 1, glm::value_ptr(look.sunColor));
        glUniform3fv(mesh.Uniform("uAmbient"), 1, glm::value_ptr(look.ambient));
        glUniform2fv(mesh.Uniform("uFog"), 1, glm::value_ptr(look.fogRange));
        glUniform3fv(mesh.Uniform("uFogColor"), 1, glm::value_ptr(look.fogColor));
        glUniform1i(mesh.Uniform("uLightCount"), v.lightCount);
        glUniform4fv(mesh.Uniform("uLightPos"), kMaxLights, glm::value_ptr(v.lightPos[0]));
        glUniform3fv(mesh.Uniform("uLightColor"), kMaxLights, glm::value_ptr(v.lightColor[0]));
        Stream(instanceVbo, instances);
        const GLint materialSlot = mesh.Uniform("uMaterial");
        for (std::size_t first = 0; first < items.size();) {
            std::size_t end = first;
            while (end < items.size() && items[end].mesh == items[first].mesh &&
                   items[end].material == items[first].material)
                ++end;
            const GpuMesh& m = *Upload(*items[first].source);
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            PointInstances(first);
            glUniform1i(materialSlot, items[first].material);
            const MeshData& data = **items[first].source;
            if (end - first == 1 && data.parts.size() > 1) {
                DrawParts(data, instances[first].model, v, cull, stats);
            } else {
                glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(end - first));
                ++stats.drawCalls;
            }
            first = end;
        }
    }

    // Each part the view may take in (every part unculled), in its coarse form where that is
    // close enough (most of a wide terrain lies far off, in triangles a few pixels across, which
    // software GL pays for one by one); neighbouring parts of one form go in one draw.
    static void DrawParts(const MeshData& data, const glm::mat4& model, const CameraView& v, bool cull,
                          RenderStats& stats) {
        const Frustum view(v.viewProj);
        const float heightScale = glm::length(glm::vec3(model[1]));
        const auto coarseBase = static_cast<std::uint32_t>(data.indices.size());
        std::uint32_t from = 0, count = 0;
        auto flush = [&] {
            if (count == 0) return;
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                    Offset(from * sizeof(std::uint32_t)), 1);
            ++stats.drawCalls;
            count = 0;
        };
        for (const MeshPart& part : data.parts) {
            const Bounds world = part.bounds.Transformed(model);
            if (cull && !view.MaySee(world)) {
                flush();
                continue;
            }
            const glm::vec3 gap = glm::max(glm::abs(v.position - world.centre) - world.extents, glm::vec3(0));
            const bool coarse =
                part.coarseIndexCount > 0 &&
                part.coarseError * heightScale * v.pixelsPerUnit < kCoarseTerrainPixels * glm::length(gap);
            const std::uint32_t first = coarse ? coarseBase + part.coarseFirstIndex : part.firstIndex;
            if (count > 0 && from + count != first) flush();
            if (count == 0) from = first;
            count += coarse ? part.coarseIndexCount : part.indexCount;
        }
        flush();
    }

    // Particles as camera-facing quads: smoke (alpha-blended) first, then glows added over it.
    void DrawParticles(const Camera& camera, const CameraView& v, const FrameLook& look,
                       const ParticleSimulation& particles, RenderStats& stats) {
        billboards.clear();
        std::size_t alphaCount = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const ParticleBlend blend = pass == 0 ? ParticleBlend::Alpha : ParticleBlend::Additive;
            for (const ParticleSystem* s : particles.systems()) {
                if (s->blend != blend || !camera.Sees(s->gameObject()->layer())) continue;
                for (const Particle& p : s->particles())
                    billboards.push_back({glm::vec4(p.position, p.size), p.color.vec()});
            }
            if (pass == 0) alphaCount = billboards.size();
        }
        stats.particles += static_cast<int>(billboards.size());
        if (billboards.empty()) return;
        const glm::mat4 camToWorld = glm::inverse(v.view);
        glUseProgram(particle.id());
        glUniformMatrix4fv(particle.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
        glUniform3fv(particle.Uniform("uCamRight"), 1, glm::value_ptr(glm::vec3(camToWorld[0])));
        glUniform3fv(particle.Uniform("uCamUp"), 1, glm::value_ptr(glm::vec3(camToWorld[1])));
        glUniform3fv(particle.Uniform("uCamPos"), 1, glm::value_ptr(v.position));
        glUniform2fv(particle.Uniform("uFog"), 1, glm::value_ptr(look.fogRange));
        glUniform3fv(particle.Uniform("uFogColor"), 1, glm::value_ptr(look.fogColor));
        Stream(billboardVbo, billboards);
        glBindVertexArray(billboardVao);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        const std::size_t counts[2] = {alphaCount, billboards.size() - alphaCount};
        // The optional glow: the glowing particles once more, as wide faint halos.
        const int passes = look.glow ? 3 : 2;
        for (int pass = 0; pass < passes; ++pass) {
            const int set = pass == 0 ? 0 : 1;  // smoke, then glows (twice with the halos)
            if (counts[set] == 0) continue;
            glBlendFunc(GL_SRC_ALPHA, set == 0 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
            glUniform1i(particle.Uniform("uAdditive"), set);
            glUniform1f(particle.Uniform("uSizeScale"), pass == 2 ? kGlowSize : 1.0f);
            glUniform1f(particle.Uniform("uAlphaScale"), pass == 2 ? kGlowStrength : 1.0f);
            PointBillboards(set == 0 ? 0 : alphaCount);
            glDrawArraysInstanced(GL_TRIANGLE_FAN, 4, kOctagonCorners, static_cast<GLsizei>(counts[set]));
            ++stats.drawCalls;
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    // Back to the window; night vision filters the scene in it, or its texture into it.
    void PostProcess(const FrameLook& look, RenderStats& stats) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        if (!look.nightVision) return;
        glUseProgram(post.id());
        if (!fetchesPixels) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, sceneColor);
            glUniform1i(post.Uniform("uScene"), 0);
        }
        // The grain moves every frame.
        glUniform1ui(post.Uniform("uNoiseSeed"), static_cast<GLuint>(Time::frameCount) * 2654435761u);
        glUniform1f(post.Uniform("uVignette"), look.nightVision->vignette);
        glUniform1f(post.Uniform("uGrain"), look.nightVision->grain);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    // HUD markers over the objects in front of the main camera, and on the edge for the rest.
    void DrawMarkers(const RenderScene& scene, glm::ivec2 size, RenderStats& stats) {
        const HudMarkers* hud = HudMarkers::Instance();
        Camera* mainCamera = Camera::main();
        if (!hud || !mainCamera || scene.markers.items().empty()) return;
        hud->LayOut(scene, *mainCamera, size, marks);
        billboards.clear();
        for (const HudMark& m : marks)
            billboards.push_back({glm::vec4(m.at, hud->size, 0), hud->color.vec()});
        stats.markers = static_cast<int>(billboards.size());
        if (billboards.empty()) return;
        glUseProgram(marker.id());
        glUniform2f(marker.Uniform("uScreen"), static_cast<float>(size.x), static_cast<float>(size.y));
        Stream(billboardVbo, billboards);
        glBindVertexArray(billboardVao);
        PointBillboards(0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(billboards.size()));
        glDisable(GL_BLEND);
        ++stats.drawCalls;
    }

    // The UI's back end sets up its own state from nothing bound.
    static void HandOverToOverlay() {
        glBindVertexArray(0);
        glUseProgram(0);
    }

    template <class T>
    static void Stream(GLuint vbo, const std::vector<T>& data) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Orphaning the old storage lets the driver keep drawing from it while we refill.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data());
    }
};

bool Renderer::Open(World& world, const RendererOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::Log(std::string("no display (") + SDL_GetError() + "): running headless");
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; only take them when asked.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        Debug::Log("no display: running headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Debug::Log(std::string("no window (") + SDL_GetError() + "): running headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) TooOldGl(AvailableGl(window));
    SDL_GL_MakeCurrent(window, context);
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    glGetError();  // GLEW's probing of a core context leaves an error behind
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        TooOldGl(std::string("OpenGL ") + (version ? version : "?"));
    }
    auto gpu = std::make_unique<Gpu>();
    std::string error;
    if ((glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) || !gpu->Init(error)) {
        Debug::LogError(
            "cannot draw: " + (error.empty() ? std::string("GLEW failed to load OpenGL") : error) +
            "; running headless");
        gpu.reset();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    world.GetOrAddSystem<SdlEventPump>();
    world.AddSystem<Renderer>(world, window, context, std::move(gpu));
    Application::isHeadless = false;
    return true;
}

Renderer::Renderer(World& world, SDL_Window* window, void* glContext, std::unique_ptr<Gpu> gpu)
    : world_(world), window_(window), context_(glContext), gpu_(std::move(gpu)) {
    // The pump lives as long as the world, as this system does; no unsubscribe is needed.
    world.GetOrAddSystem<SdlEventPump>().events.Subscribe([this](const SDL_Event& e) {
        if (e.type != SDL_KEYDOWN || e.key.repeat) return;
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_F11 ||
            ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
            SetFullscreen(!isFullscreen());
    });
}

Renderer::~Renderer() {
    SDL_GL_MakeCurrent(window_, context_);
    gpu_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Renderer::windowSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Renderer::RequestScreenshot(std::filesystem::path path) {
    screenshotPath_ = std::move(path);
}

bool Renderer::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Renderer::SetFullscreen(bool on) {
    if (on != isFullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Renderer::displayRefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// A frame: every camera in depth order draws what it sees, then the post-processing look,
// the HUD markers, the UI, the screenshot if one was asked for, and the swap.
void Renderer::Draw() {
    Gpu& g = *gpu_;
    stats_ = {};
    FollowVSync();
    RenderScene& scene = world_.GetOrAddSystem<RenderScene>();
    const FrameLook look = ReadLook(scene, world_.project(), glm::max(windowSize(), glm::ivec2(1)));
    const auto* particles = world_.GetSystem<ParticleSimulation>();
    g.BeginScene(look);
    const std::vector<Camera*> cameras = scene.CamerasByDepth();
    const std::vector<glm::vec2> depthRanges = DepthRanges(cameras);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera* camera = cameras[i];
        ClearFor(*camera);
        glDepthRange(depthRanges[i].x, depthRanges[i].y);
        const CameraView view = ViewOf(*camera, scene, look.size, look.aspect);
        g.GatherWhatItSees(*camera, view, scene, culling_, stats_);
        g.DrawOpaqueBatches(view, look, culling_, stats_);
        if (particles) g.DrawParticles(*camera, view, look, *particles, stats_);
    }
    g.PostProcess(look, stats_);
    g.DrawMarkers(scene, look.size, stats_);
    Gpu::HandOverToOverlay();
    onDrawOverlay.Raise();
    WriteRequestedScreenshot(look.size);
    SDL_GL_SwapWindow(window_);
}

void Renderer::FollowVSync() {
    if (QualitySettings::vSyncCount == swapInterval_) return;
    swapInterval_ = QualitySettings::vSyncCount;
    SDL_GL_SetSwapInterval(swapInterval_ > 0 ? 1 : 0);
}

void Renderer::WriteRequestedScreenshot(glm::ivec2 size) {
    if (screenshotPath_.empty()) return;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom up; PNG's top down.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    std::string error;
    if (WritePng(screenshotPath_, size.x, size.y, rgba, error))
        Debug::Log("screenshot written to " + screenshotPath_.string());
    else
        Debug::LogError("screenshot failed: " + error);
    screenshotPath_.clear();
}

}  // namespace gp
