// A restless user drives the whole program offscreen for a while, with a
// seed that replays its choices. Fails on a crash or a sanitizer report (the
// process ends), on a window thread silent for a minute (the watchdog) and
// on a message or box that is not one of the program's own.
//
//   restless_user_test [SECONDS [SEED]]
// or KESTRUN_RESTLESS_SECONDS / KESTRUN_RESTLESS_SEED; 60 s and seed 7 by
// default.

#include <QApplication>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "PlanSetup.h"
#include "RestlessPrompter.h"
#include "RestlessUser.h"
#include "TemporaryFolder.h"
#include "TestData.h"
#include "Watchdog.h"
#include "app/KestrunApp.h"
#include "core/file/FileAccess.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "document/DocumentFile.h"
#include "document/KestrunDoc.h"
#include "platform/SjisText.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"

namespace kestrun {
namespace {

constexpr std::chrono::seconds kHangLimit{60};

struct SessionChoice {
    long long seconds = 60;
    unsigned long long seed = 7; // reaches every window within the first minute
};

long long NumberFrom(const char* argument, const char* variable, long long fallback)
{
    const char* text = argument != nullptr ? argument : std::getenv(variable);
    return text != nullptr ? std::atoll(text) : fallback;
}

SessionChoice ChooseSession(int argc, char* argv[])
{
    SessionChoice choice;
    choice.seconds = NumberFrom(argc > 1 ? argv[1] : nullptr, "KESTRUN_RESTLESS_SECONDS", choice.seconds);
    choice.seed = static_cast<unsigned long long>(NumberFrom(
        argc > 2 ? argv[2] : nullptr, "KESTRUN_RESTLESS_SEED", static_cast<long long>(choice.seed)));
    return choice;
}

// The start-up folder: the whole real history as its database, a plan, a
// damaged file and the history file to import, with the paths the file
// dialogs answer (these and new files to write). The database is not among
// them: a plan saved over it would end every analysis for the rest of the
// session.
QStringList PrepareFolder(const TemporaryFolder& folder)
{
    // A copy: the session may write over any file it is offered.
    const std::string history = folder.PathOf("history.csv");
    std::filesystem::copy_file(BundledHistoryPath(), history);
    HistoryStore store(folder.PathOf("Numbers4DB.dat"));
    if (const auto imported = ImportHistory(store, ReadWholeFile(history).value_or(std::string()));
        !imported) {
        std::fprintf(stderr, "restless user: the history could not be imported: %s\n",
                     FromSjis(imported.error().bytes).toUtf8().constData());
        std::exit(1);
    }
    CKestrunDoc plan;
    plan.SetDrawNumber("7000");
    AppendLine(plan, NumberPattern{{1, 2, 3, 4}});
    AppendLine(plan, NumberPattern{{9, 8, 7, 6}});
    SaveDocument(plan, folder.PathOf("plan.krn"));
    std::ofstream(folder.PathOf("damaged.krn"), std::ios::binary) << "\xff\xfe\x00garbage";
    QStringList paths;
    for (const char* name : {"plan.krn", "damaged.krn", "saved.krn", "report.txt", "table.csv"}) {
        paths.append(QString::fromStdString(folder.PathOf(name)));
    }
    paths.append(QString::fromStdString(history));
    return paths;
}

void PrintActions(const QStringList& actions)
{
    for (const QString& action : actions) {
        std::fprintf(stderr, "  %s\n", action.toUtf8().constData());
    }
}

} // namespace
} // namespace kestrun

int main(int argc, char* argv[])
{
    using namespace kestrun;
    QApplication application(argc, argv);
    const SessionChoice choice = ChooseSession(argc, argv);
    std::fprintf(stderr, "restless user: %lld s, seed %llu (replay: restless_user_test %lld %llu)\n",
                 choice.seconds, choice.seed, choice.seconds, choice.seed);

    const TemporaryFolder folder;
    QDir::setCurrent(QString::fromStdString(folder.Path().string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder.PathOf("user-data")));
    const QStringList paths = PrepareFolder(folder);
    const QString settingsPath = QString::fromStdString(folder.PathOf("3uvnkrnsys.ini"));
    // Downloads go to a closed port: they fail at once, as on a machine
    // without the network.
    SettingsStore(settingsPath).WriteResultsServer("http://127.0.0.1:9");

    std::mt19937_64 random(choice.seed);
    RestlessPrompter prompter(random, paths, QString::fromStdString(folder.PathOf("printed.pdf")));
    int failures = 0;
    {
        CKestrunApp app(prompter, settingsPath);
        if (!app.InitInstance({paths.front()})) {
            std::fprintf(stderr, "restless user: the program did not start\n");
            return 1;
        }
        app.MainFrame().show();
        std::atomic<RestlessUser*> watched = nullptr;
        Watchdog watchdog(kHangLimit, [&] {
            std::fprintf(stderr, "restless user: the window thread was silent for %lld s; seed %llu\n",
                         static_cast<long long>(kHangLimit.count()), choice.seed);
            if (const RestlessUser* user = watched.load()) {
                PrintActions(user->RecentActions());
            }
            std::abort();
        });
        RestlessUser user(app, prompter, random, std::chrono::seconds(choice.seconds),
                          [&watchdog] { watchdog.Beat(); });
        watched = &user;
        if (const std::optional<QString> failure = user.Run()) {
            std::fprintf(stderr, "restless user: FAILED with seed %llu: %s\nThe last actions:\n", choice.seed,
                         failure->toUtf8().constData());
            PrintActions(user.RecentActions());
            failures = 1;
        }
        if (std::getenv("KESTRUN_RESTLESS_VERBOSE") != nullptr) {
            PrintActions(user.RecentActions());
        }
        std::fprintf(stderr, "restless user: acted in %s\n",
                     QStringList(user.WindowsReached().begin(), user.WindowsReached().end())
                         .join(QStringLiteral(", "))
                         .toUtf8()
                         .constData());
        std::fprintf(stderr, "restless user: %d steps, %d messages, seed %llu\n", user.Steps(),
                     prompter.MessageCount(), choice.seed);
    }
    return failures;
}
