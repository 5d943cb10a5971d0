/*
 * Sets up a disposable game world for a test, along with helpers that read and write data files.
 * The constructor makes the temporary folder first, because the default save path lies inside it,
 * then fills in the world's options and builds the world from them. Time moves on only when a test
 * asks for frames, either by count or as seconds turned into whole frames.
 */
#include "support/TestWorld.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/data/LoadError.h"
#include "platform/data/ProjectFile.h"
#include "platform/data/SceneBuild.h"

namespace gp::test {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    // The process id separates parallel test processes, and the counter separates calls within one
    // process.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by an earlier run is emptied first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path TestWorld::GameDataRoot() {
    if (const char* env = std::getenv("GUNPOST_DATA")) return env;
    return GUNPOST_DATA_DIR;
}

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) : tempDir_(MakeTempDir()) {
    Debug::SetQuiet(std::getenv("GUNPOST_LOG") == nullptr);
    WorldOptions w;
    w.dataRoot = options.dataRoot.empty() ? GameDataRoot() : options.dataRoot;
    w.seed = options.seed;
    w.savePath = options.savePath.empty() ? tempDir_ / "save.db" : options.savePath;
    w.cacheFolder = options.cacheFolder;
    LoadErrors errors;
    w.project = LoadProjectSettings(w.dataRoot, errors);
    world_ = std::make_unique<World>(std::move(w));
}

TestWorld::~TestWorld() {
    // The world goes before the folder that may hold its open save file. The error code overload
    // keeps a failed removal from throwing out of a destructor.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world_->Step();
}

void TestWorld::RunFor(float seconds) {
    const float dt = 1.0f / static_cast<float>(Application::EffectiveFrameRate());
    // Rounds up to whole frames. The small subtraction absorbs float error: at 31 frames a second,
    // 1 s may come out as 31.00001, which would otherwise become 32 frames.
    Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)));
}

std::vector<std::string> SceneErrorLines(const std::filesystem::path& dataRoot, const std::string& scene) {
    TestWorld tw(dataRoot);
    SceneBuild build(tw.world(), scene);
    // A scene that cannot be read is not built, but its read errors are still listed below.
    if (build.Read()) build.Build();
    std::vector<std::string> lines;
    for (const LoadError& e : build.errors().all())
        lines.push_back(e.ToString());
    return lines;
}

void WriteFile(const std::filesystem::path& root, const std::string& relative, const std::string& text) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace gp::test
