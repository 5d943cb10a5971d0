#include "platform/store/SaveStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Debug.h"

namespace gp {

namespace fs = std::filesystem;

static_assert(std::is_same_v<std::variant_alternative_t<0, SaveStore::Value>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<1, SaveStore::Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<2, SaveStore::Value>, bool>);

namespace {

// `value` has no declared type on purpose: without a column affinity SQLite keeps each value
// exactly as bound (a REAL stays a REAL), which the row check on open relies on.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
// Another game process may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

// What SQLite may leave beside the file after a crash; a damaged file is kept aside with them.
constexpr std::string_view kSidecars[] = {"-wal", "-journal"};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Keys come from the save file, so they are escaped before they reach a log or a dump.
std::string Printable(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// quick_check reports one problem per line, a hundred at most; the log gets one short line.
std::string OneLine(std::string_view text) {
    constexpr std::size_t kMax = 200;
    std::string out;
    for (const char c : text.substr(0, kMax)) {
        if (c == '\n') {
            out += "; ";
        } else {
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    if (text.size() > kMax) out += "...";
    return out;
}

std::string_view StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "NULL";
    }
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Runs `sql` to its end; `firstRow` receives the first column of the first row, if any.
int Run(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        if (first && firstRow) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
            *firstRow = text ? text : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One row as the type its tag declares, or nothing (with `problem` set) when the stored value
// does not fit that type. Converting an out-of-range double to float would be undefined, hence
// the range check rather than a cast.
std::optional<std::pair<std::string, SaveStore::Value>> DecodeRow(sqlite3_stmt* stmt, std::string& problem) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
        problem = "a key is stored as " + std::string(StorageName(sqlite3_column_type(stmt, 0)));
        return std::nullopt;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));

    std::string tag;
    if (sqlite3_column_type(stmt, 1) == SQLITE_TEXT) {
        const auto* tagText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        tag.assign(tagText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
    }
    const int storage = sqlite3_column_type(stmt, 2);
    if (tag == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (storage == SQLITE_INTEGER && v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max()) {
            return std::pair{std::move(key), SaveStore::Value(static_cast<std::int32_t>(v))};
        }
    } else if (tag == "float") {
        if (storage == SQLITE_INTEGER) {
            return std::pair{std::move(key),
                             SaveStore::Value(static_cast<float>(sqlite3_column_int64(stmt, 2)))};
        }
        const double d = sqlite3_column_double(stmt, 2);
        if (storage == SQLITE_FLOAT && !std::isnan(d) && (std::isinf(d) || std::fabs(d) <= FLT_MAX)) {
            return std::pair{std::move(key), SaveStore::Value(static_cast<float>(d))};
        }
    } else if (tag == "bool") {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (storage == SQLITE_INTEGER && (v == 0 || v == 1)) {
            return std::pair{std::move(key), SaveStore::Value(v == 1)};
        }
    } else {
        problem = "key '" + Printable(key) + "' has the unknown type '" + Printable(tag) + "'";
        return std::nullopt;
    }
    problem =
        "key '" + Printable(key) + "' is declared " + tag + " but holds " + std::string(StorageName(storage));
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        problem += " ";
        problem += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    }
    return std::nullopt;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates the missing folders of `folder` and makes their entries durable, so the first save of
// a fresh install does not vanish with its new folder in a power cut.
bool MakeFolders(const fs::path& folder, std::string& reason) {
    if (folder.empty()) return true;
    std::error_code ec;
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        reason = "cannot create the folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    for (const fs::path& p : missing)
        SyncFolder(p.parent_path());
    return true;
}

bool NameTaken(const fs::path& aside) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) return true;
    return std::any_of(std::begin(kSidecars), std::end(kSidecars), [&](std::string_view s) {
        return fs::exists(fs::symlink_status(WithSuffix(aside, s), ec));
    });
}

}  // namespace

namespace {
// An XDG base folder: the variable's value, or the fallback under the home folder. A relative
// value is invalid by the base-directory rules and is ignored.
fs::path XdgFolder(const char* variable, const fs::path& underHome) {
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return (home && *home ? fs::path(home) : fs::path()) / underHome;
}
}  // namespace

fs::path SaveStore::DefaultPath() {
    return XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share") / "gunpost" / "save.db";
}

fs::path SaveStore::DefaultSettingsPath() {
    return XdgFolder("XDG_CONFIG_HOME", ".config") / "gunpost" / "settings.db";
}

