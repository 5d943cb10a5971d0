/*
 * Exercises SaveStore against real SQLite files: values written, reopened, damaged, deleted,
 * locked or left behind by a killed process. Each test gets its own folder, and the fixture routes
 * Debug output into log_, so a test can demand silence or an exact number of lines. Most tests
 * write with one store and read back through a second one on the same path, which proves that the
 * data came from disk and not from memory. Damage is made by raw byte edits or by SQL run on a
 * separate connection, and the folder listing then shows what the store kept, moved or removed.
 */
#include "platform/store/SaveStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace gp {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Calling str() on an rvalue stream lets the string take over the buffer instead of copying
    // it.
    return std::move(bytes).str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The explicit size lets zero bytes inside the data reach the file, which database images
    // need.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Edits a save behind the store's back, the way a player with a database tool would.
void Exec(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message belongs to SQLite, so it is copied before sqlite3_free releases it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // Closing comes before the assertion because a failed ASSERT returns at once and would leave
    // the connection open. Closing the last connection also folds a write-ahead log into the main
    // file, so callers can read the edited save as one file.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Runs `work` in a child process that is then killed, as a crash would: no destructor, no
// checkpoint. Whatever `work` leaves open stays open until the kill.
void CrashAfter(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit skips exit handlers and static destructors, so the child cannot run the parent's
        // test shutdown. A work function that reports failure exits with 1, which the signal check
        // in the parent then rejects.
        if (!work()) ::_exit(1);
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    // Waiting for the child guarantees that it is dead, and its file locks released, before the
    // test opens the same save.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

bool SameBits(float a, float b) {
    // Comparing with == would treat -0.0f and 0.0f as equal; comparing the bytes tells them apart.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, test name and a random number together keep parallel or repeated runs out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("gunpost-savestore-" + std::to_string(::getpid()) + "-" +
                                            info->name() + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        Debug::Reset();
        Debug::SetSink([this](Debug::Level level, std::string_view line) {
            log_.push_back({level, std::string(line)});
        });
    }

    void TearDown() override {
        // The sink captures this fixture, so it is removed before log_ is destroyed.
        Debug::SetSink({});
        Debug::Reset();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir_, ec);
    }

    std::vector<std::string> Lines(Debug::Level level) const {
        std::vector<std::string> lines;
        for (const auto& [l, text] : log_) {
            if (l == level) lines.push_back(text);
        }
        return lines;
    }

    static std::vector<std::string> FilesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // directory_iterator promises no order, while the tests compare whole lists and index into
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }

    // A healthy save with enough rows to span several pages, so truncating it cuts a real table.
    static void WriteGoodSave(const fs::path& path) {
        // The store closes at the end of this function, which leaves one complete file for the
        // callers to copy or edit. They rely on the rows Cash, Speed and Owned and on their types.
        SaveStore store(path);
        for (int i = 0; i < 300; ++i)
            store.SetInt("WaveRecord" + std::to_string(i), i * 7);
        store.SetInt("Cash", 5);
        store.SetFloat("Speed", 1.5f);
        store.SetBool("Owned", true);
    }

    fs::path dir_;
    std::vector<std::pair<Debug::Level, std::string>> log_;
};

