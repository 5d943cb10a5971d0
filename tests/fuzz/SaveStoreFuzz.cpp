// A save file as found on the device, damaged in any way: the store opens it without crashing,
// either reads it or keeps it aside whole, and a set it reports as done survives a reopen.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Debug.h"
#include "platform/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using gp::SaveStore;
using gp::fuzz::Require;

int FilesKeptAside(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}

bool SameEntries(const std::vector<SaveStore::Entry>& a, const std::vector<SaveStore::Entry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || SaveStore::FormatEntry(a[i]) != SaveStore::FormatEntry(b[i]))
            return false;
    return true;
}

// Every listed value answers its own typed read.
void RequireReadable(const SaveStore& store) {
    for (const SaveStore::Entry& e : store.Entries()) {
        Require(store.HasKey(e.key), "a listed key is missing: " + SaveStore::FormatEntry(e));
        const SaveStore::Entry read{
            e.key, e.type() == SaveStore::Type::Int     ? SaveStore::Value(store.GetInt(e.key, 1))
                   : e.type() == SaveStore::Type::Float ? SaveStore::Value(store.GetFloat(e.key, 1.0f))
                                                        : SaveStore::Value(store.GetBool(e.key, false))};
        Require(SaveStore::FormatEntry(read) == SaveStore::FormatEntry(e),
                "a typed read disagrees with the listing: " + SaveStore::FormatEntry(e));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (gp::Debug::SetQuiet(true), true);
    (void)quiet;
    const fs::path dir = gp::fuzz::ScratchDir() / "save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "save.db";
    gp::fuzz::WriteBytes(path, gp::fuzz::AsText(data, size));

    std::vector<SaveStore::Entry> expected;
    bool persistent = false;
    int aside = 0;
    {
        SaveStore store(path);
        RequireReadable(store);
        aside = FilesKeptAside(dir);
        Require(aside <= 1, "the save was kept aside twice");
        Require(aside == 0 || store.Entries().empty(), "a save kept aside also answered values");
        persistent = store.IsPersistent();
        const bool written = store.SetInt("FuzzProbe", 7);
        Require(store.GetInt("FuzzProbe") == 7, "a set is not answered by the next read");
        expected = store.Entries();
        if (!written) return 0;  // a file that takes no writes (a hostile schema): nothing to reopen
    }
    Require(persistent, "a memory-only store reported a set as written");
    SaveStore reopened(path);
    Require(FilesKeptAside(dir) == aside, "a save the store wrote itself was taken for damaged");
    Require(SameEntries(reopened.Entries(), expected), "a reopened save lost or changed values");
    return 0;
}
