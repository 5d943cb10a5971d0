#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/AutopilotSkill.h"

namespace gp {

// What the player or a script asked for on the command line.
struct CommandLine {
    enum class Command { Play, SaveDump, SaveSet, Help, Version };
    Command command = Command::Play;
    bool headless = false;
    bool verbose = false;     // also log every waypoint message
    bool frameStats = false;  // windowed runs print their frame rate each second and at the end
    std::string scene;        // empty: the start-up scene
    std::string savePath;     // empty: the default save file
    std::uint64_t seed = 1;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string screenshot;
    std::optional<AutopilotLevel> autopilot;  // none: a person plays
    std::vector<std::string> autopilotSkip;   // shop lines the autopilot never buys
    std::optional<int> battles;               // stop after this many battles
    std::vector<std::string> arguments;       // the command's own, such as KEY VALUE of "save set"

    // Parses argv (without the program name). On a bad option or value answers nothing and
    // sets `error` to a one-line reason.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace gp
