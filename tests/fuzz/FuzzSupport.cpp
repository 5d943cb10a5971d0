/*
 * Gives the fuzz targets a scratch folder per process, the location of the game data, a file
 * writer and a check that aborts.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace gp::fuzz {

namespace fs = std::filesystem;

namespace {
void RemoveScratch() {
    // The error code overload does not throw for file errors, since an exception leaving an exit
    // handler would end the program through std::terminate.
    std::error_code ec;
    fs::remove_all(ScratchDir(), ec);
}
}  // namespace

const fs::path& ScratchDir() {
    // Never destroyed: the removal at exit would run after the destructor of a static path.
    static const fs::path* dir = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* d = new fs::path(base / ("gunpost-fuzz-" + std::to_string(::getpid())));
        // The process id keeps parallel runs apart, but ids are reused, so a leftover folder of
        // the same name is cleared first.
        fs::remove_all(*d, ec);
        fs::create_directories(*d);
        std::atexit(RemoveScratch);
        return d;
    }();
    return *dir;
}

fs::path GameDataRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GUNPOST_DATA"); env && *env) return env;
    return GUNPOST_DATA_DIR;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "could not write the input to " + path.string());
}

void Require(bool holds, std::string_view what) {
    if (holds) return;
    // The length is passed along because a string_view need not end in a NUL.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace gp::fuzz
