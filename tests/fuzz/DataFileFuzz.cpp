// One data file, as every JSON loader of the game reads it: a scene, a template, each JSON asset
// kind and the project file. It sits in a copy of the game's data folder, so that its references
// to templates and assets reach the real ones, and every registered component type is in reach.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/LoadError.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/ProjectFile.h"
#include "platform/data/SceneBuild.h"

namespace {

namespace fs = std::filesystem;
using gp::fuzz::Require;

constexpr const char* kName = "fuzz";

// Where each loader looks for a file named "fuzz", and the asset kinds among them.
constexpr const char* kPlaces[] = {"scenes/fuzz.json", "prefabs/fuzz.json", "anim/fuzz.json",
                                   "anim/clips/fuzz.json", "waves/fuzz.json"};
constexpr const char* kAssetKinds[] = {"controller", "animation", "waves"};

// Folders made anew and files linked, so that the input can be written beside the real files.
void Mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.is_directory()) {
            Mirror(entry.path(), to / entry.path().filename());
        } else {
            fs::create_symlink(fs::absolute(entry.path()), to / entry.path().filename());
        }
    }
}

const fs::path& DataRoot() {
    static const fs::path root = [] {
        gp::RegisterGameTypes();
        gp::Debug::SetQuiet(true);
        const fs::path r = gp::fuzz::ScratchDir() / "data";
        Mirror(gp::fuzz::GameDataRoot(), r);
        for (const char* place : kPlaces)
            fs::create_directories((r / place).parent_path());
        fs::create_directories(gp::fuzz::ScratchDir() / "project");
        return r;
    }();
    return root;
}

// A problem is only useful with its place: the file is always named, and the message says what
// was expected.
void RequireNamed(const gp::LoadErrors& errors) {
    for (const gp::LoadError& e : errors.all()) {
        Require(!e.file.empty(), "a load error without its file: " + e.ToString());
        Require(!e.message.empty(), "a load error without a message: " + e.ToString());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = DataRoot();
    const std::string_view text = gp::fuzz::AsText(data, size);
    for (const char* place : kPlaces)
        gp::fuzz::WriteBytes(root / place, text);

    gp::LoadErrors projectErrors;
    const fs::path projectRoot = gp::fuzz::ScratchDir() / "project";
    gp::fuzz::WriteBytes(projectRoot / "project.json", text);
    gp::LoadProjectSettings(projectRoot, projectErrors);
    RequireNamed(projectErrors);

    gp::WorldOptions options;
    options.dataRoot = root;
    options.savePath = gp::fuzz::ScratchDir() / "save.db";
    gp::LoadErrors errors;
    options.project = gp::LoadProjectSettings(root, errors);
    Require(errors.empty(), "the game's own project.json has problems: " + errors.ToString());
    gp::World world(std::move(options));
    {
        gp::SceneBuild build(world, kName);
        const bool built = build.Read() && build.Build();
        Require(built == build.errors().empty(), "a scene build's answer disagrees with its errors");
        RequireNamed(build.errors());
    }
    world.prefabs().Get(kName, errors);
    for (const char* kind : kAssetKinds)
        world.assets().Get(kind, kName, errors);
    RequireNamed(errors);
    return 0;
}
