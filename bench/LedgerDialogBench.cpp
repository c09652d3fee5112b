// The ledger window on a heavy ledger: from id::Ledger to its table painted,
// through the real command, the ledger file, the history and the judging.
// Runs offscreen or on a display (QT_QPA_PLATFORM decides).
#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "BenchHistory.h"
#include "BenchLedger.h"
#include "WindowCommandBench.h"
#include "database/HistoryFile.h"
#include "ledger/LedgerFile.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// The ledger's first record through the library, which makes the file; the
// rest in one transaction, as only a benchmark needs.
bool WriteHeavyLedger(const std::string& path)
{
    const std::vector<LedgerRecord> records = HeavyLedger();
    if (!AddToLedger(path, records.front())) {
        return false;
    }
    sqlite3* handle = nullptr;
    if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) {
        return false;
    }
    sqlite3_exec(handle, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        handle,
        "INSERT INTO records (first_draw, draw_count, units, play_type, lines, recorded_at, note,"
        " plan_path) VALUES (?, 1, 1, ?, ?, ?, '', '');",
        -1, &insert, nullptr);
    for (std::size_t k = 1; k < records.size(); ++k) {
        const std::string lines = LinesField(records[k].lines);
        sqlite3_bind_int(insert, 1, records[k].firstDraw);
        sqlite3_bind_int(insert, 2, static_cast<int>(records[k].playType));
        sqlite3_bind_text(insert, 3, lines.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, records[k].recordedAt.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const bool committed = sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return committed;
}

void BM_LedgerDialogToTablePainted(benchmark::State& state)
{
    TimeWindowCommand(
        state, id::Ledger,
        [](const std::string& path) {
            return SaveHistory(RandomHistory(kLedgerRecords), path) &&
                   WriteHeavyLedger(LedgerPathBeside(path).string());
        },
        [](QDialog& dialog) {
            auto* table = Control<QTableView>(dialog, id::ledger::Table);
            table->scrollToBottom();
            table->viewport()->repaint();
            return table->model()->rowCount() == static_cast<int>(kLedgerRecords);
        });
}
BENCHMARK(BM_LedgerDialogToTablePainted)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kestrun
