/*
 * Builds the objects the toast and the ad card are made of: a root canvas that survives scene
 * loads, and elements parented under it. Callers make the canvas first, since Element uses its
 * parent without a null check.
 */
#include "platform/services/Overlay.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace gp::overlay {

GameObject* Canvas(World& world, const std::string& name, int sortingOrder) {
    GameObject* g = world.CreateObject(name);
    world.DontDestroyOnLoad(g);
    // Qualified with gp::, because plain Canvas inside this namespace names the function itself.
    g->AddComponent<gp::Canvas>()->sortingOrder = sortingOrder;
    return g;
}

GameObject* Element(World& world, const std::string& name, GameObject* parent, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 position, glm::vec2 sizeDelta) {
    GameObject* g = world.CreateObject(name);
    g->transform()->SetParent(parent->transform());
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = position;
    r->sizeDelta = sizeDelta;
    return g;
}

}  // namespace gp::overlay
