#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gp {

// An optional pass of the renderer, which a scene may switch off (the glow: desktops have the
// fill rate for it, phones may not).
struct RendererFeature {
    std::string name;
    bool active = true;
};

// Tags, layer names, which layers collide, the physics step, gravity and the renderer's
// optional passes (data/project.json).
struct ProjectSettings {
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, 32> layers{};
    // collides[a] has bit b set when layer a collides with layer b; symmetric.
    std::array<std::uint32_t, 32> collides{};
    float fixedTimestep = 0.02f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<RendererFeature> rendererFeatures;

    ProjectSettings() {
        layers[0] = "Default";
        collides.fill(0xFFFFFFFFu);
    }
    bool HasTag(std::string_view tag) const;
    // The layer's index, from its name or its number as text.
    std::optional<int> LayerIndex(std::string_view nameOrNumber) const;
    // Listed and active; a pass the project does not list is off.
    bool RendererFeatureActive(std::string_view name) const;
    bool LayersCollide(int a, int b) const { return (collides[a & 31] >> (b & 31)) & 1u; }
};

}  // namespace gp
