#include "app/WindowCommands.h"

#include "database/DataBaseLocation.h"
#include "document/KestrunDoc.h"
#include "resources/ResourceIds.h"
#include "ui/AboutBox.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/ResultsServerDialog.h"
#include "ui/database/NumbersDataBaseDlg.h"
#include "ui/printing/MarkSheetPrinting.h"
#include "ui/printing/PrintSettingDlg.h"

namespace kestrun {

namespace {

// Printing reads the lines: not while a job writes them.
void BindMarkSheetCommands(const WindowContext& context)
{
    const auto printable = [context] {
        return !context.document.m_lines.Empty() && context.view.LinesIdle();
    };
    context.frame.BindCommand(
        id::MarkSheetPrint, [context] { PrintMarkSheets(context.view, context.prompter, context.document); },
        printable);
    context.frame.BindCommand(
        id::MarkSheetPreview,
        [context] { PreviewMarkSheets(context.view, context.prompter, context.document); }, printable);
    context.frame.BindCommand(id::PrintSetting, [context] {
        if (EditPrintSettings(context.view, context.prompter, context.settings, context.document)) {
            context.frame.UpdateCommandStates();
        }
    });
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
    BindMarkSheetCommands(context);
}

} // namespace kestrun
