#pragma once

#include <glm/glm.hpp>
#include <string>

namespace gp {

class World;
class GameObject;

// The services draw through the game's UI model, on canvases of their own over every
// screen of the game, kept across scene loads.
namespace overlay {

constexpr int kToastOrder = 900;  // over the HUD
constexpr int kCardOrder = 1000;  // over everything

// A canvas at the reference resolution in the surviving scene.
GameObject* Canvas(World& world, const std::string& name, int sortingOrder);
// An element under `parent` anchored between `anchorMin` and `anchorMax` (fractions of the
// parent), placed by `position` from the anchors and sized by `sizeDelta`.
GameObject* Element(World& world, const std::string& name, GameObject* parent, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 position = glm::vec2(0.0f),
                    glm::vec2 sizeDelta = glm::vec2(0.0f));

}  // namespace overlay
}  // namespace gp
