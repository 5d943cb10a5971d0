// Reads must be cheap enough to do every frame; a set pays for one durable commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Debug.h"
#include "platform/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// A save about the size of a long campaign, in a folder of its own that is removed afterwards.
class BenchSave {
  public:
    explicit BenchSave(const char* name)
        : dir_(fs::temp_directory_path() /
               ("gunpost-bench-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        gp::Debug::SetQuiet(true);
        fs::remove_all(dir_);
        store_.emplace(dir_ / "save.db");
        for (int i = 0; i < 100; ++i)
            store_->SetInt("WaveRecord" + std::to_string(i), i);
        store_->SetInt("Cash", 1000);
        store_->SetFloat("MissileSpeed", 12.5f);
    }
    ~BenchSave() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchSave(const BenchSave&) = delete;
    BenchSave& operator=(const BenchSave&) = delete;

    gp::SaveStore& Store() { return *store_; }

  private:
    fs::path dir_;
    std::optional<gp::SaveStore> store_;
};

void BM_GetIntHit(benchmark::State& state) {
    BenchSave save("hit");
    const gp::SaveStore& store = save.Store();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("Cash", 0));
}
BENCHMARK(BM_GetIntHit);

void BM_GetFloatHit(benchmark::State& state) {
    BenchSave save("float");
    const gp::SaveStore& store = save.Store();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetFloat("MissileSpeed", 0.0f));
}
BENCHMARK(BM_GetFloatHit);

void BM_GetIntMiss(benchmark::State& state) {
    BenchSave save("miss");
    const gp::SaveStore& store = save.Store();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("NoSuchUpgradeCount", 0));
}
BENCHMARK(BM_GetIntMiss);

// Wall time: the cost is the fsync, which the CPU clock does not see.
void BM_SetIntCommitted(benchmark::State& state) {
    BenchSave save("set");
    gp::SaveStore& store = save.Store();
    std::int32_t cash = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.SetInt("Cash", ++cash));
}
BENCHMARK(BM_SetIntCommitted)->UseRealTime();

}  // namespace
