// The database management window on the full history: from id::DataBaseManagement to
// the list of 10,000 draws painted, through the real command, file load,
// dialog and list. Runs offscreen or on a display (QT_QPA_PLATFORM decides).
#include <QTableView>

#include <benchmark/benchmark.h>

#include "BenchHistory.h"
#include "WindowCommandBench.h"
#include "database/HistoryFile.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

constexpr int kHistoryDraws = 10000;

void BM_DataBaseDialogToListPainted(benchmark::State& state)
{
    TimeWindowCommand(
        state, id::DataBaseManagement,
        [](const std::string& path) { return SaveHistory(RandomHistory(kHistoryDraws), path).has_value(); },
        [](QDialog& dialog) {
            auto* list = Control<QTableView>(dialog, id::database::DrawList);
            list->scrollToBottom();
            list->viewport()->repaint();
            return list->model()->rowCount() == kHistoryDraws;
        });
}
BENCHMARK(BM_DataBaseDialogToListPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kestrun