fs::path SaveStore::DefaultCacheFolder() {
    const fs::path base = XdgFolder("XDG_CACHE_HOME", ".cache");
    return base.is_absolute() ? base / "gunpost" : fs::path();
}

SaveStore::SaveStore(fs::path path) : path_(std::move(path)) {
    Open();
}

SaveStore::~SaveStore() {
    Close();
}

void SaveStore::Open() {
    // SQLite would take an empty name for a private temporary file, which is not a save.
    if (path_.empty()) {
        FallBackToMemory("no path given");
        return;
    }
    std::string reason;
    if (!MakeFolders(path_.parent_path(), reason)) {
        FallBackToMemory(reason);
        return;
    }
    OpenResult result = TryOpen();
    if (result.status == OpenStatus::Damaged) {
        Close();
        values_.clear();
        fs::path aside;
        std::string moveError;
        if (!MoveAside(aside, moveError)) {
            FallBackToMemory(result.reason + "; it could not be kept aside: " + moveError);
            return;
        }
        Debug::LogWarning("save store: " + path_.string() + " was damaged (" + result.reason +
                          "); kept it as " + aside.filename().string() + " and started an empty save");
        result = TryOpen();
    }
    if (result.status != OpenStatus::Ok) {
        Close();
        FallBackToMemory(result.reason);
    }
}

