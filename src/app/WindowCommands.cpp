#include "app/WindowCommands.h"

#include <QPointer>

#include <memory>

#include "database/DataBaseLocation.h"
#include "resources/ResourceIds.h"
#include "ui/AboutBox.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/ResultsServerDialog.h"
#include "ui/analysis/NumbersDBAnalysisDlg.h"
#include "ui/database/NumbersDataBaseDlg.h"

namespace kestrun {

namespace {

// The analysis window over the view's lasting analysis state. Closing it
// hands its shown flag to the view, which enables the predictions; while its
// job rewrites the statistics the commands that read them are disabled.
CNumbersDBAnalysisDlg* OpenAnalysisWindow(const WindowContext& context,
                                          const std::shared_ptr<QPointer<CNumbersDBAnalysisDlg>>& open)
{
    CKestrunView& view = context.view;
    CMainFrame& frame = context.frame;
    const std::string path = DataBasePath(frame.StartDirectory().toStdString()).string();
    auto* window =
        new CNumbersDBAnalysisDlg(&view, context.prompter, view.Analysis(), path, view.AnalysisAvailable());
    QObject::connect(window, &CNumbersDBAnalysisDlg::Closed, &view, [&view, &frame, open](bool shown) {
        open->clear();
        view.SetAnalysisAvailable(shown);
        frame.UpdateCommandStates();
    });
    QObject::connect(window, &CNumbersDBAnalysisDlg::RunningChanged, &frame,
                     [&frame] { frame.UpdateCommandStates(); });
    QObject::connect(&view, &CKestrunView::HistoryChanged, window, &CNumbersDBAnalysisDlg::OnHistoryChanged);
    window->show();
    return window;
}

} // namespace

void BindWindowCommands(const WindowContext& context)
{
    CMainFrame& frame = context.frame;
    frame.BindCommand(id::AppAbout, [&frame] {
        AboutBox about(&frame);
        about.exec();
    });
    frame.BindCommand(id::ResultsServerSetting, [context] {
        CResultsServerDlg dialog(&context.view, context.prompter, context.settings);
        dialog.exec();
    });
    frame.BindCommand(id::DataBaseManagement, [context] {
        CKestrunView& view = context.view;
        const std::string path = DataBasePath(context.frame.StartDirectory().toStdString()).string();
        CNumbersDataBaseDlg dialog(&view, context.prompter, context.settings, path, view.DrawNumberText(),
                                   view.WinningNumberText());
        dialog.exec();
        // However the dialog was closed, a changed history makes the
        // statistics and predictions of the old one stale.
        if (dialog.Changed()) {
            view.DataBaseChanged();
        }
    });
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
}

} // namespace kestrun