TEST_F(SaveStoreTest, ValuesSurviveReopenBitForBitAndOnlyTheFileIsLeft) {
    struct IntCase {
        const char* key;
        std::int32_t value;
    };
    struct FloatCase {
        const char* key;
        float value;
    };
    // The extremes of int32 and, below, floats that a detour through decimal text or a careless
    // range check would spoil: negative zero, the smallest denormal, FLT_MAX and both infinities.
    const IntCase ints[] = {{"Zero", 0}, {"Minus", -1}, {"Min", INT32_MIN}, {"Max", INT32_MAX}};
    const FloatCase floats[] = {{"Tenth", 0.1f},
                                {"NegZero", -0.0f},
                                {"Denormal", std::numeric_limits<float>::denorm_min()},
                                {"Largest", FLT_MAX},
                                {"Inf", std::numeric_limits<float>::infinity()},
                                {"NegInf", -std::numeric_limits<float>::infinity()}};
    // The constructor makes the missing folders.
    const fs::path folder = dir_ / "a" / "b";
    {
        SaveStore store(folder / "save.db");
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& c : ints)
            EXPECT_TRUE(store.SetInt(c.key, c.value)) << c.key;
        for (const auto& c : floats)
            EXPECT_TRUE(store.SetFloat(c.key, c.value)) << c.key;
        EXPECT_TRUE(store.SetBool("On", true));
        EXPECT_TRUE(store.SetBool("Off", false));
        store.SetInt("Overwritten", 1);
        store.SetInt("Overwritten", 2);
    }
    // SQLite's -wal and -shm companions must be gone once the store is closed, so the save can be
    // copied as a single file.
    EXPECT_THAT(FilesIn(folder), ElementsAre("save.db"));

    SaveStore store(folder / "save.db");
    // The fallbacks differ from the stored values, so a lost key cannot pass as a correct read.
    // The bool checks below do the same by passing the opposite value.
    for (const auto& c : ints)
        EXPECT_EQ(store.GetInt(c.key, 12345), c.value) << c.key;
    for (const auto& c : floats)
        EXPECT_TRUE(SameBits(store.GetFloat(c.key, 9.0f), c.value)) << c.key;
    EXPECT_TRUE(store.GetBool("On", false));
    EXPECT_FALSE(store.GetBool("Off", true));
    EXPECT_TRUE(store.HasKey("Off"));
    EXPECT_EQ(store.GetInt("Overwritten"), 2);
    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_EQ(store.GetInt("Missing", 77), 77);
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SaveStoreTest, KeysAreExactByteStringsAndNeverSql) {
    // The first two keys differ only in the case of one letter. The key with a zero byte needs its
    // explicit length of 10 (3 + 1 + 6), since a plain literal would end at "nul".
    const std::vector<std::string> keys = {
        "missileSpeedUpgradeCount",
        "MissileSpeedUpgradeCount",
        "x'); DROP TABLE kv;--",
        "\"quoted\" and 'single'",
        "?1 ?2 :name @p $v %s",
        "",
        std::string("nul\0inside", 10),
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",  // UTF-8 Cyrillic
        std::string(10000, 'k'),
    };
    {
        SaveStore store(dir_ / "save.db");
        // Values start at 1 because GetInt answers 0 for a missing key, which would hide the loss
        // of the first one.
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_TRUE(store.SetInt(keys[i], static_cast<int>(i) + 1));
    }
    SaveStore store(dir_ / "save.db");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 1) << "key #" << i;
    }
    EXPECT_EQ(store.Entries().size(), keys.size());
    EXPECT_FALSE(store.HasKey("missilespeedupgradecount"));
    // A store that cut keys at the zero byte would find this one.
    EXPECT_FALSE(store.HasKey("nul"));
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SaveStoreTest, ASetIsOnDiskWhenItReturnsEvenIfTheProcessIsKilled) {
    const fs::path path = dir_ / "save.db";
    CrashAfter([&] {
        auto* store = new SaveStore(path);  // never destroyed: the crash comes first
        // Cash is set twice so that the later value, 1001, has to be the one recovered. The &&
        // chain makes the child exit with 1 if a set reports failure.
        return store->SetInt("Cash", 1000) && store->SetFloat("Speed", 2.5f) &&
               store->SetBool("Owned", true) && store->SetInt("Cash", 1001);
    });
    {
        SaveStore store(path);
        EXPECT_EQ(store.GetInt("Cash"), 1001);
        EXPECT_EQ(store.GetFloat("Speed"), 2.5f);
        EXPECT_TRUE(store.GetBool("Owned"));
    }
    // Opening the save recovered the log the killed process left, and closing it again removed the
    // companion files.
    EXPECT_THAT(FilesIn(dir_), ElementsAre("save.db"));
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SaveStoreTest, DamagedSavesAreKeptAsideByteIdenticalAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    WriteGoodSave(dir_ / "good.db");
    const std::string good = ReadBytes(dir_ / "good.db");
    // The inner lambda keeps a reference to good, which therefore has to outlive the cases, but
    // copies the fraction, which is gone once the outer call returns.
    const auto truncated = [&good](double fraction) {
        return [&good, fraction](const fs::path& p) {
            const std::string& bytes = good;
            WriteBytes(
                p, bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * fraction)));
        };
    };
    // The SQL is captured by value because the parameter dies when this call returns, long before
    // the case runs.
    const auto edited = [&good](std::string sql) {
        return [&good, sql](const fs::path& p) {
            WriteBytes(p, good);
            Exec(p, sql);
        };
    };
    const Case cases[] = {
        {"text", [](const fs::path& p) { WriteBytes(p, "Cash=1000\nSpeed=2.5\n"); }},
        {"random bytes",
         [](const fs::path& p) {
             // The fixed seed gives the same garbage on each run, so a failure can be reproduced.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(rng());
             WriteBytes(p, bytes);
         }},
        {"header only", truncated(0.01)},
        {"truncated to half", truncated(0.5)},
        {"last page cut short", truncated(0.97)},
        {"page overwritten",
         [&good](const fs::path& p) {
             std::string bytes = good;
             // Bytes 4096 to 8191, the second page, are overwritten. The size check makes sure
             // that page lies well inside the file.
             ASSERT_GT(bytes.size(), 3u * 4096);
             std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xab');
             WriteBytes(p, bytes);
         }},
        // Reads still work on this one; only quick_check notices, before a write would build on it.
        {"free space miscounted",
         [&good](const fs::path& p) {
             std::string bytes = good;
             // Page 3 starts at offset 8192, so the counter being changed is byte 8199. The check
             // on the page's first byte stops the edit if the table layout changes and something
             // else sits there.
             constexpr std::size_t kPage3 = 2 * 4096;
             ASSERT_EQ(bytes.at(kPage3), '\x0a');  // a b-tree leaf page: byte 7 counts its fragmented bytes
             bytes[kPage3 + 7] = 40;
             WriteBytes(p, bytes);
         }},
        {"int row holding a real", edited("UPDATE kv SET value = 2.5 WHERE key = 'Cash'")},
        {"int row beyond int32", edited("UPDATE kv SET value = 2147483648 WHERE key = 'Cash'")},
        {"int row holding text", edited("UPDATE kv SET value = '5' WHERE key = 'Cash'")},
        {"float row holding text", edited("UPDATE kv SET value = 'fast' WHERE key = 'Speed'")},
        {"float row beyond float", edited("UPDATE kv SET value = 1e300 WHERE key = 'Speed'")},
        {"float row holding NULL", edited("UPDATE kv SET value = NULL WHERE key = 'Speed'")},
        {"bool row holding 2", edited("UPDATE kv SET value = 2 WHERE key = 'Owned'")},
        {"unknown type tag", edited("UPDATE kv SET type = 'string' WHERE key = 'Cash'")},
        {"key stored as a blob", edited("UPDATE kv SET key = CAST('Cash' AS BLOB) WHERE key = 'Cash'")},
        {"kv table of another shape",
         [](const fs::path& p) { Exec(p, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2)"); }},
        {"database of another program",
         [](const fs::path& p) {
             Exec(p, "CREATE TABLE places (url TEXT); INSERT INTO places VALUES ('a')");
         }},
    };
    // "save.db.corrupt-YYYYMMDD-HHMMSS"
    const auto isAsideName = [](const std::string& name) {
        const std::string prefix = "save.db.corrupt-";
        // The stamp has 15 characters: 8 digits, a dash and 6 digits. With the 16-character prefix
        // a valid name is 31 long and has its dash at index 24.
        if (name.size() != prefix.size() + 15 || name.rfind(prefix, 0) != 0) return false;
        for (std::size_t i = prefix.size(); i < name.size(); ++i) {
            const bool dash = i == prefix.size() + 8;
            // isdigit is undefined for negative values, hence the cast to unsigned char.
            if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        const fs::path path = folder / "save.db";
        fs::create_directories(folder);
        c.make(path);
        // The bytes are read before the store opens the file, because afterwards this path holds a
        // new save.
        const std::string original = ReadBytes(path);
        log_.clear();

        {
            SaveStore store(path);
            // Damage costs the old values but not persistence: the store goes on with an empty
            // save at the same path, and the set below must succeed.
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_THAT(store.Entries(), IsEmpty());
            EXPECT_EQ(store.GetInt("Cash", -1), -1);
            EXPECT_TRUE(store.SetInt("Fresh", 1));
        }
        const std::vector<std::string> files = FilesIn(folder);
        // Exactly two files may remain, the new save and the one kept aside. In sorted order the
        // plain name comes first, being a prefix of the other.
        ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
        EXPECT_EQ(files[0], "save.db");
        EXPECT_TRUE(isAsideName(files[1])) << files[1];
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
        EXPECT_TRUE(ReadBytes(folder / files[1]) == original) << "the kept file differs from the damaged one";
        const auto warnings = Lines(Debug::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        // The single warning has to name the kept file, so that whoever reads the log can find the
        // old save.
        EXPECT_THAT(warnings[0], HasSubstr(files[1]));
        EXPECT_THAT(warnings[0], ::testing::Not(HasSubstr("\n")));

        // Finding just the new key shows that the replacement is a healthy save and that nothing
        // from the damaged one leaked into it.
        SaveStore reopened(path);
        EXPECT_EQ(reopened.Entries().size(), 1u);
        EXPECT_EQ(reopened.GetInt("Fresh"), 1);
    }
}

TEST_F(SaveStoreTest, ADamagedSaveGoesAsideTogetherWithTheWalACrashLeft) {
    const fs::path path = dir_ / "save.db";
    const fs::path wal = dir_ / "save.db-wal";
    CrashAfter([&] {
        auto* store = new SaveStore(path);
        sqlite3* db = nullptr;
        // The bad edit goes through a second connection while the store is still open. With
        // neither closed before the kill, the change stays in the -wal file and is not folded into
        // save.db.
        return store->SetInt("Cash", 5) && store->SetInt("Wave", 3) &&
               sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
               sqlite3_exec(db, "UPDATE kv SET value = 2.5 WHERE key = 'Cash'", nullptr, nullptr, nullptr) ==
                   SQLITE_OK;
    });
    // Without a non-empty -wal the rest of the test would prove nothing.
    ASSERT_TRUE(fs::exists(wal) && fs::file_size(wal) > 0);
    const std::string fileBytes = ReadBytes(path);
    const std::string walBytes = ReadBytes(wal);

    {
        SaveStore store(path);
        EXPECT_THAT(store.Entries(), IsEmpty());
    }
    const std::vector<std::string> files = FilesIn(dir_);
    // The three files are the new save, the damaged one and its -wal. There is no -shm among them;
    // SQLite can rebuild that index from the log.
    ASSERT_EQ(files.size(), 3u) << ::testing::PrintToString(files);
    EXPECT_EQ(files[0], "save.db");
    // The -wal keeps the new name of its database plus the suffix, which is how SQLite pairs the
    // two, so the kept save can still be opened with its last changes.
    EXPECT_EQ(files[2], files[1] + "-wal");
    // Checkpointing on close would have folded the -wal into the kept file and removed it.
    EXPECT_TRUE(ReadBytes(dir_ / files[1]) == fileBytes);
    EXPECT_TRUE(ReadBytes(dir_ / files[2]) == walBytes);
}

TEST_F(SaveStoreTest, ADamagedSaveNeverReplacesOneAlreadyKeptAside) {
    const fs::path path = dir_ / "save.db";
    const std::string first = "first broken save";
    const std::string second = "second broken save";
    WriteBytes(path, first);
    // The temporary is destroyed at the end of the statement, so opening, setting aside and
    // closing are over before the next line.
    SaveStore{path};
    fs::remove(path);
    WriteBytes(path, second);
    // The stamp in the kept name counts whole seconds and both opens normally fall within the same
    // one, so the second move has to cope with a name that may already be taken.
    SaveStore{path};

    std::vector<std::string> kept;
    for (const std::string& name : FilesIn(dir_)) {
        if (name != "save.db") kept.push_back(ReadBytes(dir_ / name));
    }
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre(first, second));
}

TEST_F(SaveStoreTest, HandEditedRowsThatStillFitTheirTypeAreKept) {
    const fs::path path = dir_ / "save.db";
    WriteGoodSave(path);
    // A whole number typed into a float row is stored as an integer; it is still a float.
    Exec(path,
         "UPDATE kv SET value = 3 WHERE key = 'Speed'; UPDATE kv SET value = -2147483648 WHERE key = 'Cash'");
    SaveStore store(path);
    EXPECT_EQ(store.GetFloat("Speed"), 3.0f);
    // INT32_MIN is the lowest value that still fits, the counterpart of the damaged case that is
    // one past the upper end.
    EXPECT_EQ(store.GetInt("Cash"), INT32_MIN);
    EXPECT_EQ(store.GetInt("WaveRecord299"), 299 * 7);
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SaveStoreTest, ReadingAKeyAsAnotherTypeAnswersTheFallbackAndLogsOncePerKey) {
    SaveStore store(dir_ / "save.db");
    store.SetInt("Cash", 5);
    store.SetFloat("Speed", 1.5f);
    store.SetBool("Owned", true);
    // The second round repeats the same eight mismatched reads. Those 16 reads over three keys
    // must add up to three Info lines, one per key, whichever type was asked for.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(store.GetFloat("Cash", 9.5f), 9.5f);
        EXPECT_EQ(store.GetFloat("Cash"), 0.0f);
        EXPECT_TRUE(store.GetBool("Cash", true));
        EXPECT_EQ(store.GetInt("Speed", 7), 7);
        EXPECT_EQ(store.GetInt("Speed"), 0);
        EXPECT_FALSE(store.GetBool("Speed"));
        EXPECT_EQ(store.GetInt("Owned", 3), 3);
        EXPECT_EQ(store.GetFloat("Owned", 2.0f), 2.0f);
    }
    EXPECT_EQ(Lines(Debug::Level::Info).size(), 3u) << ::testing::PrintToString(log_);
    // A read as the wrong type must not convert or overwrite the stored value.
    EXPECT_EQ(store.GetInt("Cash"), 5);
    EXPECT_EQ(store.GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(store.GetBool("Owned"));

    // A set with another type takes the key over, on disk as well.
    store.SetFloat("Cash", 2.5f);
    // The first store is still open here, so the new type must have reached the disk with the set
    // itself and not on close.
    SaveStore reopened(dir_ / "save.db");
    EXPECT_EQ(reopened.GetFloat("Cash"), 2.5f);
    EXPECT_EQ(reopened.GetInt("Cash", -4), -4);
}

TEST_F(SaveStoreTest, NaNIsRefusedSoTheSaveStaysReadable) {
    {
        SaveStore store(dir_ / "save.db");
        store.SetFloat("Speed", 1.5f);
        // SQLite turns a NaN into NULL, and a float row holding NULL counts as damage on the next
        // open, so accepting one would cost the player the whole save. The refusal leaves the old
        // value in place and creates no new key.
        EXPECT_FALSE(store.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN()));
        EXPECT_FALSE(store.SetFloat("Other", std::numeric_limits<float>::quiet_NaN()));
        EXPECT_EQ(store.GetFloat("Speed"), 1.5f);
        EXPECT_FALSE(store.HasKey("Other"));
    }
    // Clearing the log means that the final check covers just the reopening.
    log_.clear();
    SaveStore store(dir_ / "save.db");
    EXPECT_EQ(store.GetFloat("Speed"), 1.5f);
    for (const std::string& name : FilesIn(dir_))
        EXPECT_THAT(name, ::testing::Not(HasSubstr("corrupt")));
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SaveStoreTest, DeleteFileLeavesNothingAndTheNextSetStartsANewSave) {
    const fs::path path = dir_ / "save.db";
    SaveStore store(path);
    store.SetInt("Cash", 1000);
    store.SetBool("Owned", true);
    // While the store is open its save consists of three files, and DeleteFile has to remove them
    // together. A stale -wal must not be left beside the next save.
    ASSERT_THAT(FilesIn(dir_), ElementsAre("save.db", "save.db-shm", "save.db-wal"));

    EXPECT_TRUE(store.DeleteFile());
    EXPECT_THAT(FilesIn(dir_), IsEmpty());
    EXPECT_FALSE(store.HasKey("Cash"));
    EXPECT_EQ(store.GetInt("Cash", -1), -1);
    EXPECT_THAT(store.Entries(), IsEmpty());

    // The same store object stays usable after DeleteFile, and its next set creates the file
    // again.
    EXPECT_TRUE(store.SetInt("Wave", 3));
    EXPECT_TRUE(fs::exists(path));
    SaveStore other(path);
    EXPECT_EQ(other.GetInt("Wave"), 3);
    EXPECT_FALSE(other.HasKey("Cash"));
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(SaveStoreTest, AnUnusablePathRunsTheStoreInMemoryAndTouchesNothing) {
    struct Case {
        const char* name;
        fs::path path;
        bool deleteLeavesNoFile;
    };
    WriteBytes(dir_ / "plain-file", "not a folder");
    fs::create_directories(dir_ / "save-is-a-folder.db");
    // The last field is what DeleteFile should answer: true if no save file is left, which also
    // holds when none could exist. It is false for the folder case because the folder still
    // occupies the path.
    const Case cases[] = {
        {"parent is a file", dir_ / "plain-file" / "gunpost" / "save.db", true},
        {"path is a folder", dir_ / "save-is-a-folder.db", false},
        {"no path", fs::path(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        const auto before = FilesIn(dir_);
        {
            SaveStore store(c.path);
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(Lines(Debug::Level::Warning).size(), 1u) << ::testing::PrintToString(log_);
            // In memory a set returns false, meaning not saved, yet the value can be read back for
            // the rest of the run.
            EXPECT_FALSE(store.SetInt("Cash", 40));
            EXPECT_EQ(store.GetInt("Cash"), 40);
            EXPECT_EQ(store.DeleteFile(), c.deleteLeavesNoFile);
            EXPECT_FALSE(store.HasKey("Cash"));
            EXPECT_FALSE(store.SetBool("Owned", true));
            EXPECT_TRUE(store.GetBool("Owned"));
        }
        // The same listing as before shows that neither the failed open nor DeleteFile created or
        // removed anything.
        EXPECT_EQ(FilesIn(dir_), before);
    }
    EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "not a folder");
    EXPECT_TRUE(fs::is_directory(dir_ / "save-is-a-folder.db"));
    EXPECT_THAT(FilesIn(dir_ / "save-is-a-folder.db"), IsEmpty());
}

TEST_F(SaveStoreTest, ASetThatCannotBeWrittenIsKeptForTheRunAndTheNextSetWritesAgain) {
    const fs::path path = dir_ / "save.db";
    SaveStore store(path);
    ASSERT_TRUE(store.SetInt("Cash", 1));
    // Another process holding the write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so the store's next
    // set is blocked for certain.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The set fails on disk but the new value wins in memory, so the running game does not fall
    // back to 1.
    EXPECT_FALSE(store.SetInt("Cash", 2));
    EXPECT_EQ(store.GetInt("Cash"), 2);
    EXPECT_EQ(Lines(Debug::Level::Warning).size(), 1u) << ::testing::PrintToString(log_);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // One failed write must not switch the store to memory for good: with the lock gone, the same
    // object writes again and a second store sees both values.
    EXPECT_TRUE(store.SetInt("Cash", 3));
    EXPECT_TRUE(store.SetInt("Wave", 4));
    SaveStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Cash"), 3);
    EXPECT_EQ(reopened.GetInt("Wave"), 4);
}

TEST_F(SaveStoreTest, DefaultPathFollowsXdgDataHome) {
    struct Env {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, as the XDG base directory specification
    // asks, so three of the four cases fall back to HOME.
    const Env cases[] = {
        {"/data/home", "/home/p", "/data/home/gunpost/save.db"},
        {std::nullopt, "/home/p", "/home/p/.local/share/gunpost/save.db"},
        {"", "/home/p", "/home/p/.local/share/gunpost/save.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/gunpost/save.db"},
    };
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        // The value is copied because the pointer from getenv may become invalid once the variable
        // is changed. The optional keeps an unset variable apart from an empty one.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    const auto oldXdg = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");
    for (const Env& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(SaveStore::DefaultPath(), c.expected) << c.xdg.value_or("(unset)");
    }
    // The environment is shared by the whole test process. The loop uses EXPECT, which does not
    // return on failure, so the old values are put back even when a case fails.
    put("XDG_DATA_HOME", oldXdg);
    put("HOME", oldHome);
}

TEST_F(SaveStoreTest, DumpListsEntriesSortedByKeyInTheirShortestForm) {
    SaveStore store(dir_ / "save.db");
    store.SetInt("b", -7);
    store.SetFloat("Speed", 0.1f);
    store.SetBool("a", true);
    store.SetInt("Cash", 1000);
    store.SetFloat("Scale", 3.0f);
    store.SetFloat("Tiny", 1e-7f);
    store.SetBool("Owned", false);
    store.SetFloat("Far", std::numeric_limits<float>::infinity());
    store.SetInt("line\nbreak\\", 1);  // a key from a hand-edited save must not split the dump

    std::vector<std::string> lines;
    for (const auto& entry : store.Entries())
        lines.push_back(SaveStore::FormatEntry(entry));
    // Keys are ordered by byte value, so capitals come before lower case. Floats print in the
    // shortest form that reads back the same, 0.1 and not 0.100000001. The newline becomes \x0a
    // and the backslash is doubled, so each entry stays on one line and the escapes cannot be
    // confused with real text.
    EXPECT_THAT(lines, ElementsAre("Cash int 1000", "Far float inf", "Owned bool false", "Scale float 3",
                                   "Speed float 0.1", "Tiny float 1e-07", "a bool true", "b int -7",
                                   "line\\x0abreak\\\\ int 1"));
    const auto entries = store.Entries();
    // In sorted order entry 1 is Far, a float, and entry 2 is Owned, a bool.
    EXPECT_EQ(entries[1].type(), SaveStore::Type::Float);
    EXPECT_EQ(SaveStore::TypeName(entries[2].type()), "bool");
}

}  // namespace
}  // namespace gp
