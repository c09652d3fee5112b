#include <benchmark/benchmark.h>
#include <filesystem>

#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/file/FileAccess.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"

namespace kestrun {
namespace {

// The whole import of the real history into an empty database: the file
// read, parsed and merged, the database and its companion written.
void BM_ImportRealHistory(benchmark::State& state)
{
    const TemporaryFolder folder;
    const std::string databasePath = folder.PathOf("Numbers4DB.dat");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(databasePath);
        std::filesystem::remove(DrawDetailsPath(databasePath));
        state.ResumeTiming();
        // A store of its own each time, as a program that has not yet read the history.
        HistoryStore store(databasePath);
        const auto bytes = ReadWholeFile(BundledHistoryPath());
        const auto report = ImportHistory(store, *bytes);
        benchmark::DoNotOptimize(report);
    }
}

BENCHMARK(BM_ImportRealHistory)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrun
