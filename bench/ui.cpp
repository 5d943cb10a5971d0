// The UI's per-frame costs on a battle-screen-sized canvas: laying it out into a draw list,
// finding the button under a touch, a frame with a tap, and running many tweens.
#include <benchmark/benchmark.h>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A canvas with `panels` panels (a group each) of ten elements: an image with an outline,
// a text, and every other one a button.
struct Screen {
    test::TestWorld tw;
    std::vector<RectTransform*> rects;
    std::vector<Image*> images;

    explicit Screen(int panels) {
        RegisterUiTypes();
        GameObject* root = tw.Create("Canvas");
        root->AddComponent<Canvas>();
        for (int p = 0; p < panels; ++p) {
            GameObject* panel = Child(
                root, {60.0f * static_cast<float>(p % 20), 40.0f * static_cast<float>(p / 20)}, {300, 200});
            panel->AddComponent<CanvasGroup>();
            for (int i = 0; i < 10; ++i) {
                GameObject* e = Child(panel, {25.0f * static_cast<float>(i), 10}, {60, 30});
                images.push_back(e->AddComponent<Image>());
                e->AddComponent<Outline>();
                if (i % 2 == 0) e->AddComponent<Button>();
                Child(e, {0, 0}, {60, 30})->AddComponent<Text>()->text = "123";
            }
        }
    }
    GameObject* Child(GameObject* parent, glm::vec2 at, glm::vec2 size) {
        GameObject* g = tw.Create("e");
        g->transform()->SetParent(parent->transform());
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = glm::vec2(0.0f);
        r->anchoredPosition = at;
        r->sizeDelta = size;
        rects.push_back(r);
        return g;
    }
};

void BM_DrawList(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    UiSystem& ui = s.tw->GetOrAddSystem<UiSystem>();
    std::size_t items = 0;
    for (auto _ : state) {
        UiDrawList list = ui.BuildDrawList();
        items = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["elements"] = static_cast<double>(s.rects.size());
}
BENCHMARK(BM_DrawList)->Arg(5)->Arg(20);

void BM_ButtonUnderATouch(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    UiSystem& ui = s.tw->GetOrAddSystem<UiSystem>();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.ButtonAt({400, 100}));
}
BENCHMARK(BM_ButtonUnderATouch)->Arg(5)->Arg(20);

// A whole headless frame with the UI in it and a tap every other frame.
void BM_FrameWithTaps(benchmark::State& state) {
    Screen s(20);
    InputScript& script = s.tw->GetOrAddSystem<InputSystem>().Script();
    for (auto _ : state) {
        if (script.empty()) script.Tap({400, 100});
        s.tw.Step();
    }
}
BENCHMARK(BM_FrameWithTaps);

// Every image of the screen fading at once, restarted as they end.
void BM_Tweens(benchmark::State& state) {
    Screen s(20);
    for (Image* i : s.images)
        Tween::Fade(i, 0.0f, 1e6f, Ease::InOutBack);
    for (auto _ : state)
        s.tw.Step();
    state.counters["tweens"] = static_cast<double>(s.images.size());
}
BENCHMARK(BM_Tweens);

}  // namespace
}  // namespace gp
