// Frames per second of the showcase scene, and of the busiest moment of a late battle, drawn by
// the OpenGL back end at 1280x720.
// Needs a display; run it under Xvfb with Mesa's software renderer, pinned to two cores:
//   LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24"
//   bench_render
// Without a display every benchmark reports that it skipped.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "battle/UIManager.h"
#include "game/GameTypes.h"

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
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tween.h"

namespace {

using namespace gp;

std::unique_ptr<World> MakeWorld(const char* saveName = "gunpost-bench-render.db") {
    RegisterRenderTypes();
    RegisterFxTypes();
    Debug::SetQuiet(true);
    WorldOptions options;
    options.dataRoot = GUNPOST_DATA_DIR;
    LoadErrors errors;
    options.project = LoadProjectSettings(options.dataRoot, errors);
    options.savePath = std::filesystem::temp_directory_path() / saveName;
    std::filesystem::remove(options.savePath);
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

// The timed frames at 60 a second, each finished before the next; what the last one drew.
void DrawFrames(benchmark::State& state, World& world, const Renderer& renderer) {
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        glFinish();
    }
    const RenderStats& s = renderer.stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = s.objects;
    state.counters["culled"] = s.culled;
    state.counters["particles"] = s.particles;
    state.counters["drawCalls"] = s.drawCalls;
    // Processor time of every thread, the software rasteriser's included: what a busy machine
    // shakes less than the wall clock.
    state.counters["cpu_ms"] = static_cast<double>(std::clock() - started) * 1000.0 / CLOCKS_PER_SEC /
                               static_cast<double>(state.iterations());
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
    DrawFrames(state, *world, *renderer);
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

// The battle whose first wave is the campaign's wave `wave` (counted from 0), played headless
// by the average autopilot from a save of a player who bought a good part of the shop.
std::unique_ptr<World> StartBattle(int wave) {
    RegisterGameTypes();
    auto world = MakeWorld("gunpost-bench-render-battle.db");
    SaveStore& save = world->saveStore();
    save.SetInt("CurrentWave", wave);
    save.SetInt("CurrentWaveMain", wave / 5);
    save.SetBool("Tutorial", false);
    save.SetFloat("ArmorLevel", 0.2f);
    save.SetInt("FireRate", 14);
    save.SetInt("BulletDamage", 6);
    save.SetInt("AmmoCapacity", 250);
    world->AddSystem<Autopilot>(*world, AutopilotLevel::Average, 1);
    world->LoadSceneNow("dune_fort");
    return world;
}

// The frame of the battle's first `frames` at which the main camera has the most mesh renderers
// in its view at 16:9: the busiest picture.
int BusiestFrame(int wave, int frames) {
    auto world = StartBattle(wave);
    const auto& renderers = world->GetOrAddSystem<RenderScene>().renderers.items();
    int busiest = 0, most = 0;
    for (int f = 0; f < frames; ++f) {
        world->Step();
        const Camera* camera = Camera::main();
        if (!camera) continue;
        const Frustum view(camera->projectionMatrix(16.0f / 9.0f) * camera->viewMatrix());
        const auto seen = std::count_if(renderers.begin(), renderers.end(), [&](const MeshRenderer* r) {
            return camera->Sees(r->gameObject()->layer()) && r->MayBeSeenIn(view);
        });
        if (seen > most) {
            most = static_cast<int>(seen);
            busiest = f;
        }
    }
    return busiest;
}

std::string Screenshot(World& world, Renderer& renderer, const std::filesystem::path& file) {
    renderer.RequestScreenshot(file);
    world.Frame(1.0f / 60.0f);
    std::error_code error;
    std::string png(std::filesystem::file_size(file, error), '\0');
    if (error) return {};
    std::ifstream(file, std::ios::binary).read(png.data(), static_cast<std::streamsize>(png.size()));
    return png;
}

// Wave 104 (the campaign's largest, 14 units with armour and aircraft) at the moment of its
// first four minutes with the most in view, drawn in a hidden window; null when there is no
// display.
constexpr int kBusiestWave = 104;

int BusiestFrameOfTheBusiestWave() {
    static const int busiest = BusiestFrame(kBusiestWave, 240 * 31);
    return busiest;
}

std::unique_ptr<World> AtTheBusiestMoment(benchmark::State& state) {
    const int busiest = BusiestFrameOfTheBusiestWave();  // in a world of its own, made first
    auto world = StartBattle(kBusiestWave);
    for (int f = 0; f <= busiest; ++f)
        world->Step();
    RendererOptions options;
    options.hidden = true;
    if (!Renderer::Open(*world, options) || !world->GetSystem<Renderer>()) {
        state.SkipWithError("no display");
        return nullptr;
    }
    QualitySettings::vSyncCount = 0;
    return world;
}

// The busiest moment drawn with and without culling. The two pictures of that moment (time
// held still) must be the same; GUNPOST_BENCH_PNG=DIR keeps them.
void BM_BusiestBattle(benchmark::State& state) {
    auto world = AtTheBusiestMoment(state);
    if (!world) return;
    Renderer& renderer = *world->GetSystem<Renderer>();
    for (int i = 0; i < 10; ++i)  // every mesh sent to the GPU once
        world->Frame(1.0f / 60.0f);

    const char* keep = std::getenv("GUNPOST_BENCH_PNG");
    const std::filesystem::path dir = keep ? keep : std::filesystem::temp_directory_path();
    Time::timeScale = 0.0f;
    renderer.SetCulling(true);
    const std::string culled = Screenshot(*world, renderer, dir / "busiest-culled.png");
    renderer.SetCulling(false);
    const std::string drawnAll = Screenshot(*world, renderer, dir / "busiest-unculled.png");
    Time::timeScale = 1.0f;
    if (culled.empty() || culled != drawnAll) return state.SkipWithError("culling changed the picture");

    renderer.SetCulling(state.range(0) != 0);
    DrawFrames(state, *world, renderer);
    state.counters["second"] = BusiestFrameOfTheBusiestWave() / 31.0;
}
// Argument: culling. 300 frames: five seconds of the battle from its busiest moment.
BENCHMARK(BM_BusiestBattle)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a row of BM_BusiestPicture takes out of the picture and puts back, frame by frame, to
// split the frame's cost; the night look is put in instead.
enum class Part { BloodSplash, Ui, GunCamera, WorldMeshes, NightLook };

class Parts {
  public:
    explicit Parts(World& world) : worldMask_(Camera::main()->cullingMask) {
        for (GameObject* g : world.objects()) {  // Find sees only active objects
            if (!g) continue;
            if (Canvas* canvas = g->GetComponent<Canvas>()) canvases_.push_back(canvas);
            if (Camera* camera = g->GetComponent<Camera>(); camera && camera != Camera::main())
                overlays_.push_back(camera);
            if (g->name() == "PostProcessNormal") normal_ = g;
            if (g->name() == "PostProcessNightVision") night_ = g;
        }
    }

    // The blood splash shows at its full 0.6, as at the height of the fight.
    void Show(Part part, bool shown) {
        switch (part) {
            case Part::BloodSplash: {
                Image* blood = FindObjectOfType<UIManager>()->bloodImage;
                Tween::Kill(blood);  // a hit's fade would set its own alpha
                blood->color.a = shown ? 0.6f : 0.0f;
                break;
            }
            case Part::Ui:
                for (Canvas* canvas : canvases_)
                    canvas->SetEnabled(shown);
                break;
            case Part::GunCamera:
                for (Camera* camera : overlays_)
                    camera->SetEnabled(shown);
                break;
            case Part::WorldMeshes:
                Camera::main()->SetCullingMask(shown ? worldMask_ : std::vector<std::string>{});
                break;
            case Part::NightLook:
                normal_->SetActive(!shown);
                night_->SetActive(shown);
                break;
        }
    }

  private:
    std::vector<std::string> worldMask_;
    std::vector<Canvas*> canvases_;
    std::vector<Camera*> overlays_;
    GameObject* normal_ = nullptr;
    GameObject* night_ = nullptr;
};

// The busiest moment's picture, time held still, the blood splash showing. Each row takes one
// part out of every other frame (the night look: puts it into every other frame), so that a
// machine's ups and downs fall alike on the frames with it and those without: part_ms is what the
// part costs a frame, with_ms the frame with it, cpu_ms the processor time of all threads of
// that frame. GUNPOST_BENCH_PNG=DIR keeps both pictures of each row.
void BM_BusiestPicture(benchmark::State& state) {
    auto world = AtTheBusiestMoment(state);
    if (!world) return;
    Renderer& renderer = *world->GetSystem<Renderer>();
    const auto part = static_cast<Part>(state.range(0));
    Parts parts(*world);
    parts.Show(Part::BloodSplash, true);
    parts.Show(Part::NightLook, false);
    Time::timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) {  // every mesh sent to the GPU once, in both pictures
        parts.Show(part, i % 2 == 0);
        world->Frame(1.0f / 60.0f);
    }
    if (const char* keep = std::getenv("GUNPOST_BENCH_PNG")) {
        const std::string name = "busiest-picture-" + std::to_string(state.range(0));
        for (const bool shown : {true, false}) {
            parts.Show(part, shown);
            Screenshot(*world, renderer,
                       std::filesystem::path(keep) / (name + (shown ? "-with" : "-without") + ".png"));
        }
    }
    double wall[2] = {0, 0}, processor[2] = {0, 0};
    int frames[2] = {0, 0};
    for (auto _ : state) {
        const int shown = frames[0] > frames[1] ? 1 : 0;
        parts.Show(part, shown == 1);
        const auto started = std::chrono::steady_clock::now();
        const std::clock_t clock = std::clock();
        world->Frame(1.0f / 60.0f);
        glFinish();
        wall[shown] +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        processor[shown] += static_cast<double>(std::clock() - clock) * 1000.0 / CLOCKS_PER_SEC;
        ++frames[shown];
    }
    Time::timeScale = 1.0f;
    const double with = wall[1] / frames[1], without = wall[0] / frames[0];
    state.counters["with_ms"] = with;
    state.counters["part_ms"] = with - without;
    state.counters["cpu_ms"] = processor[1] / frames[1];
}
// Argument: the part (0 the blood splash, 1 the UI with it, 2 the gun camera, 3 the world
// camera's meshes, 4 the night look).
BENCHMARK(BM_BusiestPicture)->DenseRange(0, 4)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
