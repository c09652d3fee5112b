// Judging a heavy ledger against the whole history, as after every update.
#include <benchmark/benchmark.h>

#include "BenchHistory.h"
#include "BenchLedger.h"
#include "ledger/LedgerSettlement.h"
#include "ledger/LedgerTotals.h"

namespace kestrun {
namespace {

void BM_SettleHeavyLedger(benchmark::State& state)
{
    const CNumbersDataBase history = RandomHistory(kLedgerRecords);
    const DrawDetailsStore details = PrizesOfEveryDraw(kLedgerRecords);
    const std::vector<LedgerRecord> records = HeavyLedger();
    for (auto _ : state) {
        const std::vector<DrawSettlement> settled = SettleLedger(records, history, details);
        benchmark::DoNotOptimize(TotalsOf(settled).payout);
    }
}
BENCHMARK(BM_SettleHeavyLedger)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrun
