/*
 * Puts the program's windows on screen through their own actions and buttons, so a test can look
 * at each one. The analysis comes first, because its draw table and charts open from buttons
 * inside it, and is closed before the menu commands are triggered in turn. A modal dialog is
 * visited while the call that opens it is still running, a modeless window after that call
 * returns. Findings are collected as text, so a window that fails to open does not end the tour,
 * except the analysis itself.
 */
#include "WindowTour.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "ModalDialog.h"
#include "app/KestrunApp.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/analysis/AnalysisDialog.h"

namespace kestrun {

namespace {

constexpr int kJobTimeout = 60000;

// Hidden windows are left out, so a window that is kept and shown again still counts as newly
// opened.
QList<QWidget*> ShownWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            windows.append(window);
        }
    }
    return windows;
}

QString Led(const QString& lead, const QString& finding)
{
    return lead + QStringLiteral(": ") + finding;
}

// Closes a visited window, by Escape where asked; a finding when Escape
// left it open.
QStringList Close(QWidget& window, Closing closing, bool modal)
{
    QStringList faults;
    if (closing == Closing::ByEscape) {
        // The key goes to the control with the focus, as a typed one would, so a control that
        // swallows Escape shows up as a fault.
        QWidget* focus = window.focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Escape);
        if (window.isVisible()) {
            faults.append(Led(window.windowTitle(), QStringLiteral("Escape leaves the window open")));
        }
    }
    // Reached with Closing::Directly or after a failed Escape; a modal dialog left standing would
    // keep the call that opened it from returning.
    if (window.isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(&window); modal && dialog != nullptr) {
            dialog->reject();
        } else {
            window.close();
        }
    }
    return faults;
}

// Opens a window as `open` does and visits it: a modal one as it runs, a
// modeless one once shown; then closes it. The findings of its closing, or
// `name` when no window opened.
QStringList VisitWindowOpenedBy(QObject& context, const QString& name, const std::function<void()>& open,
                                const std::function<void(QWidget&)>& visit, Closing closing)
{
    bool modal = false;
    QStringList faults;
    // Set up before open(), which does not return until a modal dialog has ended.
    AnswerModalDialog(context, [&](QDialog& dialog) {
        modal = true;
        if (QTest::qWaitForWindowExposed(&dialog)) {
            visit(dialog);
        }
        faults = Close(dialog, closing, true);
    });
    const QList<QWidget*> before = ShownWindows();
    open();
    if (modal) {
        return faults;
    }
    for (QWidget* window : ShownWindows()) {
        // A new window that is not exposed in time is passed over and ends up reported as not
        // opened.
        if (!before.contains(window) && QTest::qWaitForWindowExposed(window)) {
            visit(*window);
            return Close(*window, closing, false);
        }
    }
    return {Led(name, QStringLiteral("did not open"))};
}

} // namespace

CNumbersDBAnalysisDlg* AnalysedWindow(CKestrunApp& app, const QString& start)
{
    app.MainFrame().Action(id::DataAnalysis)->trigger();
    auto* window = app.View().findChild<CNumbersDBAnalysisDlg*>();
    if (window == nullptr || !QTest::qWaitForWindowExposed(window)) {
        return nullptr;
    }
    auto* edit = Control<QLineEdit>(*window, id::analysis::StartDrawEdit);
    edit->setText(start);
    Control<QAbstractButton>(*window, id::analysis::AnalyseButton)->click();
    // Waiting runs the event loop, so the window can go on working. The condition is tested at
    // once, so the click must already have set the job pending.
    return QTest::qWaitFor([window] { return !window->IsJobPending(); }, kJobTimeout) ? window : nullptr;
}

QStringList TourEveryWindow(CKestrunApp& app, const QString& analysisStart,
                            const std::function<void(QWidget& window)>& visit, Closing closing)
{
    CMainFrame& frame = app.MainFrame();
    CKestrunView& view = app.View();
    CNumbersDBAnalysisDlg* analysis = AnalysedWindow(app, analysisStart);
    if (analysis == nullptr) {
        return {Led(QStringLiteral("データ分析"), QStringLiteral("did not open or never ended"))};
    }
    visit(*analysis);
    QStringList faults;
    for (const int button : {id::analysis::DrawTableButton, id::analysis::ChartsButton}) {
        auto* control = Control<QAbstractButton>(*analysis, button);
        faults += VisitWindowOpenedBy(
            *analysis, control->text(), [control] { control->click(); }, visit, closing);
    }
    // Closing the analysis hands its statistics to the predictions.
    if (closing == Closing::ByEscape) {
        faults += Close(*analysis, closing, false);
    } else {
        Control<QAbstractButton>(*analysis, id::Cancel)->click();
    }
    for (const int command :
         {id::AppAbout, id::ResultsServerSetting, id::PrintSetting, id::HistoryImport, id::DataBaseManagement,
          id::NumberPrediction, id::PatternPrediction, id::PredictionExtract, id::LineFilter, id::BackTest,
          id::PayoutTrends, id::MarkSheetPreview, id::LedgerAdd, id::Ledger}) {
        QAction* action = frame.Action(command);
        // The windows visited before may have changed what is enabled. Triggering a disabled
        // action does nothing, so it is reported here instead of as a window that did not open.
        frame.UpdateCommandStates();
        if (!action->isEnabled()) {
            faults.append(Led(action->text(), QStringLiteral("disabled")));
            continue;
        }
        faults += VisitWindowOpenedBy(
            view, action->text(), [action] { action->trigger(); }, visit, closing);
    }
    Control<QLineEdit>(view, id::ExtractCountEdit)->setText(QStringLiteral("1"));
    auto* axis = Control<QAbstractButton>(view, id::AxisExtractButton);
    faults += VisitWindowOpenedBy(
        view, axis->text(), [axis] { axis->click(); }, visit, closing);
    return faults;
}

QStringList FaultsOfEveryWindow(CKestrunApp& app, const QString& analysisStart,
                                const std::function<QStringList(QWidget& window)>& check, Closing closing)
{
    // Kept apart from faults, which gets its value only when the tour returns, while the check
    // adds its findings during it.
    QStringList found;
    QStringList faults = TourEveryWindow(
        app, analysisStart,
        [&](QWidget& window) {
            for (const QString& finding : check(window)) {
                found.append(Led(window.windowTitle(), finding));
            }
        },
        closing);
    return faults + found;
}

bool CreateEveryNumber(CKestrunView& view)
{
    const int positions = GameDigits(view.Plan().Game()).count;
    int numbers = 1;
    // CellIndex(positions, 0) is one past the last cell: 40 for four positions, 30 for three. Each
    // click toggles, so the grid must start unticked.
    for (int cell = 0; cell < CellIndex(positions, 0); ++cell) {
        Control<QAbstractButton>(view, id::FirstDigitCheck + cell)->click();
    }
    for (int position = 0; position < positions; ++position) {
        numbers *= kDigitCount;
    }
    Control<QAbstractButton>(view, id::CreatePatternsButton)->click();
    const auto* count = Control<QLineEdit>(view, id::CountBeforeReductionEdit);
    // Idle alone could also be true before the work has begun, so the count must match too,
    // written without separators, as 10000.
    return QTest::qWaitFor(
        [&] { return view.LinesIdle() && !view.IsJobPending() && count->text() == QString::number(numbers); },
        kJobTimeout);
}

} // namespace kestrun
