#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gp {

// The revealed achievements, kept in a small file of their own beside the save: the
// services account is not progress, so clearing the save keeps it. Each entry is a name
// and the time (seconds since the epoch) when it was first revealed:
//   {"achievements": [{"name": "bird shooter", "revealed": 1766512345}]}
// A damaged file is moved aside under a dated name with one log line; the list starts
// empty. Every write goes to a temporary file that then replaces the old one, so a crash
// mid-write never leaves a half file.
class AchievementFile {
  public:
    struct Entry {
        std::string name;
        std::int64_t revealed;
    };

    static constexpr const char* kFileName = "achievements.json";

    explicit AchievementFile(std::filesystem::path path);
    // The file beside a save file.
    static std::filesystem::path BesideSave(const std::filesystem::path& savePath);

    const std::filesystem::path& path() const { return path_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(std::string_view name) const;

    // Reads the file; a missing file is an empty list.
    void Load();
    // Adds a name (if new) and writes the file; false when it was already there.
    bool Add(std::string_view name, std::int64_t revealed);

  private:
    void Save() const;
    // False when the file could not be moved (it must then not be overwritten).
    bool MoveAside(const std::string& reason);

    std::filesystem::path path_;
    std::vector<Entry> entries_;
};

}  // namespace gp
