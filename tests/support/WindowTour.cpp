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

// Opens a window as `open` does and visits it: a modal one as it runs, a
// modeless one once shown; then closes it. False when no window opened.
bool VisitWindowOpenedBy(QObject& context, const std::function<void()>& open,
                         const std::function<void(QWidget&)>& visit)
{
    bool modal = false;
    AnswerModalDialog(context, [&](QDialog& dialog) {
        modal = true;
        if (QTest::qWaitForWindowExposed(&dialog)) {
            visit(dialog);
        }
        dialog.reject();
    });
    const QList<QWidget*> before = ShownWindows();
    open();
    if (modal) {
        return true;
    }
    for (QWidget* window : ShownWindows()) {
        if (!before.contains(window) && QTest::qWaitForWindowExposed(window)) {
            visit(*window);
            window->close();
            return true;
        }
    }
    return false;
}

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
    return QTest::qWaitFor([window] { return !window->IsJobPending(); }, kJobTimeout) ? window : nullptr;
}

} // namespace

QStringList TourEveryWindow(CKestrunApp& app, const QString& analysisStart,
                            const std::function<void(QWidget& window)>& visit)
{
    QStringList missing;
    CMainFrame& frame = app.MainFrame();
    CKestrunView& view = app.View();
    CNumbersDBAnalysisDlg* analysis = AnalysedWindow(app, analysisStart);
    if (analysis == nullptr) {
        return {QStringLiteral("データ分析")};
    }
    visit(*analysis);
    for (const int button : {id::analysis::DrawTableButton, id::analysis::ChartsButton}) {
        auto* control = Control<QAbstractButton>(*analysis, button);
        if (!VisitWindowOpenedBy(
                *analysis, [control] { control->click(); }, visit)) {
            missing.append(control->text());
        }
    }
    // Closing the analysis hands its statistics to the predictions.
    Control<QAbstractButton>(*analysis, id::Cancel)->click();
    for (const int command :
         {id::AppAbout, id::ResultsServerSetting, id::PrintSetting, id::HistoryImport, id::DataBaseManagement,
          id::NumberPrediction, id::PatternPrediction, id::PredictionExtract, id::LineFilter, id::BackTest,
          id::MarkSheetPreview, id::LedgerAdd, id::Ledger}) {
        QAction* action = frame.Action(command);
        frame.UpdateCommandStates();
        if (!action->isEnabled() || !VisitWindowOpenedBy(
                                        view, [action] { action->trigger(); }, visit)) {
            missing.append(action->text());
        }
    }
    Control<QLineEdit>(view, id::ExtractCountEdit)->setText(QStringLiteral("1"));
    auto* axis = Control<QAbstractButton>(view, id::AxisExtractButton);
    if (!VisitWindowOpenedBy(
            view, [axis] { axis->click(); }, visit)) {
        missing.append(axis->text());
    }
    return missing;
}

} // namespace kestrun
