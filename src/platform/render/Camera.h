#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// color: clears to `backgroundColor` first; depthOnly: draws over the cameras before it (the gun
// camera over the world camera's picture).
enum class CameraClear { Color, DepthOnly };
template <>
struct EnumNames<CameraClear> {
    static constexpr std::pair<CameraClear, const char*> values[] = {{CameraClear::Color, "color"},
                                                                     {CameraClear::DepthOnly, "depthOnly"}};
};

// A perspective view from the object's pose, looking along its forward (+Z) axis. Cameras draw
// in order of `depth`; each sees the layers of its `cullingMask`: layer names, "Everything",
// and "-Name" to take a layer out ("Everything", "-Gun" is all but the gun).
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Color;
    Color backgroundColor{0.55f, 0.68f, 0.82f, 1.0f};
    std::vector<std::string> cullingMask{"Everything"};

    void describe(Fields& f) {
        f("fieldOfView", fieldOfView);
        f("nearClipPlane", nearClipPlane);
        f("farClipPlane", farClipPlane);
        f("depth", depth);
        f("clearFlags", clearFlags);
        f("backgroundColor", backgroundColor);
        f("cullingMask", cullingMask);
    }
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One bit per layer that this camera sees.
    std::uint32_t cullingBits() const { return cullingBits_; }
    bool Sees(int layer) const { return (cullingBits_ >> (layer & 31)) & 1u; }
    // Changes the mask at run time (same names as in data); unknown names are skipped.
    void SetCullingMask(std::vector<std::string> names);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Screen position in pixels (origin bottom left, y up) of a world point, and in z its
    // distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screenSize) const;
    // The same for many points of one frame: the camera's matrices are worked out once.
    class ScreenProjection {
      public:
        glm::vec3 operator()(const glm::vec3& world) const;

      private:
        friend class Camera;
        glm::mat4 view_{1.0f}, projection_{1.0f};
        glm::vec2 size_{0.0f};
    };
    ScreenProjection ProjectionOnto(glm::ivec2 screenSize) const;

    // The live camera tagged "MainCamera", else the live camera of lowest depth; null if none.
    static Camera* main();

  private:
    std::uint32_t cullingBits_ = 0xFFFFFFFFu;
};

}  // namespace gp
