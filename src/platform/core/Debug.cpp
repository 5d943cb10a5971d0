/*
 * Builds log lines and hands each to the sink, or to stderr when none is set. The logging calls
 * all end in Write, which reads one process-wide state: the sink, the flags and the keys already
 * logged.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <set>

#include "platform/core/Time.h"

namespace gp {

namespace {
struct LogState {
    Debug::Sink sink;
    bool quiet = false;
    bool verbose = false;
    std::set<std::string, std::less<>> onceKeys;
};
// Built on first use, so even static initialisers in other files can log.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Debug::Write(Level level, std::string_view message) {
    LogState& s = State();
    if (!s.sink && s.quiet) return;
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // In frame 12 a warning "low" becomes "[frame 12] warning: low".
    std::string line = "[frame " + std::to_string(Time::frameCount) + "] " + prefix + std::string(message);
    if (s.sink) {
        s.sink(level, line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void Debug::Log(std::string_view message) {
    Write(Level::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(Level::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(Level::Error, message);
}

void Debug::LogOnce(std::string_view key, std::string_view message) {
    // Looked up first: a key said already costs no allocation.
    auto& keys = State().onceKeys;
    if (keys.find(key) != keys.end()) return;
    // The key counts as said even when quiet then drops the line.
    keys.emplace(key);
    Log(message);
}

void Debug::LogVerbose(std::string_view message) {
    if (State().verbose) Write(Level::Info, message);
}
void Debug::SetVerbose(bool verbose) {
    State().verbose = verbose;
}

void Debug::SetSink(Sink sink) {
    State().sink = std::move(sink);
}
void Debug::SetQuiet(bool quiet) {
    State().quiet = quiet;
}
// Forgets only the keys of LogOnce; sink, quiet and verbose stay as set.
void Debug::Reset() {
    State().onceKeys.clear();
}

}  // namespace gp
