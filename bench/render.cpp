// Frames per second of the showcase scene drawn by the OpenGL back end at 1280x720.
// Needs a display; run it under Xvfb with Mesa's software renderer, pinned to two cores:
//   LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24"
//   bench_render
// Without a display every benchmark reports that it skipped.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/LoadError.h"
#include "platform/data/Prefab.h"
#include "platform/data/ProjectFile.h"
#include "platform/fx/FxTypes.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace {

using namespace gp;

std::unique_ptr<World> MakeWorld() {
    RegisterRenderTypes();
    RegisterFxTypes();
    Debug::SetQuiet(true);
    WorldOptions options;
    options.dataRoot = GUNPOST_DATA_DIR;
    LoadErrors errors;
    options.project = LoadProjectSettings(options.dataRoot, errors);
    options.savePath = std::filesystem::temp_directory_path() / "gunpost-bench-render.db";
    return std::make_unique<World>(std::move(options));
}

// Extra units lined up across the field, cycling through every ground and air look.
void AddUnits(World& world, int count) {
    const char* looks[] = {"looks/soldier",      "looks/pickup",      "looks/apc",        "looks/tank",
                           "looks/armoured_car", "looks/attack_heli", "looks/scout_heli", "looks/soldier"};
    for (int i = 0; i < count; ++i) {
        Prefab* prefab = Prefab::Load(looks[i % 8]);
        const float x = static_cast<float>(i % 20 - 10) * 9.0f;
        const float z = 60.0f + static_cast<float>(i / 20) * 12.0f;
        const float y = (i % 8 == 5 || i % 8 == 6) ? 18.0f : 2.0f;
        world.pool().Spawn(prefab, {x, y, z}, glm::quat(1, 0, 0, 0));
    }
}

// Dust clouds drifting over the field until at least `count` particles are alive.
void AddParticles(World& world, int count) {
    for (int i = 0; i < 4; ++i) {
        GameObject* g = world.CreateObject("Dust");
        g->transform()->SetPosition({-30.0f + 20.0f * static_cast<float>(i), 3.0f, 45.0f});
        g->transform()->SetEulerAngles({-90, 0, 0});
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->blend = i % 2 ? ParticleBlend::Alpha : ParticleBlend::Additive;
        ps->lifetime = 4.0f;
        ps->rate = static_cast<float>(count) / 4.0f / ps->lifetime * 1.1f;
        ps->speed = 1.5f;
        ps->spread = 60.0f;
        ps->radius = 4.0f;
        ps->startColor = Color(0.8f, 0.7f, 0.5f, 0.5f);
        ps->Play();
    }
}

void BM_Showcase(benchmark::State& state) {
    auto world = MakeWorld();
    RendererOptions options;
    options.hidden = true;
    if (!Renderer::Open(*world, options)) {
        state.SkipWithError("no display");
        return;
    }
    QualitySettings::vSyncCount = 0;
    world->LoadSceneNow("showcase");
    AddUnits(*world, static_cast<int>(state.range(0)));
    AddParticles(*world, static_cast<int>(state.range(1)));
    if (state.range(2)) {                       // the night battles' look
        for (GameObject* g : world->objects())  // Find sees only active objects
            if (g && g->name().starts_with("PostProcess"))
                g->SetActive(g->name() == "PostProcessNightVision");
    }
    Renderer* renderer = world->GetSystem<Renderer>();
    if (!renderer) return state.SkipWithError("no renderer");
    renderer->SetCulling(state.range(3) != 0);
    for (int i = 0; i < 300; ++i)  // let every emitter reach its steady count
        world->Frame(1.0f / 60.0f);
    for (auto _ : state) {
        world->Frame(1.0f / 60.0f);
        glFinish();
    }
    const RenderStats& s = renderer->stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = s.objects;
    state.counters["culled"] = s.culled;
    state.counters["particles"] = s.particles;
    state.counters["drawCalls"] = s.drawCalls;
}
// Arguments: extra units (each a look of 10 to 40 parts), extra particles, night vision, culling.
// The last two rows compare the frame with and without culling what the camera cannot see: most
// of the 300 units stand out of its view.
BENCHMARK(BM_Showcase)
    ->Args({0, 0, 0, 1})
    ->Args({0, 500, 0, 1})
    ->Args({0, 500, 1, 1})
    ->Args({20, 500, 0, 1})
    ->Args({300, 500, 0, 1})
    ->Args({300, 500, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
