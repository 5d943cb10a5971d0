#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gp {

// The player's saved values: int, float and bool under case-sensitive keys, in one SQLite file.
// Reads are answered from an in-memory copy, so the game may read every frame; every set is
// committed to disk before it returns, so killing the game loses at most the set in progress.
// A damaged file is kept aside and the store starts empty; a file that cannot be used at all
// leaves the store running in memory for this run. Nothing here throws on bad save data.
// One store per file, used from one thread.
class SaveStore {
  public:
    // The order matches the alternatives of Value.
    enum class Type : std::uint8_t { Int, Float, Bool };
    using Value = std::variant<std::int32_t, float, bool>;

    struct Entry {
        std::string key;
        Value value;
        Type type() const { return static_cast<Type>(value.index()); }
    };

    // $XDG_DATA_HOME/gunpost/save.db, or ~/.local/share/gunpost/save.db.
    static std::filesystem::path DefaultPath();
    // $XDG_CONFIG_HOME/gunpost/settings.db, or ~/.config/gunpost/settings.db: the player's
    // settings, which outlive the progress.
    static std::filesystem::path DefaultSettingsPath();
    // $XDG_CACHE_HOME/gunpost, or ~/.cache/gunpost: what the game builds again at will and keeps
    // only to start faster. Empty when no home folder is known.
    static std::filesystem::path DefaultCacheFolder();

    SaveStore() : SaveStore(DefaultPath()) {}
    // Creates missing parent folders; the file itself appears with the first set if it is new.
    explicit SaveStore(std::filesystem::path path);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // A missing key, or a key holding another type, answers the fallback (the zero form: 0, 0.0f,
    // false). A type clash is logged once per key.
    std::int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    float GetFloat(std::string_view key) const { return GetFloat(key, 0.0f); }
    float GetFloat(std::string_view key, float fallback) const;
    bool GetBool(std::string_view key) const { return GetBool(key, false); }
    bool GetBool(std::string_view key, bool fallback) const;
    bool HasKey(std::string_view key) const;

    // True once the value is on disk. On false the value is still kept for this run (and the
    // reason logged), except for a NaN float, which a save cannot hold and is refused.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetBool(std::string_view key, bool value);

    // Removes the save (with its -wal/-shm) and forgets every value; the next set starts a new
    // file. True when no save file is left.
    bool DeleteFile();

    // Every value, sorted by key (for `gunpost save dump`).
    std::vector<Entry> Entries() const;
    // "Cash int 1000": floats in their shortest round-trip form, bools as true/false. Control
    // characters in a key are escaped so a dump stays one line per entry.
    static std::string FormatEntry(const Entry& entry);
    static std::string_view TypeName(Type type);

    const std::filesystem::path& Path() const { return path_; }
    // False once the store has fallen back to memory for this run.
    bool IsPersistent() const { return !memoryOnly_; }

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    enum class OpenStatus { Ok, Damaged, Unusable };
    struct OpenResult {
        OpenStatus status;
        std::string reason;
    };

    void Open();
    OpenResult TryOpen();
    OpenResult LoadRows(Map& rows);
    bool MoveAside(std::filesystem::path& aside, std::string& reason);
    void Close();
    void FallBackToMemory(std::string_view reason);

    bool Set(std::string_view key, Value value);
    bool Commit(std::string_view key, const Value& value);
    template <typename T>
    T Get(std::string_view key, T fallback) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool memoryOnly_ = false;
    bool writeFailing_ = false;  // logs the first failed set of a run of failures, not each one
    Map values_;
};

}  // namespace gp
