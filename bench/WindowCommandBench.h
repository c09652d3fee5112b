#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

#include "app/KestrunApp.h"
#include "database/DataBaseLocation.h"
#include "platform/QtPrompter.h"
#include "ui/MainFrame.h"

namespace kestrun {

// Times a menu command that opens a modal window over the user's data, from
// the command to the window painted: `prepare` writes the data beside the
// results database whose path it gets; `paint` paints the open window and
// says whether it shows all of the data. Each run closes the window.
inline void TimeWindowCommand(benchmark::State& state, int command,
                              const std::function<bool(const std::string&)>& prepare,
                              const std::function<bool(QDialog&)>& paint)
{
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    const std::string path = DataBasePath(QDir::currentPath().toStdString()).string();
    if (!QString::fromStdString(path).startsWith(folder.path()) || !prepare(path)) {
        state.SkipWithError("a Numbers4DB.dat in the working directory would be used; run elsewhere");
        return;
    }
    QtPrompter prompter;
    CKestrunApp app(prompter, QDir(folder.path()).filePath(QStringLiteral("3uvnkrnsys.ini")));
    app.InitInstance({});
    app.MainFrame().show();
    QCoreApplication::processEvents();
    QAction* action = app.MainFrame().Action(command);
    for (auto _ : state) {
        bool opened = false;
        bool whole = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            opened = dialog != nullptr;
            if (opened) {
                whole = paint(*dialog);
                dialog->accept();
            }
        });
        action->trigger();
        if (!opened || !whole) {
            state.SkipWithError("the window did not show all of the data");
            break;
        }
    }
    qunsetenv("XDG_DATA_HOME");
}

} // namespace kestrun
