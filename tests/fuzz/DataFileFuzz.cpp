// One data file, as every JSON loader of the game reads it: a scene, a template, each JSON asset
// kind, the project file and the achievements file. It sits in a copy of the game's data folder, so that its
// references to templates and assets reach the real ones, and every registered component type is in reach.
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
#include "platform/services/AchievementFile.h"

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

// A damaged achievements file is kept aside once and what could be read is written anew: the
// next launch reads the same list from a sound file.
void LoadAchievements(std::string_view text) {
    const fs::path dir = gp::fuzz::ScratchDir() / "achievements";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / gp::AchievementFile::kFileName;
    gp::fuzz::WriteBytes(path, text);
    gp::AchievementFile first(path);
    first.Load();
    const auto count = [&dir] {
        return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    };
    const auto files = count();
    gp::AchievementFile next(path);
    next.Load();
    Require(count() == files, "an achievements file the game wrote itself was taken for damaged");
    Require(next.entries().size() == first.entries().size(), "achievements were lost on the way");
    for (std::size_t i = 0; i < next.entries().size(); ++i)
        Require(next.entries()[i].name == first.entries()[i].name &&
                    next.entries()[i].revealed == first.entries()[i].revealed,
                "an achievement changed on the way");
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
    LoadAchievements(text);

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
