/*
 * Carries out the parsed command: prints help or version, shows or edits a save, or plays the
 * game. Play first checks the data folder, the scene name and all data files, then opens a window
 * or falls back to headless, adds the optional systems, loads the scene and drives frames until a
 * limit, a quit or a stuck run ends the loop. Errors go to stderr and results to stdout, and the
 * returned number becomes the exit code.
 */
#include "app/GameRunner.h"

#include "app/BattleLog.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/SaveEditing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/ProjectFile.h"
#include "platform/data/SceneBuild.h"
#include "platform/input/SdlEventPump.h"
#include "platform/render/Renderer.h"
#include "platform/store/SaveStore.h"

namespace gp {

namespace {
constexpr const char* kStartScene = "start-up";
constexpr double kDefaultHeadlessSeconds = 10.0;
// A run of --battles gives up when it cannot get on: no battle for this long, or one that never ends.
constexpr double kLongestWithoutBattle = 600.0;
constexpr double kLongestBattle = 3600.0;

void PrintErrors(const LoadErrors& errors) {
    for (const LoadError& e : errors.all())
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "gunpost: %zu problem%s in the data files\n", errors.size(),
                 errors.size() == 1 ? "" : "s");
}
}  // namespace

// A GUNPOST_DATA that is set but empty counts as unset, and the folder fixed at build time is
// used.
std::filesystem::path GameRunner::DataRoot() {
    if (const char* env = std::getenv("GUNPOST_DATA"); env && *env) return env;
    return GUNPOST_DATA_DIR;
}

// Goes through every scene even after one has failed, so a single run reports the problems of all
// of them. A missing scenes folder adds no error here.
void GameRunner::CheckData(World& world, LoadErrors& errors) {
    world.prefabs().LoadAll(errors);
    const std::filesystem::path scenes = world.dataRoot() / "scenes";
    std::vector<std::string> names;
    if (std::filesystem::is_directory(scenes))
        for (const auto& entry : std::filesystem::directory_iterator(scenes))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                names.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order; sorting makes the errors come out in the same order
    // on every machine.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        SceneBuild build(world, name);
        // A scene that could not be read is not built, but its errors are still copied below.
        if (build.Read()) build.Build();
        for (const LoadError& e : build.errors().all())
            errors.Add(e.file, e.pointer, e.message);
    }
}

int GameRunner::Run() {
    switch (cl_.command) {
        case CommandLine::Command::Help:
            std::fputs(CommandLine::Usage(), stdout);
            return 0;
        case CommandLine::Command::Version:
            std::printf("gunpost %s\n", GUNPOST_VERSION);
            return 0;
        case CommandLine::Command::SaveDump:
            return SaveDump();
        case CommandLine::Command::SaveSet:
            return SaveSet();
        case CommandLine::Command::Play:
            return Play();
    }
    // Every command returns inside the switch; this is reached only by a value outside the enum.
    return 2;
}

std::filesystem::path GameRunner::SavePath() const {
    return cl_.savePath.empty() ? SaveStore::DefaultPath() : std::filesystem::path(cl_.savePath);
}

int GameRunner::SaveSet() {
    const std::filesystem::path path = SavePath();
    // Opening a store makes its folder: a mistyped --save must not leave one behind.
    if (std::error_code ec; !std::filesystem::is_regular_file(path, ec)) {
        std::fprintf(stderr, "gunpost: no save file at %s\n", path.c_str());
        return 2;
    }
    SaveStore store(path);
    // The command needs two arguments, KEY and VALUE; at() throws if either is absent.
    const std::string& key = cl_.arguments.at(0);
    std::string error;
    if (!SetSavedValue(store, key, cl_.arguments.at(1), error)) {
        std::fprintf(stderr, "gunpost: %s\n", error.c_str());
        return 2;
    }
    // Prints the entry as the store now holds it, not the text that was typed.
    for (const SaveStore::Entry& e : store.Entries())
        if (e.key == key) std::printf("%s\n", SaveStore::FormatEntry(e).c_str());
    return 0;
}

int GameRunner::SaveDump() {
    SaveStore store(SavePath());
    for (const SaveStore::Entry& e : store.Entries())
        std::printf("%s\n", SaveStore::FormatEntry(e).c_str());
    return 0;
}

