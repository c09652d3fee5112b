// Takes the manual's pictures: builds the application as the program does,
// over the history in the user's data folder, and saves every window as
// `scripts/screenshots` asks, named after the window's chapter.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>
#include <initializer_list>

#include "TestApplication.h"
#include "WindowTour.h"
#include "app/HelpChapters.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/analysis/AnalysisDialog.h"
#include "ui/backtest/BackTestDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/payouts/PayoutTrendsDialog.h"

namespace kestrun {
namespace {

// The newest 1,000 draws of the bundled history.
constexpr const char* kAnalysisStart = "6055";
constexpr int kJobTimeout = 120000;

// The back-test shows the comparison of its defaults, the newest 1,000
// draws, and the payout trends their table over every draw, rather than an
// empty table. False when the job did not end.
bool ShowWhatTheWindowDoes(QWidget& window)
{
    int start = 0;
    if (qobject_cast<BackTestDialog*>(&window) != nullptr) {
        start = id::backTest::StartButton;
    } else if (qobject_cast<PayoutTrendsDialog*>(&window) != nullptr) {
        start = id::payoutTrends::ShowButton;
    } else {
        return true;
    }
    auto& dialog = static_cast<JobDialog&>(window);
    Control<QAbstractButton>(dialog, start)->click();
    return QTest::qWaitFor([&dialog] { return !dialog.IsJobPending(); }, kJobTimeout);
}

bool SaveAs(QWidget& window, const QDir& folder, const QString& name)
{
    // Charts and lists lay themselves out once shown.
    QTest::qWait(300);
    if (!window.grab().save(folder.filePath(name))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
        return false;
    }
    std::printf("%s\n", qPrintable(name));
    return true;
}

// The picture of the window's chapter.
bool Save(QWidget& window, const QDir& folder)
{
    QString name = HelpChapterOf(window);
    if (name.isEmpty()) {
        std::fprintf(stderr, "no chapter for the window \"%s\"\n", qPrintable(window.windowTitle()));
        return false;
    }
    return SaveAs(window, folder, name.replace(QStringLiteral(".md"), QStringLiteral(".png")));
}

// A plan of the digits 1 and 2, 3 and 4, 5 and 6 (and 7 and 8 in ナンバーズ4):
// 16 lines, or 8 of ナンバーズ3.
bool CreatePlan(CKestrunView& view, std::initializer_list<int> cells = {1, 2, 13, 14, 25, 26, 37, 38})
{
    for (const int cell : cells) {
        Control<QAbstractButton>(view, id::FirstDigitCheck + cell)->click();
    }
    Control<QAbstractButton>(view, id::CreatePatternsButton)->click();
    return QTest::qWaitFor([&] { return view.LinesIdle() && !view.IsJobPending(); }, kJobTimeout);
}

int TakePictures(const QDir& folder)
{
    TestApplication shell;
    CKestrunApp& app = shell.app;
    if (!app.InitInstance({})) {
        return 1;
    }
    CMainFrame& frame = app.MainFrame();
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame) || !CreatePlan(app.View())) {
        return 1;
    }
    bool saved = Save(frame, folder);
    frame.Action(id::HelpContents)->trigger();
    if (auto* help = frame.findChild<HelpWindow*>(); help != nullptr && QTest::qWaitForWindowExposed(help)) {
        saved = Save(*help, folder) && saved;
        help->close();
    } else {
        saved = false;
    }
    const QStringList faults =
        TourEveryWindow(app, QString::fromLatin1(kAnalysisStart), [&](QWidget& window) {
            saved = ShowWhatTheWindowDoes(window) && Save(window, folder) && saved;
        });
    for (const QString& fault : faults) {
        std::fprintf(stderr, "%s\n", qPrintable(fault));
    }
    // The form of ナンバーズ3, for its own chapter.
    app.Document().SetModifiedFlag(false);
    frame.Action(id::GameNumbers3)->trigger();
    saved = CreatePlan(app.View(), {1, 2, 13, 14, 25, 26}) && Save(frame, folder) && saved;
    // Its analysis, for the analysis chapter.
    CNumbersDBAnalysisDlg* numbers3 = AnalysedWindow(app, QString::fromLatin1(kAnalysisStart));
    saved =
        numbers3 != nullptr && SaveAs(*numbers3, folder, QStringLiteral("analysis-numbers3.png")) && saved;
    return saved && faults.isEmpty() ? 0 : 1;
}

} // namespace
} // namespace kestrun

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: manual_screenshots FOLDER\n");
        return 2;
    }
    return kestrun::TakePictures(QDir(QString::fromLocal8Bit(argv[1])));
}