SaveStore::OpenResult SaveStore::TryOpen() {
    const auto failure = [this](int rc) {
        return OpenResult{IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Unusable,
                          db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not fold a -wal into it: a damaged
    // save is kept aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file is input: a schema it brings may not call functions with side effects.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

    // Checks first, and only reads: the file is not touched before it is known to be sound.
    std::string check;
    rc = Run(db_, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return failure(rc);
    if (check != "ok") return {OpenStatus::Damaged, "quick_check: " + OneLine(check)};
    Map rows;
    if (OpenResult loaded = LoadRows(rows); loaded.status != OpenStatus::Ok) return loaded;
    // From here on a failure only means the file cannot be written: the values read stay
    // available for this run.
    values_ = std::move(rows);

    // WAL with a full sync makes each commit durable with one fsync; on the last close SQLite
    // folds the -wal back into the file and removes it.
    if ((rc = Run(db_, "PRAGMA journal_mode = WAL")) != SQLITE_OK) return failure(rc);
    if ((rc = Run(db_, "PRAGMA synchronous = FULL")) != SQLITE_OK) return failure(rc);
    if ((rc = Run(db_, kSchema)) != SQLITE_OK) return failure(rc);
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {OpenStatus::Ok, {}};
}

SaveStore::OpenResult SaveStore::LoadRows(Map& rows) {
    const auto failure = [this](int rc) {
        return OpenResult{IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Unusable, sqlite3_errmsg(db_)};
    };
    std::string table;
    int rc = Run(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'kv'", &table);
    if (rc != SQLITE_OK) return failure(rc);
    if (table.empty()) {
        // A database with tables of its own but none of ours belongs to another program: left as
        // it was found, it would gain our table and a new journal mode.
        std::string other;
        rc = Run(db_, "SELECT name FROM sqlite_master LIMIT 1", &other);
        if (rc != SQLITE_OK) return failure(rc);
        if (!other.empty()) return {OpenStatus::Damaged, "a database of another kind, without a kv table"};
        return {OpenStatus::Ok, {}};  // a new save
    }

    Statement select;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &select.stmt, nullptr);
    if ((rc & 0xff) == SQLITE_ERROR) {
        // A sound database whose kv table is not a save's.
        return {OpenStatus::Damaged, std::string("its kv table is not a save's: ") + sqlite3_errmsg(db_)};
    }
    if (rc != SQLITE_OK) return failure(rc);
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        std::string problem;
        auto row = DecodeRow(select.stmt, problem);
        if (!row) return {OpenStatus::Damaged, problem};
        rows.insert_or_assign(std::move(row->first), row->second);
    }
    if (rc != SQLITE_DONE) return failure(rc);
    return {OpenStatus::Ok, {}};
}

bool SaveStore::MoveAside(fs::path& aside, std::string& reason) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    const fs::path base = WithSuffix(path_, std::string(".corrupt-") + stamp);
    aside = base;
    for (int n = 2; NameTaken(aside); ++n)
        aside = WithSuffix(base, "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // A -wal may hold the newest part of the damaged save; it goes aside with the file (under the
    // name SQLite would look for), an empty one is just noise.
    for (const std::string_view suffix : kSidecars) {
        const fs::path side = WithSuffix(path_, suffix);
        if (!fs::exists(side, ec)) continue;
        if (fs::file_size(side, ec) == 0 && !ec) {
            fs::remove(side, ec);
            continue;
        }
        fs::rename(side, WithSuffix(aside, suffix), ec);
        if (ec) {
            // Left here it would be replayed into the new save or thrown away: stop instead.
            reason = "cannot move " + side.filename().string() + ": " + ec.message();
            return false;
        }
    }
    fs::remove(WithSuffix(path_, "-shm"), ec);  // only an index of the -wal, rebuilt on demand
    return true;
}

void SaveStore::Close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SaveStore::FallBackToMemory(std::string_view reason) {
    memoryOnly_ = true;
    Debug::LogWarning("save store: cannot use " + path_.string() + " (" + std::string(reason) +
                      "); values are kept for this run only");
}

bool SaveStore::DeleteFile() {
    values_.clear();
    Close();  // folds any -wal into the file first, so a crash part-way leaves a whole save or none
    std::string problems;
    for (const std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path p = WithSuffix(path_, suffix);
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(p, ec);
        if (!fs::exists(status)) continue;
        std::string problem;
        // Never a folder: in memory mode the path may be one, and that is not ours to remove.
        if (fs::is_directory(status)) {
            problem = "is a folder";
        } else if (fs::remove(p, ec); ec) {
            problem = ec.message();
        } else {
            continue;
        }
        problems += (problems.empty() ? "" : "; ") + p.filename().string() + ": " + problem;
    }
    if (problems.empty()) return true;
    Debug::LogWarning("save store: could not delete " + path_.string() + " (" + problems + ")");
    return false;
}

bool SaveStore::Set(std::string_view key, Value value) {
    if (!db_ && !memoryOnly_) Open();  // the first set after DeleteFile starts a new file
    const bool durable = db_ && Commit(key, value);
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    return durable;
}

bool SaveStore::Commit(std::string_view key, const Value& value) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    const char* keyData = key.data() ? key.data() : "";
    const std::string_view tag = TypeName(static_cast<Type>(value.index()));
    int rc = sqlite3_bind_text64(upsert_, 1, keyData, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(upsert_, 2, tag.data(), static_cast<int>(tag.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            rc = sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            rc = sqlite3_bind_int(upsert_, 3, std::get<bool>(value) ? 1 : 0);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);  // drops the pointer to the caller's key
    if (rc == SQLITE_DONE) {
        writeFailing_ = false;
        return true;
    }
    if (!writeFailing_) {
        Debug::LogWarning("save store: could not write '" + Printable(key) + "' to " + path_.string() + " (" +
                          error + "); the value is kept for this run only");
    }
    writeFailing_ = true;
    return false;
}

bool SaveStore::SetInt(std::string_view key, std::int32_t value) {
    return Set(key, value);
}

bool SaveStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which the next open would take for a damaged save.
    if (std::isnan(value)) {
        Debug::LogWarning("save store: refused NaN for '" + Printable(key) + "'; it keeps its value");
        return false;
    }
    return Set(key, value);
}

bool SaveStore::SetBool(std::string_view key, bool value) {
    return Set(key, value);
}

template <typename T>
T SaveStore::Get(std::string_view key, T fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    const Type wanted = static_cast<Type>(Value(T{}).index());
    const Type held = static_cast<Type>(it->second.index());
    Debug::LogOnce("SaveStore type clash: " + std::string(key),
                   "save store: '" + Printable(key) + "' holds a " + std::string(TypeName(held)) +
                       ", read as " + std::string(TypeName(wanted)) + "; answering the fallback");
    return fallback;
}

std::int32_t SaveStore::GetInt(std::string_view key, std::int32_t fallback) const {
    return Get(key, fallback);
}
float SaveStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}
bool SaveStore::GetBool(std::string_view key, bool fallback) const {
    return Get(key, fallback);
}

bool SaveStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<SaveStore::Entry> SaveStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_)
        entries.push_back({key, value});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

std::string_view SaveStore::TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::Bool:
            return "bool";
    }
    return "?";
}

std::string SaveStore::FormatEntry(const Entry& entry) {
    std::string line = Printable(entry.key);
    line += ' ';
    line += TypeName(entry.type());
    line += ' ';
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
        line += std::to_string(*i);
    } else if (const auto* f = std::get_if<float>(&entry.value)) {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);  // shortest round-trip
        line.append(buffer, ec == std::errc() ? end : buffer);
    } else {
        line += std::get<bool>(entry.value) ? "true" : "false";
    }
    return line;
}

}  // namespace gp
