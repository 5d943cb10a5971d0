#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace gp::test {

// A world with null back ends, a fresh save folder, a fixed seed and quiet logging
// (set GUNPOST_LOG=1 to see the log).
class TestWorld {
  public:
    struct Options {
        Options() = default;
        explicit Options(std::filesystem::path root, std::uint64_t s = 12345, std::filesystem::path save = {})
            : dataRoot(std::move(root)), seed(s), savePath(std::move(save)) {}
        std::filesystem::path dataRoot;  // the game's data folder unless set
        std::uint64_t seed = 12345;
        std::filesystem::path savePath;     // a fresh file in the temporary folder unless set
        std::filesystem::path cacheFolder;  // none unless set: each world builds its navigation afresh
    };
    TestWorld();
    explicit TestWorld(Options options);
    explicit TestWorld(const std::filesystem::path& dataRoot) : TestWorld(Options(dataRoot)) {}
    ~TestWorld();

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    // Headless frames of 1 / target frame rate.
    void Step(int frames = 1);
    // Enough headless frames to cover `seconds` of unscaled time.
    void RunFor(float seconds);

    // A folder that lives as long as the test world (for save files and data files).
    const std::filesystem::path& tempDir() const { return tempDir_; }
    std::filesystem::path savePath() const { return tempDir_ / "save.db"; }

    // An object built in code, live at once.
    GameObject* Create(const std::string& name) { return world_->CreateObject(name); }

    static std::filesystem::path GameDataRoot();

  private:
    std::filesystem::path tempDir_;
    std::unique_ptr<World> world_;
};

// A new empty folder of this process (tests run in parallel processes).
std::filesystem::path MakeTempDir(const std::string& prefix = "gunpost-test");

// Builds scenes/NAME.json of `dataRoot` in a fresh world without starting it, and answers
// every problem found, one line each ("file: pointer: message").
std::vector<std::string> SceneErrorLines(const std::filesystem::path& dataRoot, const std::string& scene);

// Writes `text` to `root/relative` (making folders), for data-file tests.
void WriteFile(const std::filesystem::path& root, const std::string& relative, const std::string& text);
// The whole of a file, empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace gp::test
