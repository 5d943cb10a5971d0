// Kills a process that writes to the save, at random moments, a few hundred times: what the
// store reported as written is there after reopening, and the save is never taken for damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/store/SaveStore.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Values = std::map<std::string, std::string>;  // key -> "type value", as a dump prints it

Values Read(const fs::path& path) {
    Values values;
    SaveStore store(path);
    for (const SaveStore::Entry& e : store.Entries()) {
        const std::string line = SaveStore::FormatEntry(e);
        values[e.key] = line.substr(e.key.size() + 1);
    }
    return values;
}

int FilesKeptAside(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}

// A process that runs `work`, which reports each finished step with one byte on a pipe, and
// that ends only by a kill.
class Child {
  public:
    explicit Child(const std::function<void(int report)>& work) {
        if (::pipe(pipe_) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipe_[0]);
            work(pipe_[1]);
            ::pause();  // done: wait for the kill like any other child
            ::_exit(0);
        }
        ::close(pipe_[1]);
    }
    ~Child() {
        if (!killed_) KillAfter({});
        ::close(pipe_[0]);
    }

    // Blocks until `steps` are reported (or the child is gone); answers the time since the start.
    std::chrono::microseconds WaitFor(std::size_t steps) {
        char buffer[64];
        for (ssize_t n; reported_ < steps && (n = ::read(pipe_[0], buffer, 1)) > 0;)
            reported_ += static_cast<std::size_t>(n);
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_);
    }
    // Kills it `after` its start and answers how many steps it reported in all.
    std::size_t KillAfter(std::chrono::microseconds after) {
        std::this_thread::sleep_until(start_ + after);
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        killed_ = true;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0;)
            reported_ += static_cast<std::size_t>(n);
        return reported_;
    }

  private:
    int pipe_[2] = {-1, -1};
    pid_t pid_ = -1;
    const Clock::time_point start_ = Clock::now();
    std::size_t reported_ = 0;
    bool killed_ = false;
};

void Report(int fd) {
    const char done = 1;
    if (::write(fd, &done, 1) != 1) ::_exit(3);
}

class SaveCrashTest : public ::testing::Test {
  protected:
    void SetUp() override { Debug::SetQuiet(true); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A kill leaves the page cache as it was, so a folder in memory tests the same as one on disk,
    // and without the wait for each set's fsync.
    static fs::path Folder() {
        std::error_code ec;
        if (!fs::is_directory("/dev/shm", ec)) return test::MakeTempDir("gunpost-crash");
        const fs::path d = fs::path("/dev/shm") / ("gunpost-crash-" + std::to_string(::getpid()));
        fs::remove_all(d, ec);
        fs::create_directories(d);
        return d;
    }
    const fs::path dir_ = Folder();
    const fs::path path_ = dir_ / "save.db";
    std::mt19937 rng_{20};  // the kill moments differ between runs only by the machine's pace
};

// The writer's n-th set: keys of every type, each key keeping its type, values never repeated.
struct Set {
    std::string key;
    SaveStore::Value value;
};
Set NthSet(int round, int n) {
    const int k = n % 30;
    const int stamp = round * 10000 + n;
    const std::string key = "Key" + std::to_string(k);
    if (k % 3 == 0) return {key, stamp};
    if (k % 3 == 1) return {key, static_cast<float>(stamp) * 0.5f};
    return {key, (stamp / 30) % 2 == 1};
}

bool Apply(const Set& set, SaveStore& store) {
    if (const auto* i = std::get_if<std::int32_t>(&set.value)) return store.SetInt(set.key, *i);
    if (const auto* f = std::get_if<float>(&set.value)) return store.SetFloat(set.key, *f);
    return store.SetBool(set.key, std::get<bool>(set.value));
}

Values After(Values values, const Set& set) {
    const std::string line = SaveStore::FormatEntry({set.key, set.value});
    values[set.key] = line.substr(set.key.size() + 1);
    return values;
}

TEST_F(SaveCrashTest, EverySetReportedAsWrittenSurvivesAKillAtAnyMoment) {
    constexpr int kRounds = 300;
    constexpr int kMostSets = 2000;  // well under what the pipe holds, so a child never blocks
    const auto writer = [this](int round) {
        return [this, round](int report) {
            SaveStore store(path_);
            for (int n = 0; n < kMostSets; ++n) {
                const bool written = Apply(NthSet(round, n), store);
                if (!written) ::_exit(4);
                Report(report);
            }
        };
    };
    // Kill moments spread over the start, the opening and the first twenty sets, at this
    // machine's pace.
    const std::chrono::microseconds span = Child(writer(0)).WaitFor(20);
    Values expected = Read(path_);

    int partWay = 0;  // rounds killed after some sets were written
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::uniform_int_distribution<std::int64_t> moment(0, span.count());
        const std::size_t reported = Child(writer(round)).KillAfter(std::chrono::microseconds(moment(rng_)));
        for (std::size_t n = 0; n < reported; ++n)
            expected = After(expected, NthSet(round, static_cast<int>(n)));
        // The set in progress at the kill may or may not have reached the disk.
        const Values withNext = After(expected, NthSet(round, static_cast<int>(reported)));
        const Values found = Read(path_);
        ASSERT_EQ(FilesKeptAside(dir_), 0) << "after " << reported << " sets";
        ASSERT_TRUE(found == expected || found == withNext) << "after " << reported << " sets";
        expected = found;
        if (reported > 0 && reported < kMostSets) ++partWay;
    }
    // Kills part-way must actually have happened for the test to mean anything.
    EXPECT_GT(partWay, 0);
}

// The game's own first launch: a world whose progress record writes its defaults.
void FirstLaunch(const fs::path& save, int report) {
    WorldOptions options;
    options.savePath = save;
    World world(std::move(options));
    world.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
    world.Step();
    if (report >= 0) Report(report);
}

TEST_F(SaveCrashTest, AFirstLaunchKilledPartWayLosesNothingAndTheNextLaunchCompletesIt) {
    constexpr int kRounds = 100;
    const auto launch = [this](int report) { FirstLaunch(path_, report); };
    const std::chrono::microseconds span = Child(launch).WaitFor(1);
    const Values complete = Read(path_);
    ASSERT_GT(complete.size(), 30u);

    int interrupted = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove(entry.path());
        std::uniform_int_distribution<std::int64_t> moment(0, span.count() * 5 / 4);
        const bool done = Child(launch).KillAfter(std::chrono::microseconds(moment(rng_))) == 1;
        const Values found = Read(path_);
        ASSERT_EQ(FilesKeptAside(dir_), 0);
        for (const auto& [key, value] : found) {
            ASSERT_TRUE(complete.contains(key)) << key;
            EXPECT_EQ(value, complete.at(key)) << key;
        }
        if (done) {
            EXPECT_EQ(found, complete);
        }
        if (found.size() < complete.size()) ++interrupted;

        FirstLaunch(path_, -1);
        EXPECT_EQ(Read(path_), complete);
        ASSERT_EQ(FilesKeptAside(dir_), 0);
    }
    // Kills part-way must actually have happened for the test to mean anything.
    EXPECT_GT(interrupted, 0);
}

}  // namespace
}  // namespace gp
