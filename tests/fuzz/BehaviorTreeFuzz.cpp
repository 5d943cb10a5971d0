// A behaviour-tree file's text, with every task type of the game registered: the loader answers a
// tree or its problems (never both, never neither), each problem with its file.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"
#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/data/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using gp::fuzz::Require;
    static const bool registered = (gp::RegisterGameTypes(), gp::Debug::SetQuiet(true), true);
    (void)registered;
    gp::WorldOptions options;
    options.dataRoot = gp::fuzz::GameDataRoot();
    options.savePath = gp::fuzz::ScratchDir() / "save.db";
    gp::LoadErrors projectErrors;
    options.project = gp::LoadProjectSettings(options.dataRoot, projectErrors);
    gp::World world(std::move(options));

    const gp::TreeLoad load = gp::LoadBehaviorTree(world, gp::fuzz::AsText(data, size), "trees/fuzz");
    Require((load.tree != nullptr) == load.errors.empty(), "the tree loader answered both or neither");
    for (const gp::LoadError& e : load.errors.all())
        Require(e.file == "trees/fuzz.json" && !e.message.empty(),
                "a problem without its place: " + e.ToString());
    return 0;
}
