#pragma once

#include <filesystem>

#include "platform/core/ProjectSettings.h"
#include "platform/data/LoadError.h"

namespace gp {

// Reads data/project.json:
//   {"tags": [...], "layers": {"18": "Ground", ...}, "ignoreCollisions": [[a, b], ...],
//    "fixedTimestep": 0.02, "gravity": [0, -9.81, 0]}
// Layers in "ignoreCollisions" are names or numbers; every other pair collides.
ProjectSettings LoadProjectSettings(const std::filesystem::path& dataRoot, LoadErrors& errors);

}  // namespace gp
