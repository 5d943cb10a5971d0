/*
 * Turns a camera's settings and pose into layer bits, matrices and screen positions. While
 * enabled, a camera is listed in the world's RenderScene, where `main` looks for it. Validate and
 * SetCullingMask resolve mask names through the same helper, one to report unknown names, the
 * other to store the bits that `Sees` reads. The matrices are worked out afresh on each call.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace gp {

namespace {
// Resolves mask names to bits; reports names that are no layer through `unknown`.
template <class OnUnknown>
std::uint32_t MaskBits(const ProjectSettings& project, const std::vector<std::string>& names,
                       OnUnknown unknown) {
    // Names apply in order, starting from no layers. With Gun as layer 3, "Everything", "-Gun"
    // gives 0xFFFFFFFF, then 0xFFFFFFF7; in the reverse order the removal would have no effect.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        const bool remove = !n.empty() && n[0] == '-';
        const std::string_view layer = remove ? std::string_view(n).substr(1) : std::string_view(n);
        std::uint32_t these = 0;
        if (layer == "Everything")
            these = 0xFFFFFFFFu;
        else if (auto index = project.LayerIndex(layer))
            these = 1u << (*index & 31);
        else {
            unknown(i, n);
            continue;
        }
        bits = remove ? (bits & ~these) : (bits | these);
    }
    return bits;
}
}  // namespace

void Camera::Validate(Problems& p) const {
    // Negated so that NaN is reported as well.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f))
        p.Error("fieldOfView", "must be between 0 and 180 degrees, found " + std::to_string(fieldOfView));
    if (!(nearClipPlane > 0.0f)) p.Error("nearClipPlane", "must be above 0");
    if (!(farClipPlane > nearClipPlane)) p.Error("farClipPlane", "must be beyond nearClipPlane");
    // Run only for its reports; the bits are dropped.
    MaskBits(world().project(), cullingMask, [&p](std::size_t i, const std::string& name) {
        p.Error("cullingMask/" + std::to_string(i),
                "\"" + name + "\" is not a layer of project.json (nor \"Everything\")");
    });
}

void Camera::Awake() {
    // Loaded data sets the names, not the bits, so they are resolved here.
    SetCullingMask(cullingMask);
}

void Camera::SetCullingMask(std::vector<std::string> names) {
    cullingMask = std::move(names);
    cullingBits_ = MaskBits(world().project(), cullingMask, [](std::size_t, const std::string&) {});
}

void Camera::OnEnable() {
    world().GetOrAddSystem<RenderScene>().cameras.Add(this);
}

void Camera::OnDisable() {
    // Looks the scene up without adding one, as there may be none to leave.
    if (auto* scene = world().GetSystem<RenderScene>()) scene->cameras.Remove(this);
}

glm::mat4 Camera::viewMatrix() const {
    // Built from position and rotation alone, so the object's scale does not distort the view.
    const glm::mat4 camToWorld =
        glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    // Our world has +X right of +Z forward; GL's view space looks along -Z with +X right:
    // mirroring z turns one into the other (and makes outward faces wind clockwise on screen).
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * Math::Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screenSize) const {
    return ProjectionOnto(screenSize)(world);
}

Camera::ScreenProjection Camera::ProjectionOnto(glm::ivec2 screenSize) const {
    const float aspect =
        screenSize.y > 0 ? static_cast<float>(screenSize.x) / static_cast<float>(screenSize.y) : 1.0f;
    ScreenProjection p;
    p.view_ = viewMatrix();
    p.projection_ = projectionMatrix(aspect);
    p.size_ = glm::vec2(screenSize);
    return p;
}

glm::vec3 Camera::ScreenProjection::operator()(const glm::vec3& world) const {
    const glm::vec4 view = view_ * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection_ * view;
    // Keeps the division finite for points level with the camera, where w nears 0. Behind it w is
    // negative and the position comes out mirrored, so callers should check z first.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to pixels: an x of 0.5 on a 1920 wide screen gives 1440. View space looks along
    // -Z, hence the sign change for distance.
    return {(ndc.x * 0.5f + 0.5f) * size_.x, (ndc.y * 0.5f + 0.5f) * size_.y, -view.z};
}

Camera* Camera::main() {
    World* w = World::current();
    auto* scene = w ? w->GetSystem<RenderScene>() : nullptr;
    if (!scene) return nullptr;
    // The tag wins whatever the depth; the order by depth is needed only when no camera has it.
    for (Camera* c : scene->cameras.items())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    const auto ordered = scene->CamerasByDepth();
    return ordered.empty() ? nullptr : ordered.front();
}

}  // namespace gp
