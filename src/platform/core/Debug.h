#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gp {

// The debug log: one line per message, prefixed with the frame number.
class Debug {
  public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view line)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Detail that only a verbose run prints (--verbose).
    static void LogVerbose(std::string_view message);
    static void SetVerbose(bool verbose);
    // Logs `message` only the first time `key` is seen in this world.
    static void LogOnce(std::string_view key, std::string_view message);

    // Replaces where lines go (stderr by default); an empty sink restores the default.
    static void SetSink(Sink sink);
    // Quiet: lines are dropped unless a sink was set (the test world's default).
    static void SetQuiet(bool quiet);
    static void Reset();

  private:
    static void Write(Level level, std::string_view message);
};

}  // namespace gp