int GameRunner::Play() {
    const std::string scene = cl_.scene.empty() ? kStartScene : cl_.scene;
    const std::filesystem::path root = DataRoot();
    if (std::error_code ec; !std::filesystem::is_directory(root, ec)) {
        // DataRoot does not tell where its answer came from, so the same test is repeated here to
        // point the player at the variable.
        const bool fromEnvironment = std::getenv("GUNPOST_DATA") && *std::getenv("GUNPOST_DATA");
        std::fprintf(stderr, "gunpost: the data folder %s%s is not a folder\n", root.c_str(),
                     fromEnvironment ? " (from GUNPOST_DATA)" : "");
        return 1;
    }
    // The name is tested before it is joined into a path, so a refused name never reaches the file
    // system. The default scene needs scenes/start-up.json.
    if (!IsSafeDataName(scene, false) || !std::filesystem::exists(root / "scenes" / (scene + ".json"))) {
        std::fprintf(stderr, "gunpost: no scene \"%s\" in %s\n%s", scene.c_str(), (root / "scenes").c_str(),
                     CommandLine::Usage());
        return 2;
    }

    RegisterGameTypes();
    Debug::SetVerbose(cl_.verbose);
    LoadErrors errors;
    WorldOptions options;
    options.dataRoot = root;
    options.seed = cl_.seed;
    options.savePath = cl_.savePath;
    options.cacheFolder = SaveStore::DefaultCacheFolder();
    // Problems in the project settings land in the same list as those CheckData finds, so both are
    // printed together and either stops the run before a window opens.
    options.project = LoadProjectSettings(root, errors);
    World world(std::move(options));
    CheckData(world, errors);
    if (!errors.empty()) {
        PrintErrors(errors);
        return 1;
    }

    // With --headless the renderer is never opened. If opening it fails, the run goes on headless,
    // unless an option below needs a window.
    const bool windowed = !cl_.headless && Renderer::Open(world);
    // Follows what really happened rather than the option, so a failed window counts as headless
    // too.
    Application::isHeadless = !windowed;
    // A run that measures the frame rate measures the player's, under the player's cap.
    Application::keepsGameFrameRate = cl_.autopilot.has_value() && !cl_.frameStats;
    if (windowed) world.GetOrAddSystem<AudioSystem>().OpenDevice();
    const char* needsWindow = !cl_.screenshot.empty() ? "--screenshot"
                              : cl_.frameStats        ? "--frame-stats"
                                                      : nullptr;
    if (!windowed && needsWindow) {
        std::fprintf(stderr, "gunpost: %s needs a display (real or virtual), and this run is headless\n",
                     needsWindow);
        return 2;
    }

    if (cl_.autopilot) world.AddSystem<Autopilot>(world, *cl_.autopilot, cl_.seed, cl_.autopilotSkip);
    // Stays null without --battles; the loop and the ending test it before each use.
    BattleLog* log = cl_.battles ? &world.AddSystem<BattleLog>(world) : nullptr;
    if (!world.LoadSceneNow(scene)) return 1;
    // Windowed runs play until the window closes unless a limit was given; --battles is one.
    const bool limited = cl_.frames || cl_.seconds || (!windowed && !cl_.battles);
    // When --frames is given this value is not consulted, because the loop compares seconds only
    // without a frame limit.
    const double seconds = cl_.seconds.value_or(cl_.frames ? 0.0 : kDefaultHeadlessSeconds);
    FramePacer pacer;
    std::optional<FrameStats> frameStats;
    if (cl_.frameStats) frameStats.emplace();
    bool stuck = false;
    std::int64_t frames = 0;
    double elapsed = 0.0;  // unscaled seconds, summed in double so that long runs stop on time
    // May be null, so the loop condition checks it before asking for a quit.
    auto* pump = world.GetSystem<SdlEventPump>();
    while (!Application::quitRequested && !(pump && pump->quitRequested())) {
        if (limited && cl_.frames && frames >= *cl_.frames) break;
        // Summing 1/60 s 600 times can land a hair under 10; without the small tolerance one extra
        // frame would run.
        if (limited && !cl_.frames && elapsed >= seconds - 1e-9) break;
        if (log && log->battlesLogged() >= *cl_.battles) break;
        // Both limits are in seconds of game time, and either one ends the run with exit code 1.
        if (log && (log->idleSeconds() > kLongestWithoutBattle || log->battleSeconds() > kLongestBattle)) {
            std::fprintf(stderr, "gunpost: %s\n",
                         log->idleSeconds() > kLongestWithoutBattle
                             ? "no battle began in 600 s of game time; stopping"
                             : "a battle went on for an hour of game time; stopping");
            stuck = true;
            break;
        }
        if (windowed) {
            // The first call measures from the making of the pacer, with no frame behind it, which
            // is why the statistics skip it.
            const float dt = pacer.Next();
            // The time since the last frame began is what that frame cost, its wait included.
            if (frameStats && frames > 0)
                if (auto line = frameStats->Add(dt, world.GetSystem<Renderer>()->stats(),
                                                world.activeScene()->name()))
                    std::printf("%s\n", line->c_str());
            // The autopilot plays the run it plays headless: each frame moves the game on by one
            // frame's time, however long the drawing took.
            const float step =
                cl_.autopilot ? 1.0f / static_cast<float>(Application::EffectiveFrameRate()) : dt;
            // Counts the time given to the game, not the time that passed: with the autopilot at
            // 60 frames a second, a frame that took 0.05 s still adds 1/60 s, so --seconds covers
            // the same number of frames on a slow machine.
            elapsed += step;
            world.Frame(step);
        } else {
            // Headless frames do not wait for the clock; each counts as one frame's time at the
            // effective rate.
            elapsed += 1.0 / Application::EffectiveFrameRate();
            world.Step();
        }
        ++frames;
    }
    if (windowed && !cl_.screenshot.empty()) {
        // The request is made first and one more frame is run to fulfil it. That frame is in
        // neither the frame count nor the statistics.
        world.GetSystem<Renderer>()->RequestScreenshot(cl_.screenshot);
        world.Frame(pacer.Next());
    }
    if (frameStats) std::printf("%s\n", frameStats->Summary().c_str());
    if (log) {
        log->Finish();
        std::printf("%s\n", BattleLog::SaveSummary().c_str());
    }
    Debug::Log("ran " + std::to_string(frames) + " frames, " + std::to_string(Time::time) +
               " s of game time; last scene \"" + world.activeScene()->name() + "\"");
    // A stuck run answers 1, so a script can tell it from one that reached its number of battles.
    return stuck ? 1 : 0;
}

}  // namespace gp
