#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace gp {

const char* CommandLine::Usage() {
    return "usage: gunpost [--headless] [--scene NAME] [--save FILE] [--seed N]\n"
           "               [--frames N | --seconds S] [--screenshot FILE] [--verbose]\n"
           "       gunpost save dump [--save FILE]\n"
           "       gunpost --help | --version\n"
           "\n"
           "  --headless         run without a window (the default when there is no display)\n"
           "  --scene NAME       start in data/scenes/NAME.json instead of the start-up scene\n"
           "  --save FILE        use FILE as the save file instead of ~/.local/share/gunpost/save.db\n"
           "  --seed N           seed of the game's random numbers (default 1)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time (headless runs default to 10)\n"
           "  --screenshot FILE  write the last frame as PNG (needs a display, real or virtual)\n"
           "  --verbose          also log every message a unit's path script sends\n"
           "  save dump          print each saved key, its type and value, one line each\n";
}

namespace {

template <class T>
bool ParseInteger(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseSeconds(const std::string& s, double& out) {
    // from_chars for doubles is in GCC 12, but be strict about what we accept.
    std::size_t used = 0;
    try {
        out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size() && std::isfinite(out);
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    std::size_t i = 0;
    if (args.size() >= 2 && args[0] == "save" && args[1] == "dump") {
        cl.command = Command::SaveDump;
        i = 2;
    } else if (!args.empty() && args[0] == "save") {
        error = "unknown save command" + (args.size() > 1 ? " \"" + args[1] + "\"" : std::string());
        return std::nullopt;
    }
    for (; i < args.size(); ++i) {
        std::string opt = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
        }
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = opt + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (inlineValue) error = opt + " takes no value";
            return !inlineValue;
        };
        const bool playOnly = cl.command == Command::Play;
        std::string v;
        if (opt == "--help" || opt == "-h") {
            if (!noValue()) return std::nullopt;
            cl.command = Command::Help;
            return cl;
        } else if (opt == "--version") {
            if (!noValue()) return std::nullopt;
            cl.command = Command::Version;
            return cl;
        } else if (opt == "--save") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--save needs a file name";
                return std::nullopt;
            }
            cl.savePath = v;
        } else if (playOnly && opt == "--headless") {
            if (!noValue()) return std::nullopt;
            cl.headless = true;
        } else if (playOnly && opt == "--verbose") {
            if (!noValue()) return std::nullopt;
            cl.verbose = true;
        } else if (playOnly && opt == "--scene") {
            if (!value(v)) return std::nullopt;
            cl.scene = v;
        } else if (playOnly && opt == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInteger(v, cl.seed)) {
                error = "--seed needs a whole number from 0 up, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (playOnly && opt == "--frames") {
            if (!value(v)) return std::nullopt;
            std::int64_t n = 0;
            if (!ParseInteger(v, n) || n <= 0) {
                error = "--frames needs a whole number above 0, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (playOnly && opt == "--seconds") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            if (!ParseSeconds(v, s) || s <= 0) {
                error = "--seconds needs a number of seconds above 0, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.seconds = s;
        } else if (playOnly && opt == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            cl.screenshot = v;
        } else {
            error = "unknown option \"" + args[i] + "\"";
            return std::nullopt;
        }
    }
    if (cl.frames && cl.seconds) {
        error = "--frames and --seconds cannot be used together";
        return std::nullopt;
    }
    return cl;
}

}  // namespace gp
