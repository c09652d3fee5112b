// The analysis window and its draw table on the full history of either game
// (the argument: 4 or 3): from id::DataAnalysis to the window painted, and
// from "出目表" to the table's lists painted, through the real command, file
// load, windows and lists. Runs offscreen or on a display (QT_QPA_PLATFORM
// decides).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchHistory.h"
#include "app/KestrunApp.h"
#include "database/DataBaseLocation.h"
#include "database/HistoryFile.h"
#include "platform/DialogBuilder.h"
#include "platform/QtPrompter.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/analysis/AnalysisDialog.h"
#include "ui/analysis/DrawTableDialog.h"

namespace kestrun {
namespace {

constexpr int kHistoryDraws = 10000;

// The application over a history of its own in a temporary data folder,
// with the benchmark's game played.
class BenchApplication
{
public:
    explicit BenchApplication(benchmark::State& state)
    {
        qputenv("XDG_DATA_HOME", m_folder.path().toUtf8());
        const auto game = static_cast<Game>(state.range(0));
        const std::string path = DataBasePath(QDir::currentPath().toStdString(), game).string();
        if (!QString::fromStdString(path).startsWith(m_folder.path()) ||
            !SaveHistory(RandomHistory(kHistoryDraws, game), path)) {
            state.SkipWithError("a database in the working directory would be used; run elsewhere");
            return;
        }
        m_app.InitInstance({});
        if (game == Game::Numbers3) {
            Command(id::GameNumbers3).trigger();
        }
        m_app.MainFrame().show();
        QCoreApplication::processEvents();
        m_ready = true;
    }
    ~BenchApplication() { qunsetenv("XDG_DATA_HOME"); }
    BenchApplication(const BenchApplication&) = delete;
    BenchApplication& operator=(const BenchApplication&) = delete;

    bool Ready() const { return m_ready; }
    QAction& Command(int id) { return *m_app.MainFrame().Action(id); }
    CNumbersDBAnalysisDlg* Window() { return m_app.View().findChild<CNumbersDBAnalysisDlg*>(); }

    // Closes the window and lets it go, so the next command makes a new one.
    void Close(QDialog& window)
    {
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QTemporaryDir m_folder;
    QtPrompter m_prompter;
    CKestrunApp m_app{m_prompter, QDir(m_folder.path()).filePath(QStringLiteral("3uvnkrnsys.ini"))};
    bool m_ready = false;
};

bool ShowsTheWholeHistory(const QWidget& window, int listId)
{
    auto* list = Control<QTableView>(window, listId);
    return list != nullptr && list->model()->rowCount() == kHistoryDraws;
}

void BM_AnalysisCommandToWindowPainted(benchmark::State& state)
{
    BenchApplication application(state);
    if (!application.Ready()) {
        return;
    }
    for (auto _ : state) {
        application.Command(id::DataAnalysis).trigger();
        CNumbersDBAnalysisDlg* window = application.Window();
        if (window == nullptr) {
            state.SkipWithError("command 150 opened no window");
            break;
        }
        window->repaint();
        state.PauseTiming();
        const bool full = ShowsTheWholeHistory(*window, id::analysis::DrawList);
        application.Close(*window);
        state.ResumeTiming();
        if (!full) {
            state.SkipWithError("the window did not list the whole history");
            break;
        }
    }
}
BENCHMARK(BM_AnalysisCommandToWindowPainted)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each table scrolls to the newest draw, so the lists' last rows are made too.
void BM_DrawTableButtonToTablePainted(benchmark::State& state)
{
    BenchApplication application(state);
    if (!application.Ready()) {
        return;
    }
    application.Command(id::DataAnalysis).trigger();
    CNumbersDBAnalysisDlg* window = application.Window();
    auto* button =
        window == nullptr ? nullptr : Control<QAbstractButton>(*window, id::analysis::DrawTableButton);
    if (button == nullptr) {
        state.SkipWithError("command 150 opened no window");
        return;
    }
    for (auto _ : state) {
        button->click();
        CNumbersDemehyouDialog* table = window->DrawTable();
        if (table == nullptr) {
            state.SkipWithError("the button opened no draw table");
            break;
        }
        for (const int id : {id::drawTable::ThousandsList, id::drawTable::HundredsList,
                             id::drawTable::TensList, id::drawTable::OnesList}) {
            Control<QTableView>(*table, id)->scrollToBottom();
        }
        table->repaint();
        state.PauseTiming();
        const bool full = ShowsTheWholeHistory(*table, id::drawTable::OnesList);
        application.Close(*table);
        state.ResumeTiming();
        if (!full) {
            state.SkipWithError("the table did not list the whole history");
            break;
        }
    }
}
BENCHMARK(BM_DrawTableButtonToTablePainted)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kestrun
