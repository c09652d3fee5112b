/*
 * Opens the program's windows in turn, runs the caller's check on each and collects the findings
 * as lines of text. FaultsOfEveryWindow sets the order: the analysis, the full plan, the analysis
 * window's two buttons, then the menu commands, since later windows build on what earlier steps
 * left. Each opening goes through FaultsOfWindowOpenedBy, which finds the new dialog, checks it
 * and then closes it.
 */
#include "ProgramWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "AnalysisWindowFixture.h"
#include "ModalDialog.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"

namespace kestrun {
namespace {

QList<QDialog*> ShownDialogs()
{
    QList<QDialog*> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isVisible()) {
            dialogs.append(dialog);
        }
    }
    return dialogs;
}

// Closes the window, by Escape where asked; a finding when Escape left it
// open.
QStringList Close(QDialog& window, Closing closing, bool modal)
{
    QStringList faults;
    if (closing == Closing::ByEscape) {
        // The key goes to the widget with the focus, as a typed one would, so a child that keeps
        // Escape to itself shows up as a finding.
        QWidget* focus = window.focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Escape);
        if (window.isVisible()) {
            faults.append(QStringLiteral("Escape leaves the window open"));
        }
    }
    // After a failed Escape the window is still closed: a modal one left open would keep open()
    // from returning.
    if (window.isVisible()) {
        if (modal) {
            window.reject();
        } else {
            window.close();
        }
    }
    return faults;
}

QStringList Led(const QString& lead, const QStringList& findings)
{
    QStringList led;
    for (const QString& finding : findings) {
        led.append(lead + QStringLiteral(": ") + finding);
    }
    return led;
}

} // namespace

QStringList FaultsOfWindowOpenedBy(QObject& context, const std::function<void()>& open,
                                   const WindowCheck& check, Closing closing)
{
    QStringList faults;
    bool modal = false;
    // Set up before open() runs, because a modal dialog holds open() in its own event loop until
    // it closes. Check and closing therefore happen inside this callback, and `modal` tells
    // afterwards that it ran.
    AnswerModalDialog(context, [&](QDialog& dialog) {
        modal = true;
        faults = check(dialog);
        faults += Close(dialog, closing, true);
    });
    // The analysis window is itself a visible QDialog while its buttons are clicked; without this
    // list the search below could take it for the newly opened one.
    const QList<QDialog*> before = ShownDialogs();
    open();
    if (modal) {
        return faults;
    }
    for (QDialog* dialog : ShownDialogs()) {
        if (!before.contains(dialog)) {
            if (!QTest::qWaitForWindowExposed(dialog)) {
                return {QStringLiteral("never shown")};
            }
            faults = check(*dialog);
            return faults + Close(*dialog, closing, false);
        }
    }
    return {QStringLiteral("no window opened")};
}

bool CreateEveryNumber(CKestrunView& view)
{
    for (int cell = 0; cell < 40; ++cell) {
        Control<QAbstractButton>(view, id::FirstDigitCheck + cell)->click();
    }
    Control<QAbstractButton>(view, id::CreatePatternsButton)->click();
    const auto* count = Control<QLineEdit>(view, id::CountBeforeReductionEdit);
    // Events are processed during the wait, so the view can go on working; the result is false
    // once kJobTimeout has passed.
    return QTest::qWaitFor(
        [&] { return view.LinesIdle() && !view.IsJobPending() && count->text() == QStringLiteral("10000"); },
        kJobTimeout);
}

QStringList FaultsOfEveryWindow(AnalysisWindow& analysis, const WindowCheck& check, Closing closing)
{
    if (!analysis.Analyse(QStringLiteral("1"))) {
        return {QStringLiteral("the analysis never ends")};
    }
    QStringList faults = Led(analysis.window->windowTitle(), check(*analysis.window));
    CKestrunView& view = analysis.View();
    if (!CreateEveryNumber(view)) {
        return faults + QStringList{QStringLiteral("the plan never fills")};
    }
    for (const int button : {id::analysis::DrawTableButton, id::analysis::ChartsButton}) {
        QAbstractButton& opener = analysis.Button(button);
        faults += Led(opener.text(), FaultsOfWindowOpenedBy(
                                         *analysis.window, [&] { opener.click(); }, check, closing));
    }
    // Closing the analysis hands its statistics to the predictions.
    if (closing == Closing::ByEscape) {
        faults += Led(analysis.window->windowTitle(), Close(*analysis.window, closing, false));
    } else {
        analysis.CloseWithButton();
    }
    CMainFrame& frame = analysis.Frame();
    for (const int command :
         {id::AppAbout, id::ResultsServerSetting, id::PrintSetting, id::HistoryImport, id::DataBaseManagement,
          id::NumberPrediction, id::PatternPrediction, id::PredictionExtract, id::LineFilter, id::BackTest,
          id::MarkSheetPreview, id::LedgerAdd, id::Ledger}) {
        QAction* action = frame.Action(command);
        // Enabled states are refreshed before they are read, as the steps before may have changed
        // them. A disabled command becomes a finding, and the tour goes on with the next one.
        frame.UpdateCommandStates();
        if (!action->isEnabled()) {
            faults.append(action->text() + QStringLiteral(": disabled"));
            continue;
        }
        faults += Led(action->text(), FaultsOfWindowOpenedBy(
                                          view, [action] { action->trigger(); }, check, closing));
    }
    return faults;
}

} // namespace kestrun
