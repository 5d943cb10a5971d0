#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace gp::test {

// A world with one canvas at its reference size, and helpers to hang elements under it.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        RegisterUiTypes();
        canvasObject = tw.Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // An element of `size` centred at `center` (canvas units, from the bottom left) under `parent`.
    GameObject* Element(const std::string& name, glm::vec2 center, glm::vec2 size,
                        GameObject* parent = nullptr) {
        GameObject* g = tw.Create(name);
        g->transform()->SetParent((parent ? parent : canvasObject)->transform());
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = glm::vec2(0.0f);
        r->anchoredPosition = center;
        r->sizeDelta = size;
        if (parent) {
            // Centres are given in canvas units: make them relative to the parent's corner.
            r->anchoredPosition -= parent->GetComponent<RectTransform>()->rect().min;
        }
        return g;
    }

    InputSystem& input() { return tw->GetOrAddSystem<InputSystem>(); }
    UiSystem& ui() { return tw->GetOrAddSystem<UiSystem>(); }

    TestWorld tw;
    GameObject* canvasObject;
    Canvas* canvas;
};

}  // namespace gp::test
