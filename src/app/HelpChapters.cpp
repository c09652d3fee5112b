/*
 * Finds a window's chapter of the manual by the window's class. A table pairs the Qt meta-object
 * of each class with a file name, and HelpChapterOf walks it after settling the one case the class
 * cannot decide, the main frame, whose chapter depends on the game it shows. BindWindowCommands
 * hands the function to ContextHelp, so a new window gets its chapter by a new table entry alone.
 */
#include "app/HelpChapters.h"

#include <QWidget>

#include <utility>

#include "ui/AboutDialog.h"
#include "ui/AxisDigitDialog.h"
#include "ui/MainFrame.h"
#include "ui/ResultsServerDialog.h"
#include "ui/analysis/AnalysisDialog.h"
#include "ui/analysis/DrawTableDialog.h"
#include "ui/analysis/charts/AnalysisChartsDialog.h"
#include "ui/backtest/BackTestDialog.h"
#include "ui/database/DataBaseDialog.h"
#include "ui/database/HistoryImportDialog.h"
#include "ui/filter/LineFilterDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/ledger/LedgerDialog.h"
#include "ui/ledger/PurchaseDialog.h"
#include "ui/payouts/PayoutTrendsDialog.h"
#include "ui/prediction/NumberPredictionDialog.h"
#include "ui/prediction/PatternPredictionDialog.h"
#include "ui/prediction/PredictionExtractDialog.h"
#include "ui/printing/MarkSheetPreview.h"
#include "ui/printing/PrintSettingDialog.h"

namespace kestrun {

namespace {

// Every window of the program with the chapter that describes it.
const std::pair<const QMetaObject*, const char*> kChapters[] = {
    {&CMainFrame::staticMetaObject, "main-window.md"},
    {&CJikuNumSelDlg::staticMetaObject, "axis-digits.md"},
    {&CNumbersDataBaseDlg::staticMetaObject, "database.md"},
    {&HistoryImportDialog::staticMetaObject, "history-import.md"},
    {&ResultsServerDialog::staticMetaObject, "results-server.md"},
    {&CNumbersDBAnalysisDlg::staticMetaObject, "analysis.md"},
    {&CNumbersDemehyouDialog::staticMetaObject, "draw-table.md"},
    {&AnalysisChartsDialog::staticMetaObject, "charts.md"},
    {&CNumbersDBYosouDialog::staticMetaObject, "number-prediction.md"},
    {&CNumbersDBPatternYosouDialog::staticMetaObject, "pattern-prediction.md"},
    {&CYosouSelNumDialog::staticMetaObject, "prediction-extract.md"},
    {&LineFilterDialog::staticMetaObject, "filter.md"},
    {&BackTestDialog::staticMetaObject, "backtest.md"},
    {&PayoutTrendsDialog::staticMetaObject, "payouts.md"},
    {&PurchaseDialog::staticMetaObject, "purchase.md"},
    {&LedgerDialog::staticMetaObject, "ledger.md"},
    {&CPrintSettingDlg::staticMetaObject, "print-settings.md"},
    {&MarkSheetPreview::staticMetaObject, "marksheet-preview.md"},
    {&AboutDialog::staticMetaObject, "about.md"},
    {&HelpWindow::staticMetaObject, "help.md"},
};

} // namespace

QString HelpChapterOf(const QWidget& window)
{
    // The main window of ナンバーズ3 has its own chapter.
    if (const auto* frame = qobject_cast<const CMainFrame*>(&window);
        frame != nullptr && frame->ShownGame() == Game::Numbers3) {
        // Answered before the table is searched, because its CMainFrame entry would match for
        // either game.
        return QStringLiteral("numbers3.md");
    }
    for (const auto& [windowClass, chapter] : kChapters) {
        // Compares addresses, so the class must match exactly, unlike qobject_cast above, which
        // also accepts subclasses. A subclass with its own Q_OBJECT needs its own entry; one
        // without it reports its base's meta-object and gets the base's chapter.
        if (window.metaObject() == windowClass) {
            return QString::fromLatin1(chapter);
        }
    }
    // Parents are not searched, so a button inside a listed dialog ends here too, as does a window
    // class nobody entered in the table.
    return {};
}

} // namespace kestrun
