#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gp {

// What the player or a script asked for on the command line.
struct CommandLine {
    enum class Command { Play, SaveDump, Help, Version };
    Command command = Command::Play;
    bool headless = false;
    bool verbose = false;  // also log every waypoint message
    std::string scene;     // empty: the start-up scene
    std::string savePath;  // empty: the default save file
    std::uint64_t seed = 1;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string screenshot;

    // Parses argv (without the program name). On a bad option or value answers nothing and
    // sets `error` to a one-line reason.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace gp
