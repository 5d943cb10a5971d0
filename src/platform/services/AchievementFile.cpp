/*
 * Keeps the list of revealed achievements in memory and mirrors it to a JSON file. Load rebuilds
 * the list entry by entry and collects errors instead of stopping at the first one; if there were
 * some, the file is moved aside and a new one is written from what was readable. Add refuses names
 * already held and otherwise rewrites the whole file through Save. Load clears the list, so it has
 * to come before any Add whose entry should stay.
 */
#include "platform/services/AchievementFile.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/core/Debug.h"
#include "platform/data/JsonFile.h"
#include "platform/services/Achievements.h"

namespace gp {

namespace fs = std::filesystem;

AchievementFile::AchievementFile(fs::path path) : path_(std::move(path)) {}

fs::path AchievementFile::BesideSave(const fs::path& savePath) {
    return savePath.parent_path() / kFileName;
}

const AchievementFile::Entry* AchievementFile::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

void AchievementFile::Load() {
    entries_.clear();
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    LoadErrors errors;
    const std::string display = path_.filename().string();
    const std::optional<Json> doc = ReadJsonFile(path_, display, errors);
    const Json* list = nullptr;
    if (doc) {
        // A document that is not an object takes the end iterator, and the test below checks for
        // that before the iterator is dereferenced.
        const auto it = doc->is_object() ? doc->find("achievements") : doc->end();
        if (doc->is_object() && it != doc->end() && it->is_array())
            list = &*it;
        else
            errors.Add(display, "", "expected {\"achievements\": [...]}");
    }
    // A null list makes this loop run zero times, so an unusable document goes straight to the
    // error check below.
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string at = PointerTo("/achievements", i);
        const auto name = e.is_object() ? e.find("name") : e.end();
        const auto revealed = e.is_object() ? e.find("revealed") : e.end();
        // A malformed entry is skipped alone and the ones after it are still read. The time has to
        // be a JSON integer: 12.5 or "12" is refused.
        if (!e.is_object() || name == e.end() || !name->is_string() || revealed == e.end() ||
            !revealed->is_number_integer()) {
            errors.Add(display, at, "expected {\"name\": an achievement, \"revealed\": seconds since 1970}");
            continue;
        }
        const std::string n = name->get<std::string>();
        // Find looks at the entries taken so far, so of two entries with one name the first keeps
        // its time and the second is only reported.
        if (AchievementIndex(n) < 0)
            errors.Add(display, PointerTo(at, "name"), "no achievement \"" + n + "\"");
        else if (Find(n))
            errors.Add(display, PointerTo(at, "name"), "\"" + n + "\" is listed twice");
        else
            entries_.push_back({n, revealed->get<std::int64_t>()});
    }
    // Any error at all leads to a rewrite. With three entries of which one has an unknown name,
    // the file is moved aside and a new one with the other two is written; if the move fails, Save
    // is skipped here and the found file stays in place.
    if (errors.empty()) return;
    // What was readable stays; the file as found is kept for a look.
    if (MoveAside(errors.all().front().ToString())) Save();
}

bool AchievementFile::Add(std::string_view name, std::int64_t revealed) {
    if (Find(name)) return false;
    entries_.push_back({std::string(name), revealed});
    // Save reports nothing back, so true means the name was new, not that it reached the disk. As
    // each save writes the whole list, the next new name also writes one that failed before.
    Save();
    return true;
}

void AchievementFile::Save() const {
    Json list = Json::array();
    for (const Entry& e : entries_)
        list.push_back({{"name", e.name}, {"revealed", e.revealed}});
    const std::string text = Json{{"achievements", list}}.dump(2) + "\n";

    // A whole new file replaces the old one in one rename: a crash leaves one or the other.
    std::error_code ec;
    // The result is not tested here: a folder that could not be made shows up as a failed fopen.
    fs::create_directories(path_.parent_path(), ec);
    // The temporary file sits in the same folder, as a rename can only replace a file within one
    // file system.
    const fs::path temp = fs::path(path_).concat(".tmp");
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    // The data is flushed and synced before the rename, so the final name is not given to contents
    // still on their way to the disk. The chain stops at the first failure, a null `out` included.
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
              ::fsync(fileno(out)) == 0;
    // The file is closed even after a failed write, and an error reported only on closing also
    // keeps the old file in place.
    if (out && std::fclose(out) != 0) ok = false;
    if (ok) fs::rename(temp, path_, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        Debug::LogWarning("achievements: could not write " + path_.string() +
                          "; this run's achievements are kept until the game closes");
    }
}

bool AchievementFile::MoveAside(const std::string& reason) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path base = fs::path(path_).concat(std::string(".corrupt-") + stamp);
    fs::path aside = base;
    std::error_code ec;
    // POSIX rename replaces an existing target, so a free name is looked for first: the dated
    // name, then the same with "-2", "-3" and so on.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = fs::path(base).concat("-" + std::to_string(n));
    fs::rename(path_, aside, ec);
    Debug::LogWarning("achievements: " + reason + "; " +
                      (ec ? "could not keep the file aside (" + ec.message() + ")"
                          : "kept the file as " + aside.filename().string()) +
                      " and went on with the achievements it could read");
    return !ec;
}

}  // namespace gp
