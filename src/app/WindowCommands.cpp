#include "app/WindowCommands.h"

#include <QPointer>
#include <QStatusBar>

#include <memory>
#include <vector>

#include "app/HelpChapters.h"
#include "core/file/ProgramFiles.h"
#include "database/BundledHistory.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "ledger/LedgerFile.h"
#include "platform/FileFilter.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "ui/AboutDialog.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/ResultsServerDialog.h"
#include "ui/analysis/AnalysisDialog.h"
#include "ui/backtest/BackTestDialog.h"
#include "ui/database/DataBaseDialog.h"
#include "ui/database/HistoryImportDialog.h"
#include "ui/database/StartupResultsCheck.h"
#include "ui/filter/FilterCommands.h"
#include "ui/help/ContextHelp.h"
#include "ui/ledger/LedgerCommands.h"
#include "ui/ledger/LedgerDialog.h"
#include "ui/payouts/PayoutTrendsDialog.h"
#include "ui/prediction/PredictionCommands.h"
#include "ui/printing/MarkSheetPrinting.h"
#include "ui/printing/PrintSettingDialog.h"

namespace kestrun {

namespace {

HistoryStore& History(const WindowContext& context)
{
    return context.session.History();
}

// "エクスポート...": the history with its dates and prizes as a CSV file.
void ExportHistoryFile(const WindowContext& context)
{
    const auto chosen = context.prompter.AskSaveFileName(
        &context.frame, QtFileFilter(QStringLiteral("CSVファイル(*.csv)|*.csv||")), QString());
    if (!chosen) {
        return;
    }
    const auto exported = ExportHistory(*History(context).Snapshot(),
                                        LocalPath(WithDefaultSuffix(*chosen, QStringLiteral("csv"))));
    if (!exported) {
        context.prompter.Warn(&context.frame, exported.error().bytes);
    }
}

// The analysis window over the session's lasting analysis state of the game
// played. Closing it hands its shown flag to the session, which enables the
// predictions; while its job runs the commands that read the statistics are
// disabled. It shows one game's history: switching the game closes it.
CNumbersDBAnalysisDlg* OpenAnalysisWindow(const WindowContext& context,
                                          const std::shared_ptr<QPointer<CNumbersDBAnalysisDlg>>& open)
{
    PlayerSession& session = context.session;
    CMainFrame& frame = context.frame;
    const Game game = session.Game();
    auto* window = new CNumbersDBAnalysisDlg(&context.view, context.prompter, session.Analysis(),
                                             session.History(), session.AnalysisAvailable());
    QObject::connect(window, &CNumbersDBAnalysisDlg::Closed, &session,
                     [&session, &frame, &settings = context.settings, open, game](bool shown) {
                         open->clear();
                         session.SetAnalysisAvailable(game, shown);
                         // The next session's window offers the same start.
                         settings.WriteAnalysisStartDraw(session.Analysis(game).workedStartDrawNumber, game);
                         frame.UpdateCommandStates();
                     });
    // The predictions read the statistics as soon as an analysis has ended,
    // with the window still open.
    QObject::connect(window, &CNumbersDBAnalysisDlg::RunningChanged, &frame,
                     [&frame, &session, window, game] {
                         session.SetAnalysisAvailable(game, window->AnalysisShown());
                         frame.UpdateCommandStates();
                     });
    QObject::connect(&session, &PlayerSession::HistoryChanged, window,
                     [window, game](const HistoryChange& change) {
                         if (change.game == game) {
                             window->OnHistoryChanged();
                         }
                     });
    QObject::connect(&session, &PlayerSession::GameChanged, window, [window] { window->close(); });
    window->SetPredictedCellsSource(
        [&session] { return session.PredictionApplied() ? session.PredictedCells() : std::vector<int>{}; });
    window->show();
    return window;
}

// Printing reads the lines: not while a job writes them.
void BindMarkSheetCommands(const WindowContext& context)
{
    // Holds the view by reference and asks it at each call, so the answer follows the jobs as they
    // start and end. Both commands share it.
    const auto whyNotPrintable = [&view = context.view] { return view.WhyNoIdleLines(); };
    context.frame.BindExplainedCommand(
        id::MarkSheetPrint, [context] { PrintMarkSheets(context.view, context.prompter, context.document); },
        whyNotPrintable);
    context.frame.BindExplainedCommand(
        id::MarkSheetPreview,
        [context] { PreviewMarkSheets(context.view, context.prompter, context.document); }, whyNotPrintable);
    // The plan keeps its print settings: a change is a step to undo.
    context.frame.BindCommand(id::PrintSetting, [context] {
        // Carries the result out of the inner lambda, which holds it by reference; this relies on
        // ChangePlan running the lambda before it returns.
        bool edited = false;
        context.view.ChangePlan([&context, &edited](CKestrunDoc& doc) {
            edited = EditPrintSettings(context.view, context.prompter, context.settings, doc);
        });
        if (edited) {
            context.frame.UpdateCommandStates();
        }
    });
}

// The one ledger of both games, beside the ナンバーズ4 database.
std::string LedgerPath(const WindowContext& context)
{
    return LedgerPathBeside(context.session.History(Game::Numbers4).DatabasePath()).string();
}

// "購入記録に追加..." records the plan's lines with the game played;
// "購入記録..." shows the ledger, each record judged against its game's
// history, again whenever a history changes while it is open.
void BindLedgerCommands(const WindowContext& context)
{
    context.frame.BindExplainedCommand(
        id::LedgerAdd,
        [context] {
            const auto added = RunLedgerAdd(context.view, context.documents, context.prompter,
                                            LedgerPath(context), History(context));
            if (added) {
                context.frame.statusBar()->showMessage(
                    QStringLiteral("購入記録に追加しました（記録 %1）").arg(*added));
            }
        },
        [&view = context.view] { return view.WhyNoIdleLines(); });
    context.frame.BindCommand(id::Ledger, [context] {
        LedgerDialog dialog(
            &context.view, context.prompter, LedgerPath(context),
            {&context.session.History(Game::Numbers4), &context.session.History(Game::Numbers3)},
            [context](const LedgerRecord& record) {
                return OpenRecordAsPlan(context.view, context.documents, record);
            });
        QObject::connect(&context.session, &PlayerSession::HistoryChanged, &dialog, &LedgerDialog::Refresh);
        dialog.exec();
    });
}

} // namespace

void BindWindowCommands(const WindowContext& context)
{
    CMainFrame& frame = context.frame;
    // Owned by the frame; F1 works in every window from now on.
    auto* help = new ContextHelp(frame, context.prompter, HelpChapterOf);
    frame.BindCommand(id::HelpContents, [help] { help->ShowContents(); });
    frame.BindCommand(id::AppAbout, [&frame] {
        AboutDialog about(&frame);
        about.exec();
    });
    frame.BindCommand(id::ResultsServerSetting, [context] {
        ResultsServerDialog dialog(&context.view, context.prompter, context.settings);
        dialog.exec();
    });
    // The history's store tells every window of the changes these make, and
    // the session forgets the statistics of the old history.
    frame.BindCommand(id::DataBaseManagement, [context] {
        CKestrunView& view = context.view;
        const auto bundled = FindBundledHistory(ExecutableFolder(), context.session.Game());
        CNumbersDataBaseDlg dialog(&view, context.prompter, context.settings, context.session,
                                   view.DrawNumberText(), view.WinningNumberText(),
                                   bundled ? bundled->string() : std::string());
        dialog.exec();
    });
    frame.BindCommand(id::HistoryImport, [context] {
        HistoryImportDialog dialog(&context.view, context.prompter, context.settings, History(context));
        dialog.exec();
    });
    frame.BindCommand(id::HistoryExport, [context] { ExportHistoryFile(context); });
    const auto whyNoPrediction = [&view = context.view, &session = context.session] {
        return WhyPredictionsDisabled(view, session);
    };
    frame.BindExplainedCommand(
        id::NumberPrediction,
        [context] { RunNumberPrediction(context.view, context.session, context.prompter); }, whyNoPrediction);
    frame.BindExplainedCommand(
        id::PatternPrediction,
        [context] { RunPatternPrediction(context.view, context.session, context.prompter); },
        whyNoPrediction);
    frame.BindExplainedCommand(
        id::PredictionExtract,
        [context] { RunPredictionExtraction(context.view, context.session, context.prompter); },
        whyNoPrediction);
    frame.BindExplainedCommand(
        id::LineFilter,
        [context] { RunLineFilter(context.view, context.prompter, context.settings, context.session); },
        [&view = context.view] { return view.WhyNoIdleLines(); });
    // One analysis window at a time: the command brings an open one forward.
    frame.BindCommand(id::DataAnalysis,
                      [context, open = std::make_shared<QPointer<CNumbersDBAnalysisDlg>>()] {
                          if (*open) {
                              (*open)->raise();
                              (*open)->activateWindow();
                              return;
                          }
                          *open = OpenAnalysisWindow(context, open);
                      });
    // The window copies the plan's lines: not while a job writes them.
    frame.BindExplainedCommand(
        id::BackTest,
        [context] {
            const CKestrunDoc& doc = context.document;
            BackTestDialog dialog(&context.view, context.prompter, context.settings, History(context),
                                  {doc.Lines(), doc.PlayType(), StoredReductionOptions(doc), doc.Game()});
            dialog.exec();
        },
        [&view = context.view] { return view.WhyLinesBusy(); });
    frame.BindCommand(id::PayoutTrends, [context] {
        PayoutTrendsDialog dialog(&context.view, context.prompter, History(context));
        dialog.exec();
    });
    BindMarkSheetCommands(context);
    BindLedgerCommands(context);
}

} // namespace kestrun
