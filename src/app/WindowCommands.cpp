#include "app/WindowCommands.h"

#include "database/DataBaseLocation.h"
#include "resources/ResourceIds.h"
#include "ui/AboutBox.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/ResultsServerDialog.h"
#include "ui/database/NumbersDataBaseDlg.h"
#include "ui/prediction/PredictionCommands.h"

namespace kestrun {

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
    const auto predictionsEnabled = [&view = context.view] { return PredictionsEnabled(view); };
    frame.BindCommand(
        id::NumberPrediction, [context] { RunNumberPrediction(context.view, context.prompter); },
        predictionsEnabled);
    frame.BindCommand(
        id::PatternPrediction, [context] { RunPatternPrediction(context.view, context.prompter); },
        predictionsEnabled);
    frame.BindCommand(
        id::PredictionExtract, [context] { RunPredictionExtraction(context.view, context.prompter); },
        predictionsEnabled);
}

} // namespace kestrun
