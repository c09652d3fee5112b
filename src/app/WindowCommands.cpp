#include "app/WindowCommands.h"

#include "resources/ResourceIds.h"
#include "ui/AboutBox.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/ResultsServerDialog.h"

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
}

} // namespace kestrun
