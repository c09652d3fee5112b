// The database management window on the full history: from id::DataBaseManagement to
// the list of 10,000 draws painted, through the real command, file load,
// dialog and list. Runs offscreen or on a display (QT_QPA_PLATFORM decides).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "BenchHistory.h"
#include "app/KestrunApp.h"
#include "database/DataBaseLocation.h"
#include "database/HistoryFile.h"
#include "platform/DialogBuilder.h"
#include "platform/QtPrompter.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"

namespace kestrun {
namespace {

constexpr int kHistoryDraws = 10000;

// Paints the open dialog's list, checks that it holds the whole history and
// closes the dialog; false when it does not.
bool PaintListAndClose(bool& full)
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
        return false;
    }
    auto* list = Control<QTableView>(*dialog, id::database::DrawList);
    list->scrollToBottom();
    list->viewport()->repaint();
    full = list->model()->rowCount() == kHistoryDraws;
    dialog->accept();
    return true;
}

void BM_DataBaseDialogToListPainted(benchmark::State& state)
{
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    const std::string path = DataBasePath(QDir::currentPath().toStdString()).string();
    if (!QString::fromStdString(path).startsWith(folder.path()) ||
        !SaveHistory(RandomHistory(kHistoryDraws), path)) {
        state.SkipWithError("a Numbers4DB.dat in the working directory would be used; run elsewhere");
        return;
    }
    QtPrompter prompter;
    CKestrunApp app(prompter, QDir(folder.path()).filePath(QStringLiteral("3uvnkrnsys.ini")));
    app.InitInstance({});
    app.MainFrame().show();
    QCoreApplication::processEvents();
    QAction* command = app.MainFrame().Action(id::DataBaseManagement);
    for (auto _ : state) {
        bool painted = false;
        bool full = false;
        QTimer::singleShot(0, [&] { painted = PaintListAndClose(full); });
        command->trigger();
        if (!painted || !full) {
            state.SkipWithError("the dialog did not show the whole history");
            break;
        }
    }
    qunsetenv("XDG_DATA_HOME");
}
BENCHMARK(BM_DataBaseDialogToListPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kestrun
