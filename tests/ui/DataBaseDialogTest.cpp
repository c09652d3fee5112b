/*
 * Drives the window that lists and edits the stored draws, and the check for new results at
 * program start, through their own widgets. Most tests prepare a history file and the settings,
 * open the dialog on them, type and click as a user would, wait for a background job where one
 * runs, and then compare the list, the recorded messages and the file read back from disk. The
 * tests of the start run the application itself and read its status line. Results come from local
 * servers whose pages each test composes, so a server has to exist before a job is started against
 * it. Messages are recorded by a prompter, and an answer to a question must be queued before the
 * click that asks it.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JobDialogHarness.h"
#include "ModalDialog.h"
#include "MonthPageBuilder.h"
#include "OperatorSite.h"
#include "ResultsServer.h"
#include "TestApplication.h"
#include "TestData.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "core/text/Sjis.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "database/NumbersDataBase.h"
#include "database/ResultsUpdate.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/database/DataBaseDialog.h"
#include "ui/database/DrawListModel.h"
#include "ui/database/StartupResultsCheck.h"

namespace kestrun {
namespace {

using namespace std::chrono_literals;

// Milliseconds. It is only an upper bound: a wait returns as soon as its condition holds, so the
// length costs time in a failing test alone.
constexpr int kJobTimeout = 60000;

// Draws with the winning number "0000" each, in the order given.
CNumbersDataBase DatabaseOf(std::initializer_list<const char*> draws)
{
    // The two vectors run in parallel: the same index in both is the same draw, so they must grow
    // together. Filling them directly skips InsertDraw(), and the draws stay in the order the
    // caller gives.
    CNumbersDataBase database;
    for (const char* draw : draws) {
        database.m_drawNumbers.emplace_back(draw);
        database.m_winningNumbers.emplace_back("0000");
    }
    return database;
}

// A page holding the given draws, numbered from `first`.
std::string PageOfDraws(std::int64_t first, int count)
{
    MonthPageBuilder page;
    // The upper end is exclusive: first 1036 with count 2 gives draws 1036 and 1037.
    for (std::int64_t draw = first; draw < first + count; ++draw) {
        page.Draw(std::to_string(draw), "1234");
    }
    return page.Build();
}

// The dialog on a database file of its own, as id::DataBaseManagement opens it.
struct DataBaseWindow : JobDialogHarness<CNumbersDataBaseDlg> {
    // The file is written before the dialog opens, so that the dialog finds it. An empty database
    // writes no file, and the dialog then starts on a path where nothing exists.
    explicit DataBaseWindow(const CNumbersDataBase& stored, std::string drawNumber = {})
    {
        if (!stored.m_drawNumbers.empty()) {
            // QVERIFY leaves its function with a bare return when it fails. Inside the lambda that
            // ends only the lambda, so the dialog is still created and the test's later calls have
            // one to work on.
            [&] { QVERIFY(stored.SaveDatabase(path)); }();
        }
        Open(std::move(drawNumber));
    }
    // For tests that start from no file, or that first import a history into the store and then
    // call Open() again to show it.
    DataBaseWindow() { Open({}); }

    // May be called again to show a history or game set up since. The new dialog is built before
    // the assignment destroys the old one, so for a moment both exist; tests that need the old one
    // gone earlier call dialog.reset() first.
    void Open(std::string drawNumber, std::string bundledHistory = {})
    {
        dialog =
            std::make_unique<CNumbersDataBaseDlg>(nullptr, prompter, settings, session, std::move(drawNumber),
                                                  std::string(), std::move(bundledHistory));
        // show() returns at once, unlike exec(), so the test goes on and drives the open dialog
        // itself.
        dialog->show();
    }
    // The results come from the stand-in's files.
    void UseFilesOf(const ResultsServer& server)
    {
        // The last value is the check at start, off here; StartingProgram sets it from its
        // parameter. Tests call this with the dialog already open, so they rely on the source
        // being read when a job starts.
        settings.WriteResultsSource({ResultSourceKind::Files, FilesAddress(server), {}, false});
    }

    // DL of one draw from the stand-in's files; true once it has ended.
    bool DownloadFromTheFiles(const ResultsServer& server, const QString& draw)
    {
        // Source and draw number both have to be in place before the click, as the click starts
        // the job.
        UseFilesOf(server);
        Type(id::DrawNumberEdit, draw);
        Click(id::database::DownloadButton);
        // True says that the job ended, not that it found the draw: aDrawNotYetPublishedSaysSo
        // gets true as well and then reads the message.
        return WaitForTheJob();
    }

    // The old text goes first, because typed keys would be added to it. Key events pass through a
    // field's validator as a user's do; tests that must enter a value whatever the validator says
    // use setText() instead.
    void Type(int id, const QString& text) const
    {
        auto* edit = Control<QLineEdit>(*dialog, id);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // The reference belongs to the dialog open at the time and dangles after the next Open() or
    // reset().
    QTableView& List() const { return *Control<QTableView>(*dialog, id::database::DrawList); }
    // Selecting a row also fills the two edits from it, so a test has to select first and type
    // afterwards, or its text is overwritten.
    void Select(int row) const { List().selectRow(row); }
    // Every row as "draw winning".
    QStringList Rows() const
    {
        // Read from the model and not from the screen, so rows scrolled out of view count too.
        // Only the first two columns are joined, as in "1030 0000"; an empty history gives an
        // empty list.
        QStringList rows;
        const auto* model = List().model();
        for (int row = 0; row < model->rowCount(); ++row) {
            rows.append(model->index(row, 0).data().toString() + QLatin1Char(' ') +
                        model->index(row, 1).data().toString());
        }
        return rows;
    }
    // The file as it is now.
    CNumbersDataBase Saved() const
    {
        // Loaded afresh from the path at each call, so it shows what was written to disk and not
        // what the dialog holds in memory. The lambda is needed because QVERIFY's bare return does
        // not fit a function that returns a value.
        CNumbersDataBase saved;
        [&] { QVERIFY(saved.LoadDatabase(path)); }();
        return saved;
    }
    // True only if all four buttons are in the given state, so the two calls are not opposites:
    // while an update runs, 自動更新 stays on as 中止 and 追加 is off, and both EditButtonsEnabled(true)
    // and EditButtonsEnabled(false) return false.
    bool EditButtonsEnabled(bool enabled) const
    {
        for (const int id : {id::database::AddButton, id::database::ChangeButton,
                             id::database::DownloadButton, id::database::AutoUpdateButton}) {
            if (Button(id).isEnabled() != enabled) {
                return false;
            }
        }
        return true;
    }
};

// A server that publishes every draw from 1030 on, a little slowly, so an
// automatic update against it runs until it is stopped.
struct EndlessServer {
    // Starts the update and returns once it has made a few requests.
    bool StartUpdateIn(DataBaseWindow& window) const
    {
        // The address goes into the settings before the click, since the click starts the update
        // that uses it.
        window.settings.WriteResultsServer(server.Address());
        window.Click(id::database::AutoUpdateButton);
        // Three requests show that the update is well under way. The tests that stop it afterwards
        // count on at least two draws having been stored by then.
        return QTest::qWaitFor([this] { return server.Requests().size() >= 3; }, kJobTimeout);
    }

    // Declared before the server, whose handler reads it: members are built in this order and
    // destroyed in reverse, so the page exists for as long as the server does.
    const std::string page = PageOfDraws(kFirstUpdateDraw, kPublished);
    // The handler holds `this`, so an EndlessServer must stay where it was built and not be copied
    // or moved. It gives the same page whatever is asked for.
    ResultsServer server{[this](const std::string&) {
        // Slows the update so that a test can act while it runs. At one request a draw, the 1000
        // draws would take at least 20 seconds.
        std::this_thread::sleep_for(20ms);
        return ServedPage{200, page};
    }};
    // The page is finite, from draw 1030 to 2029. A test that stops the update checks for fewer
    // draws than this, which shows that the stop ended it and not the end of the page.
    static constexpr int kPublished = 1000;
};

// The stand-in publishing draws 7120 to 7123, each answer `delay` late, so a
// test sees an update under way.
PageSource SlowlyPublishedDraws(std::chrono::milliseconds delay)
{
    // The page source and the delay are kept inside the lambda, because the server calls it after
    // this function has returned.
    return [site = PublishedDraws(7120, 7123).Pages(), delay](const std::string& target) {
        // The wait comes before the target is looked at, so it holds back whatever is asked for,
        // not just the pages of single draws.
        std::this_thread::sleep_for(delay);
        return site(target);
    };
}

// The program as it starts with the check for new results on: a history
// ending at 7121, and a stand-in publishing up to 7123.
struct StartingProgram {
    // History and settings are written before InitInstance(), so the program finds them when it
    // starts. The newest draw's date decides whether new results are due, and the arguments can
    // name a plan file to open.
    explicit StartingProgram(const ResultsServer& server, bool checkAtStart = true,
                             std::string newestDate = DateOf(7121), const QStringList& arguments = {})
    {
        // The lambda keeps a failed QVERIFY from leaving the constructor early, and its end closes
        // the store before the program opens the same file.
        [&] {
            HistoryStore store(History());
            QVERIFY(ImportHistory(store, "draw_no,draw_date,winning_number\n7121," + newestDate + "," +
                                             WinningNumberOf(7121) + "\n"));
        }();
        shell.app.Settings().WriteResultsSource(
            {ResultSourceKind::Files, FilesAddress(server), {}, checkAtStart});
        shell.app.InitInstance(arguments);
        // Set by hand so that a test can see what the check does to it: added results clear it, a
        // failed check leaves it.
        shell.app.Session().SetAnalysisAvailable(true);
        shell.app.MainFrame().show();
        // This returns while the check is still running, so tests wait with WaitForTheCheck()
        // before they look at the outcome.
        shell.app.CheckForNewResults();
    }
    // The place where the program itself keeps the history of ナンバーズ4 under the data folder. The
    // constructor writes the file there, and the tests read it back from there.
    std::string History() const { return shell.folder.folder.PathOf("data/kestrun/Numbers4DB.dat"); }
    // True as well when no check was started, so the tests with the check off return from here at
    // once. It tells nothing about success; the status line does.
    bool WaitForTheCheck()
    {
        return QTest::qWaitFor([this] { return !shell.app.ResultsCheck().IsRunning(); }, kJobTimeout);
    }
    // Empty when no message is shown, which is how the silent cases are recognized.
    QString StatusLine() { return shell.app.MainFrame().statusBar()->currentMessage(); }

    // The order of these two members matters: the data folder lies inside the shell's temporary
    // folder, so the shell has to be built first and destroyed last.
    TestApplication shell;
    const UserDataFolder userData{shell.folder.folder.PathOf("data")};
};

// Qt Test runs the private slots one after another. A slot ending in _data supplies the rows for
// the slot it is named after, which then runs once per row and reads them with QFETCH. The class
// has no fields: every test builds its own window, files and server, so none depends on what
// another left behind.
class DataBaseDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    // After the draw and its number, each draw's date and prize per line:
    // "該当なし" where nobody won, nothing where the prizes are not known.
    // The list opens at the newest draw.
    void theListShowsEachDrawsDetailsAndOpensAtTheNewest()
    {
        std::string history = "draw_no,draw_date,winning_number,straight_payout,box_payout,"
                              "set_straight_payout,set_box_payout\n";
        // Draws with nothing but their winning number. Together with the two below they make 300
        // rows, far more than fit in view, so the test can tell which end the list opens at.
        for (int draw = 1; draw <= 298; ++draw) {
            history += std::to_string(draw) + ",,1234,,,,\n";
        }
        // A payout of 0 and an empty one mean different things: 299 has a straight payout of 0 and
        // shows 該当なし, while 300 leaves three payouts empty and shows blank cells.
        history += "299,2026-08-20,5678,0,37500,450000,18700\n300,2026-08-21,9012,1041500,,,\n";
        DataBaseWindow window;
        // The dialog opened by the constructor is closed first, so the import is done with no
        // window on the history, and the next Open() shows what was imported.
        window.dialog.reset();
        QVERIFY(ImportHistory(window.store, history));
        window.Open({});
        const QAbstractItemModel& model = *window.List().model();
        QCOMPARE(model.columnCount(), 7);
        QStringList titles;
        for (int column = 0; column < model.columnCount(); ++column) {
            titles.append(model.headerData(column, Qt::Horizontal).toString());
        }
        QCOMPARE(titles, Utf8List({"開催回", "当選数字", "開催日", "ストレート", "ボックス",
                                   "セット（ストレート）", "セット（ボックス）"}));
        // Rows count from 0 and draws from 1, so row 298 is draw 299.
        const auto row = [&model](int r) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column) {
                cells.append(model.index(r, column).data().toString());
            }
            return cells;
        };
        QCOMPARE(row(298),
                 Utf8List({"299", "5678", "2026-08-20", "該当なし", "37,500", "450,000", "18,700"}));
        QCOMPARE(row(299), Utf8List({"300", "9012", "2026-08-21", "1,041,500", "", "", ""}));
        QCOMPARE(row(0), Utf8List({"1", "1234", "", "", "", "", ""}));
        const QTableView& list = window.List();
        // Two pixels above the lower edge of the visible area must lie the last row, index 299,
        // which is draw 300.
        QCOMPARE(list.rowAt(list.viewport()->height() - 2), 299);
        // A date has to fit in its column with room to spare in the font in use, or it would be
        // cut short.
        QVERIFY(list.columnWidth(DrawListModel::kDateColumn) >
                list.fontMetrics().horizontalAdvance(QStringLiteral("2026-08-21")));
    }

    // Its template's size is its least; it opens wide enough for every
    // prize, and grown, the list takes the room: the buttons keep beside it,
    // 元に戻す and 終了 at its lower corner, the standing and the path under it.
    void theWindowOpensWithEveryPrizeInViewAndGrowsIntoItsList()
    {
        std::string history = "draw_no,draw_date,winning_number,straight_payout,box_payout,"
                              "set_straight_payout,set_box_payout\n";
        // All prizes are filled in every row, so the columns need their full width. Forty rows
        // also give the list more than it can show at once.
        for (int draw = 1; draw <= 40; ++draw) {
            history += std::to_string(draw) + ",2026-08-20,5678,1041500,37500,450000,18700\n";
        }
        DataBaseWindow window;
        window.dialog.reset();
        QVERIFY(ImportHistory(window.store, history));
        window.Open({});
        CNumbersDataBaseDlg& dialog = *window.dialog;
        // The geometry is read only once the window is on screen, when its layout has been
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Template sizes are in dialog units, which depend on the font. Converting them with the
        // dialog's own font keeps the check independent of the machine's font.
        const DialogUnits units(dialog.font());
        QCOMPARE(dialog.minimumSize(), QSize(units.ToPixelsX(232), units.ToPixelsY(226)));
        const QTableView& list = window.List();
        // A maximum of 0 means there is nothing to scroll sideways to, so all columns are in view.
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);

        const auto place = [&dialog](int id) { return FindControl(dialog, id)->geometry(); };
        const QRect listBefore = list.geometry();
        const QRect add = place(id::database::AddButton);
        const QRect close = place(id::Ok);
        const QRect path = place(id::database::PathText);
        dialog.resize(dialog.size() + QSize(150, 100));
        // adjusted() moves the left, top, right and bottom edges in that order. Here only right
        // and bottom move, so the list grows by the full 150 by 100 pixels and keeps its corner.
        QCOMPARE(list.geometry(), listBefore.adjusted(0, 0, 150, 100));
        QCOMPARE(place(id::database::AddButton), add.translated(150, 0));
        QCOMPARE(place(id::Ok), close.translated(150, 100));
        // The top and bottom edges both go down by 100 and the right one out by 150: the path
        // keeps its height, moves down and becomes wider.
        QCOMPARE(place(id::database::PathText), path.adjusted(0, 100, 150, 100));
    }

    void opensWithTheTemplatesTextsAndTheFilesPath()
    {
        DataBaseWindow window(DatabaseOf({"1030", "1031"}));
        QCOMPARE(window.dialog->windowTitle(), Utf8("データベースの管理"));
        QCOMPARE(window.Button(id::database::AddButton).text(), Utf8("追加"));
        QCOMPARE(window.Button(id::database::ChangeButton).text(), Utf8("変更"));
        QCOMPARE(window.Button(id::database::DownloadButton).text(), QStringLiteral("DL"));
        QCOMPARE(window.Button(id::database::AutoUpdateButton).text(), Utf8("自動更新"));
        QCOMPARE(window.Button(id::Ok).text(), Utf8("終了"));
        const auto* model = window.List().model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), Utf8("開催回"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), Utf8("当選数字"));
        // The value also carries the vertical alignment, so it is masked down to the flag for the
        // right side before comparing.
        QCOMPARE(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
                 Qt::AlignRight);
        QCOMPARE(window.Rows(), QStringList({QStringLiteral("1030 0000"), QStringLiteral("1031 0000")}));
        // The next draw after the last one stored.
        QCOMPARE(window.Text(id::DrawNumberEdit), QStringLiteral("1032"));
        QCOMPARE(window.Text(id::database::PathText), QString::fromStdString(window.path));
        QVERIFY(window.prompter.messages.empty());
        // isHidden() asks about the label itself. isVisible() would also be false for a label in a
        // dialog that is not shown, as in the test of the missing and empty file.
        QVERIFY(Control<QLabel>(*window.dialog, id::database::ImportHint)->isHidden());
    }

    // Both states must look the same to the user but differ on disk, so the row's value also
    // serves as the expected answer to whether the file exists afterwards.
    void aMissingOrEmptyFileIsAnEmptyHistoryWithoutAMessage_data()
    {
        QTest::addColumn<bool>("emptyFile");
        QTest::newRow("missing") << false;
        QTest::newRow("0 bytes") << true;
    }

    // Builds the dialog without DataBaseWindow, because the empty file must be there before the
    // dialog opens and that helper writes no file for an empty history. The dialog is not shown;
    // its controls can be read all the same.
    void aMissingOrEmptyFileIsAnEmptyHistoryWithoutAMessage()
    {
        QFETCH(bool, emptyFile);
        TemporaryFolder folder;
        const std::string path = folder.PathOf("Numbers4DB.dat");
        if (emptyFile) {
            // Opening for writing creates the file, and the temporary QFile closes it at the end
            // of the statement, which leaves 0 bytes.
            QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly);
        }
        RecordingPrompter prompter;
        SettingsStore settings(QString::fromStdString(folder.PathOf("3uvnkrnsys.ini")));
        PlayerSession session(path);
        CNumbersDataBaseDlg dialog(nullptr, prompter, settings, session, {}, {});
        QVERIFY(prompter.messages.empty());
        QCOMPARE(Control<QTableView>(dialog, id::database::DrawList)->model()->rowCount(), 0);
        // With no last draw there is no next one to suggest, so the field stays empty.
        QCOMPARE(Control<QLineEdit>(dialog, id::DrawNumberEdit)->text(), QString());
        // Looking at a history must not create its file: a missing one is still missing after the
        // dialog has opened.
        QCOMPARE(QFileInfo::exists(QString::fromStdString(path)), emptyFile);
        // An empty history says how to bring one in.
        QVERIFY(!Control<QLabel>(dialog, id::database::ImportHint)->isHidden());
    }

    void selectingARowFillsTheEdits()
    {
        DataBaseWindow window(DatabaseOf({"1030", "1031"}));
        // The draw field held 1032, the suggested next draw, before this. Finding 1031 there shows
        // that the selection replaced it.
        window.Select(1);
        QCOMPARE(window.Text(id::DrawNumberEdit), QStringLiteral("1031"));
        QCOMPARE(window.Text(id::WinningNumberEdit), QStringLiteral("0000"));
    }

    // The new draw falls into the gap between two stored ones, so a draw simply put at the end
    // would show up in the list and in the file alike.
    void addPutsTheDrawInOrderInTheListAndTheFile()
    {
        DataBaseWindow window(DatabaseOf({"1030", "1032"}));
        window.Type(id::DrawNumberEdit, QStringLiteral("1031"));
        window.Type(id::WinningNumberEdit, QStringLiteral("0812"));
        window.Click(id::database::AddButton);
        QVERIFY(window.prompter.messages.empty());
        QCOMPARE(window.Rows(), QStringList({QStringLiteral("1030 0000"), QStringLiteral("1031 0812"),
                                             QStringLiteral("1032 0000")}));
        QCOMPARE(window.Saved().m_drawNumbers, (std::vector<std::string>{"1030", "1031", "1032"}));
        QCOMPARE(window.Saved().m_winningNumbers, (std::vector<std::string>{"0000", "0812", "0000"}));
        // Both fields are emptied after a successful add, ready for the next draw. After a refusal
        // the typed winning number stays, as the tests below check.
        QCOMPARE(window.Text(id::DrawNumberEdit), QString());
        QCOMPARE(window.Text(id::WinningNumberEdit), QString());
        QVERIFY(window.dialog->Changed());
    }

    void addRefusesWithTheMessage_data()
    {
        QTest::addColumn<QString>("drawNumber");
        QTest::addColumn<QString>("winningNumber");
        QTest::addColumn<QString>("message");
        const QString duplicate = Utf8("開催回が重複しています。");
        // The refused value's field and range on a second line.
        const QString badNumber = Utf8("数字が正しく入力されていません。\n当選番号: 0000〜9999");
        QTest::newRow("same draw") << QStringLiteral("1030") << QStringLiteral("0812") << duplicate;
        // Draw numbers are compared by value: "01030" is 1030 and so already stored, although the
        // texts differ.
        QTest::newRow("same draw by value") << QStringLiteral("01030") << QStringLiteral("0812") << duplicate;
        QTest::newRow("three digits") << QStringLiteral("1031") << QStringLiteral("123") << badNumber;
        QTest::newRow("five digits") << QStringLiteral("1031") << QStringLiteral("12345") << badNumber;
        QTest::newRow("letters") << QStringLiteral("1031") << QStringLiteral("12ab") << badNumber;
        // Two full-width digits take four bytes in Shift-JIS, so a check of the byte length alone
        // would accept them as a four-digit number.
        QTest::newRow("double-byte digits") << QStringLiteral("1031") << Utf8("１２") << badNumber;
        QTest::newRow("no draw number")
            << QString() << QStringLiteral("0812") << Utf8("開催回を入力してください。");
    }

    void addRefusesWithTheMessage()
    {
        QFETCH(QString, drawNumber);
        QFETCH(QString, winningNumber);
        QFETCH(QString, message);
        DataBaseWindow window(DatabaseOf({"1030"}));
        window.Type(id::DrawNumberEdit, drawNumber);
        // setText() puts the whole value in, including the letters and extra digits that a
        // validator could stop while typing.
        Control<QLineEdit>(*window.dialog, id::WinningNumberEdit)->setText(winningNumber);
        window.Click(id::database::AddButton);
        QCOMPARE(window.Messages(), QStringList{message});
        QCOMPARE(window.prompter.messages.front().icon, MessageIcon::Warning);
        QCOMPARE(window.Rows(), QStringList{QStringLiteral("1030 0000")});
        // A refusal must leave no trace: the file, the list and the Changed() flag are as they
        // were before the click.
        QCOMPARE(window.Saved().m_drawNumbers, std::vector<std::string>{"1030"});
        QCOMPARE(window.Text(id::WinningNumberEdit), winningNumber);
        QVERIFY(!window.dialog->Changed());
    }

    // Only the refusal of a typed value names a field: without a selection
    // 変更 says so first, whatever was typed.
    void changeWithoutASelectionNamesNoField()
    {
        DataBaseWindow window(DatabaseOf({"1030"}));
        window.Type(id::DrawNumberEdit, QStringLiteral("1031"));
        Control<QLineEdit>(*window.dialog, id::WinningNumberEdit)->setText(QStringLiteral("12"));
        window.Click(id::database::ChangeButton);
        QCOMPARE(window.Messages(), Utf8List({"更新するデータを選択してください。"}));
        // Cleared so that the second comparison sees only the message of the second click.
        window.prompter.messages.clear();
        // The selection refills both fields with 1030 and 0000, so the "12" entered next is the
        // only value that can be refused.
        window.Select(0);
        Control<QLineEdit>(*window.dialog, id::WinningNumberEdit)->setText(QStringLiteral("12"));
        window.Click(id::database::ChangeButton);
        QCOMPARE(window.Messages(), Utf8List({"数字が正しく入力されていません。\n当選番号: 0000〜9999"}));
    }

    // Confirmed when asked, a change out of order keeps the place of the draw.
    void changeKeepsThePlaceOfTheDraw()
    {
        DataBaseWindow window(DatabaseOf({"1030", "1031"}));
        window.Select(0);
        window.Type(id::DrawNumberEdit, QStringLiteral("1040"));
        // The question is asked during the click, so its answer has to be waiting beforehand.
        window.prompter.answers.push_back(MessageAnswer::Yes);
        window.Click(id::database::ChangeButton);
        QCOMPARE(window.Messages(),
                 Utf8List({"第1030回を第1040回にすると、開催回の順序が崩れます。このまま変更しますか？"}));
        // The order is now 1040, 1031: the row is changed where it stands and the list is not
        // sorted again.
        QCOMPARE(window.Rows(), QStringList({QStringLiteral("1040 0000"), QStringLiteral("1031 0000")}));
        QCOMPARE(window.Saved().m_drawNumbers, (std::vector<std::string>{"1040", "1031"}));
        QVERIFY(window.dialog->Changed());
    }

    // A typo fixed in a winning number keeps the draw's date and prizes; a
    // renamed draw's belonged to the draw as it was.
    void changeKeepsTheDetailsOfTheSameDrawOnly()
    {
        DataBaseWindow window;
        QVERIFY(ImportHistory(window.store, "draw_no,draw_date,winning_number\n1030,2000-12-28,0812\n"
                                            "1031,2001-01-01,1111\n"));
        // Opened again because the constructor's dialog was built before the import.
        window.Open({});
        window.Select(1);
        window.Type(id::WinningNumberEdit, QStringLiteral("2222"));
        window.Click(id::database::ChangeButton);
        QVERIFY(window.prompter.messages.empty());
        // A second store on the same path reads the file anew, so the checks show what was saved
        // and not what the session holds.
        const HistoryStore onDisk(window.path);
        QVERIFY(onDisk.Snapshot()->DetailsOf(1031) != nullptr);
        QCOMPARE(onDisk.Snapshot()->DetailsOf(1031)->date, std::string("2001-01-01"));
        // Editing by hand does not count as an update, so the time of the last update stays unset.
        QCOMPARE(Control<QLabel>(*window.dialog, id::database::StandingText)->text(),
                 Utf8("最新: 第1031回（2001-01-01）／最終更新: なし"));

        // Selecting the row again fills both fields from it, so that this time the draw number is
        // the only change.
        window.Select(1);
        window.Type(id::DrawNumberEdit, QStringLiteral("1032"));
        window.Click(id::database::ChangeButton);
        QVERIFY(window.prompter.messages.empty());
        const HistoryStore renamed(window.path);
        // The date of 1031 must not pass to 1032, and the neighbour 1030 must keep its own. The
        // standing accordingly names 1032 with no date after it.
        QVERIFY(renamed.Snapshot()->DetailsOf(1032) == nullptr);
        QVERIFY(renamed.Snapshot()->DetailsOf(1030) != nullptr);
        QCOMPARE(Control<QLabel>(*window.dialog, id::database::StandingText)->text(),
                 Utf8("最新: 第1032回／最終更新: なし"));
    }

    // A rename that would put the draws out of order is asked first; "いいえ"
    // changes nothing, and what was changed can be taken back.
    void aRenameOutOfOrderIsAskedFirstAndEveryChangeCanBeUndone()
    {
        DataBaseWindow window;
        QVERIFY(ImportHistory(window.store, "draw_no,draw_date,winning_number\n7124,2026-11-27,1111\n"
                                            "7125,2026-11-30,2222\n7126,2026-12-01,3333\n"));
        window.Open({});
        // Nothing has been changed yet, so there is nothing to take back.
        QVERIFY(!window.Button(id::database::UndoButton).isEnabled());
        window.Select(1);
        // 9000 is greater than the following draw, 7126, so in this row it breaks the rising order
        // and the question has to come.
        window.Type(id::DrawNumberEdit, QStringLiteral("9000"));
        window.prompter.answers.push_back(MessageAnswer::No);
        window.Click(id::database::ChangeButton);
        QCOMPARE(window.prompter.messages.size(), std::size_t{1});
        QCOMPARE(window.prompter.messages.front().icon, MessageIcon::Question);
        QCOMPARE(window.Rows(), Utf8List({"7124 1111", "7125 2222", "7126 3333"}));

        // The row is selected and the number typed anew, so the second attempt does not depend on
        // what the refused one left in the fields.
        window.Select(1);
        window.Type(id::DrawNumberEdit, QStringLiteral("9000"));
        window.prompter.answers.push_back(MessageAnswer::Yes);
        window.Click(id::database::ChangeButton);
        QCOMPARE(window.Rows(), Utf8List({"7124 1111", "9000 2222", "7126 3333"}));
        QVERIFY(window.Button(id::database::UndoButton).isEnabled());
        window.Click(id::database::UndoButton);
        QCOMPARE(window.Rows(), Utf8List({"7124 1111", "7125 2222", "7126 3333"}));
        // A rename drops the details of the draw, so undo has to bring back the date as well as
        // the number, and on disk too.
        QCOMPARE(HistoryStore(window.path).Snapshot()->DetailsOf(7125)->date, std::string("2026-11-30"));
        // One change was made and one taken back, so the button is off again.
        QVERIFY(!window.Button(id::database::UndoButton).isEnabled());
    }

    // What DL read of a draw is stored with it when it is added as read.
    void aDrawAddedAfterItsDownloadKeepsItsDetails()
    {
        const ResultsServer server(PublishedDraws(7122, 7123).Pages());
        DataBaseWindow window(DatabaseOf({"7054"}));
        QVERIFY(window.DownloadFromTheFiles(server, QStringLiteral("7123")));
        // Nothing is typed between the download and the add, so the fields still match what was
        // read. That is the condition for the details to go with the draw.
        window.Click(id::database::AddButton);
        const HistoryStore onDisk(window.path);
        // Kept in a variable for as long as the details pointer obtained from it is in use.
        const auto history = onDisk.Snapshot();
        const DrawDetails* details = history->DetailsOf(7123);
        QVERIFY(details != nullptr);
        QCOMPARE(details->date, DateOf(7123));
        QCOMPARE(details->prizes[0], std::optional<std::int64_t>(1008000));
    }

    // A draw not yet published says so, not a bare 404.
    void aDrawNotYetPublishedSaysSo()
    {
        const ResultsServer server(PublishedDraws(7122, 7123).Pages());
        DataBaseWindow window;
        // 7124 is one past the newest draw the server publishes. The job still ends in the
        // ordinary way, so the wait returns true and the outcome is in the message.
        QVERIFY(window.DownloadFromTheFiles(server, QStringLiteral("7124")));
        QCOMPARE(window.Messages(), Utf8List({"第7124回の結果はまだ公開されていません。"}));
    }

    // The check for duplicates has to leave out the row being changed: 1031 may keep its own
    // number while its winning number is corrected. "01030" equals 1030 by value, and that is
    // another row, so it is refused and the file keeps both draws.
    void changeToItsOwnNumberIsAcceptedToAnotherStoredOneRefused()
    {
        DataBaseWindow window(DatabaseOf({"1030", "1031"}));
        window.Select(1);
        window.Type(id::WinningNumberEdit, QStringLiteral("4321"));
        window.Click(id::database::ChangeButton);
        QVERIFY(window.prompter.messages.empty());
        QCOMPARE(window.Saved().m_winningNumbers, (std::vector<std::string>{"0000", "4321"}));

        window.Select(1);
        window.Type(id::DrawNumberEdit, QStringLiteral("01030"));
        window.Click(id::database::ChangeButton);
        QCOMPARE(window.Messages(), Utf8List({"開催回が重複しています。"}));
        QCOMPARE(window.Saved().m_drawNumbers, (std::vector<std::string>{"1030", "1031"}));
    }

    // The list opens at the newest draw but selects no row, so 変更 has nothing to work on even with
    // a winning number typed.
    void changeWithoutASelectedRowSaysSo()
    {
        DataBaseWindow window(DatabaseOf({"1030"}));
        window.Type(id::WinningNumberEdit, QStringLiteral("4321"));
        window.Click(id::database::ChangeButton);
        QCOMPARE(window.Messages(), Utf8List({"更新するデータを選択してください。"}));
        QCOMPARE(window.Saved().m_winningNumbers, std::vector<std::string>{"0000"});
    }

    void downloadFillsTheEditsOnly()
    {
        // The same page answers any request, so the test does not depend on which address is asked
        // for.
        ResultsServer server([](const std::string&) {
            return ServedPage{200, MonthPageBuilder().Draw("6500", "0003").Build()};
        });
        DataBaseWindow window;
        window.settings.WriteResultsServer(server.Address());
        window.Type(id::DrawNumberEdit, QStringLiteral("6500"));
        // An old value that has to go when the download starts. Left in place, it could be taken
        // for the result of draw 6500.
        window.Type(id::WinningNumberEdit, QStringLiteral("9999"));
        window.Click(id::database::DownloadButton);
        // Checked straight after the click, while the job is still under way. WaitForTheJob() then
        // lets it finish, and the buttons must come back on.
        QVERIFY(window.EditButtonsEnabled(false));
        QCOMPARE(window.Text(id::WinningNumberEdit), QString());
        QVERIFY(window.WaitForTheJob());
        QCOMPARE(window.Messages(), Utf8List({"ダウンロード完了。"}));
        QCOMPARE(window.prompter.messages.front().icon, MessageIcon::Information);
        QCOMPARE(window.Text(id::DrawNumberEdit), QStringLiteral("6500"));
        QCOMPARE(window.Text(id::WinningNumberEdit), QStringLiteral("0003"));
        QVERIFY(window.EditButtonsEnabled(true));
        // DL only fills the fields. Nothing reaches the list or the file until 追加 is clicked, so
        // the history does not count as changed.
        QCOMPARE(window.Rows(), QStringList());
        QVERIFY(!window.dialog->Changed());
    }

    // One row has a server that answers 404, the other has no address at all. The second message
    // has to tell the user where to enter one, since trying again would not help.
    void downloadFailureSaysSo_data()
    {
        QTest::addColumn<bool>("withServer");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("not published") << true << Utf8List({"ダウンロードに失敗しました。"});
        // The files are the source when nothing is set.
        QTest::newRow("no address")
            << false
            << Utf8List({"結果ファイルのアドレスが設定されていません。「結果サーバー設定」の"
                         "「結果ファイル（現行）」に入力してください。\n"
                         "「設定」→「結果サーバー設定...」で設定できます。"});
    }

    void downloadFailureSaysSo()
    {
        QFETCH(bool, withServer);
        QFETCH(QStringList, messages);
        // Built for both rows, but its address reaches the settings only when the row asks for it.
        ResultsServer server([](const std::string&) { return ServedPage{404, "Not Found"}; });
        DataBaseWindow window;
        if (withServer) {
            window.settings.WriteResultsServer(server.Address());
        }
        window.Type(id::DrawNumberEdit, QStringLiteral("6500"));
        window.Click(id::database::DownloadButton);
        QVERIFY(window.WaitForTheJob());
        QCOMPARE(window.Messages(), messages);
        QCOMPARE(window.prompter.messages.back().icon, MessageIcon::Warning);
        QVERIFY(window.EditButtonsEnabled(true));
    }

    void downloadWithoutADrawNumberSaysSo()
    {
        DataBaseWindow window;
        // An empty history suggests no next draw, so the field is empty. The refusal comes within
        // the click, with no job to wait for.
        window.Click(id::database::DownloadButton);
        QCOMPARE(window.Messages(), Utf8List({"開催回を入力してください。"}));
    }

    // The server holds exactly the draw the update must start with; a wrong
    // start finds nothing and adds nothing.
    void automaticUpdateStartsAfterTheRunFrom1030_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("first");
        QTest::newRow("empty") << QStringList() << 1030;
        QTest::newRow("1030-1035") << Utf8List({"1030", "1031", "1032", "1033", "1034", "1035"}) << 1036;
        // The run from 1030 ends before the gap at 1031, so the update has to start there and fill
        // it, not go on after 1032.
        QTest::newRow("1030 and 1032") << Utf8List({"1030", "1032"}) << 1031;
    }

    void automaticUpdateStartsAfterTheRunFrom1030()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, first);
        CNumbersDataBase database;
        for (const QString& draw : stored) {
            database.InsertDraw(draw.toStdString(), "0000");
        }
        // One draw is published whatever is asked for, so a right start adds exactly one and the
        // update ends at the draw after it.
        ResultsServer server([first](const std::string&) { return ServedPage{200, PageOfDraws(first, 1)}; });
        DataBaseWindow window(database);
        window.settings.WriteResultsServer(server.Address());
        window.Click(id::database::AutoUpdateButton);
        QVERIFY(window.WaitForTheJob());
        const CNumbersDataBase saved = window.Saved();
        // For the history 1030 and 1032 this means three draws, with 1031 the new one.
        QCOMPARE(saved.DrawCount(), static_cast<std::size_t>(stored.size() + 1));
        QVERIFY(saved.FindDraw(std::to_string(first)).has_value());
    }

    void automaticUpdateEndsAtTheFirstMissingDrawWithOneMessage()
    {
        // Publishes 1036 and 1037. With the six stored draws that makes the eight expected below,
        // and 1038 is the missing draw that ends the update.
        ResultsServer server([](const std::string&) { return ServedPage{200, PageOfDraws(1036, 2)}; });
        DataBaseWindow window(DatabaseOf({"1030", "1031", "1032", "1033", "1034", "1035"}));
        window.settings.WriteResultsServer(server.Address());
        window.Click(id::database::AutoUpdateButton);
        QCOMPARE(window.Text(id::DrawNumberEdit), QStringLiteral("1036"));
        // The update button stays on while the update runs, because a second click on it is the
        // way to stop. The other edits are locked meanwhile, so the history cannot be altered by
        // hand under the running job.
        QVERIFY(window.Button(id::database::AutoUpdateButton).isEnabled());
        QCOMPARE(window.Button(id::database::AutoUpdateButton).text(), Utf8("中止"));
        QVERIFY(!window.Button(id::database::AddButton).isEnabled());
        QVERIFY(window.WaitForTheJob());
        QCOMPARE(window.Messages(), Utf8List({"第1036〜1037回の結果を追加しました。"}));
        QCOMPARE(window.prompter.messages.front().icon, MessageIcon::Information);
        const CNumbersDataBase saved = window.Saved();
        QCOMPARE(saved.m_drawNumbers.back(), std::string("1037"));
        QCOMPARE(saved.DrawCount(), std::size_t{8});
        QCOMPARE(window.Rows().size(), 8);
        QCOMPARE(window.Text(id::DrawNumberEdit), QString());
        QCOMPARE(window.Button(id::database::AutoUpdateButton).text(), Utf8("自動更新"));
        QVERIFY(window.EditButtonsEnabled(true));
        QVERIFY(window.dialog->Changed());
    }

    // A server that publishes every draw would keep the update going for
    // ever; "中止" ends it after the draw in progress and keeps what came.
    void stopEndsAnEndlessUpdateAndKeepsWhatWasAdded()
    {
        // The server is declared before the window, so it is destroyed after it and outlives the
        // job that calls it.
        EndlessServer server;
        DataBaseWindow window;
        QVERIFY(server.StartUpdateIn(window));
        // The same button that started the update; during the update it reads 中止.
        window.Click(id::database::AutoUpdateButton);
        QVERIFY(window.WaitForTheJob());
        QCOMPARE(window.Messages().size(), 1);
        // Only the beginning is compared. The first draw is certain, since the history was empty,
        // but the last one depends on when the stop took hold.
        QVERIFY2(window.Messages().front().startsWith(Utf8("更新を中止しました。\nそれまでに第1030〜")),
                 qPrintable(window.Messages().front()));
        const std::size_t added = window.Saved().DrawCount();
        QVERIFY(added >= 2 && added < EndlessServer::kPublished);
        // The list and the file must agree on what was kept after the stop.
        QCOMPARE(window.Rows().size(), static_cast<qsizetype>(added));
        QVERIFY(window.dialog->Changed());
    }

    // A long update shows the draw it is fetching under the list.
    void anUpdateShowsTheDrawBeingFetched()
    {
        EndlessServer server;
        DataBaseWindow window;
        QVERIFY(server.StartUpdateIn(window));
        const auto* standing = Control<QLabel>(*window.dialog, id::database::StandingText);
        // Which draw is on show depends on timing, so the pattern accepts any from 1030 to 1099.
        // The text is polled, because it changes while the job runs.
        QTRY_VERIFY2(standing->text().contains(QRegularExpression(Utf8("^第10[3-9][0-9]回の結果を取得中$"))),
                     qPrintable(standing->text()));
        window.Click(id::database::AutoUpdateButton);
        QVERIFY(window.WaitForTheJob());
        // Once the update has ended, the line goes back to the standing of the history.
        QVERIFY(standing->text().startsWith(Utf8("最新: 第")));
    }

    // Everything is checked directly after reject() with no wait in between, so closing has to end
    // the job and save the draws before it returns. The user chose to close, so no message may
    // follow.
    void closingDuringAnUpdateSavesWhatWasAdded()
    {
        EndlessServer server;
        DataBaseWindow window;
        QVERIFY(server.StartUpdateIn(window));
        window.dialog->reject();
        QVERIFY(!window.dialog->IsJobPending());
        QVERIFY(window.prompter.messages.empty());
        const CNumbersDataBase saved = window.Saved();
        QVERIFY(saved.DrawCount() >= 2);
        QCOMPARE(saved.m_drawNumbers.front(), std::string("1030"));
        QVERIFY(window.dialog->Changed());
    }

    void closingDuringADownloadIsQuickAndQuiet()
    {
        const UnansweringServer server;
        DataBaseWindow window;
        window.settings.WriteResultsServer(server.Address());
        window.Type(id::DrawNumberEdit, QStringLiteral("6500"));
        window.Click(id::database::DownloadButton);
        // Gives the request time to go out, so the dialog closes during the download and not
        // before it.
        QTest::qWait(100);
        const auto start = std::chrono::steady_clock::now();
        window.dialog->reject();
        // No answer is going to come, so closing has to give the request up. Waiting for it to
        // time out would exceed this limit.
        QVERIFY(std::chrono::steady_clock::now() - start < 5s);
        QVERIFY(!window.dialog->IsJobPending());
        QVERIFY(!window.dialog->isVisible());
        // Lets events still queued from the abandoned job arrive, in case one of them brings up a
        // message.
        QTest::qWait(50);
        QVERIFY(window.prompter.messages.empty());
        QVERIFY(!window.dialog->Changed());
    }

    // However the dialog closes, a changed history clears what the view
    // knew from the old one; an unchanged one leaves it.
    // The update goes to the newest listed draw and says where the history
    // stands now.
    void automaticUpdateFromTheFilesCatchesUp()
    {
        // Draws 7118 and 7119 are stored and 7118 to 7123 are published, so four are new and the
        // list ends with six. The update goes on after 7119 although the history holds no draw
        // 1030.
        const ResultsServer server(PublishedDraws(7118, 7123).Pages());
        DataBaseWindow window;
        QVERIFY(ImportHistory(window.store, "draw_no,draw_date,winning_number\n7118,2026-11-19," +
                                                WinningNumberOf(7118) + "\n7119,2026-11-20," +
                                                WinningNumberOf(7119) + "\n"));
        window.UseFilesOf(server);
        window.Open({});
        const QString standing = Control<QLabel>(*window.dialog, id::database::StandingText)->text();
        QCOMPARE(standing, Utf8("最新: 第7119回（2026-11-20）／最終更新: なし"));

        window.Click(id::database::AutoUpdateButton);
        QVERIFY(window.WaitForTheJob());

        QCOMPARE(window.Messages(), Utf8List({"第7120〜7123回の結果を追加しました。"}));
        QCOMPARE(window.Rows().size(), 6);
        QCOMPARE(window.Rows().back(), QString::fromStdString("7123 " + WinningNumberOf(7123)));
        QVERIFY(window.dialog->Changed());
        const QString updated = Control<QLabel>(*window.dialog, id::database::StandingText)->text();
        // The time of the update comes from the clock, so only the first two digits of its year
        // are compared.
        QVERIFY2(updated.startsWith(
                     QString::fromStdString("最新: 第7123回（" + DateOf(7123) + "）／最終更新: 20")),
                 qPrintable(updated));
        // The update has to store more than the winning numbers. The details are loaded from the
        // file's path, which shows that they were saved.
        const auto details = LoadDrawDetails(window.path);
        QVERIFY(details && details->Find("7123") != nullptr);
        QCOMPARE(details->Find("7123")->sales, std::optional<std::int64_t>(190686200));
    }

    void automaticUpdateFromTheFilesSaysWhichDrawFailed()
    {
        OperatorSite site = PublishedDraws(7120, 7123);
        // Only 7121 fails; 7122 and 7123 could still be fetched. The update must stop here all the
        // same, or the history would have a gap, so the file ends at 7120.
        site.files[7121] = {403, "Forbidden"};
        const ResultsServer server(site.Pages());
        DataBaseWindow window(DatabaseOf({"7119"}));
        window.UseFilesOf(server);

        window.Click(id::database::AutoUpdateButton);
        QVERIFY(window.WaitForTheJob());

        // The failure is said as it is, with what was added before it, and
        // never as a finished update.
        const QStringList messages = window.Messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(Utf8("第7121回の結果を取得できないため、更新を終えました。\n"
                                             "サーバーにアクセスを拒否されました。")),
                 qPrintable(messages[0]));
        // The end of the message tells the user that 7120 was kept. The middle is not compared.
        QVERIFY2(messages[0].endsWith(Utf8("それまでに第7120回の結果を追加しました。")),
                 qPrintable(messages[0]));
        QCOMPARE(window.prompter.messages.front().icon, MessageIcon::Warning);
        QCOMPARE(window.Saved().m_drawNumbers, (std::vector<std::string>{"7119", "7120"}));
        // A failed update is no update: the time stays unset.
        QVERIFY(Control<QLabel>(*window.dialog, id::database::StandingText)->text().endsWith(Utf8("なし")));
    }

    void downloadFromTheFilesFillsTheEdits()
    {
        const ResultsServer server(PublishedDraws(7123, 7123).Pages());
        DataBaseWindow window;
        QVERIFY(window.DownloadFromTheFiles(server, QStringLiteral("7123")));
        QCOMPARE(window.Messages(), Utf8List({"ダウンロード完了。"}));
        QCOMPARE(window.Text(id::WinningNumberEdit), QString::fromStdString(WinningNumberOf(7123)));
        // A published draw takes a single request, for its own file and nothing else.
        QCOMPARE(server.RequestedTargets(), std::vector<std::string>{FileTarget(7123)});
    }

    // A new player's empty history offers the history that comes with the
    // program, imported in the import window.
    void anEmptyHistoryOffersTheBundledHistory()
    {
        DataBaseWindow window;
        QVERIFY(window.Button(id::database::BundledImportButton).isHidden());
        window.Open({}, BundledHistoryPath());
        QVERIFY(!window.Button(id::database::BundledImportButton).isHidden());
        QString summary;
        // Set up before the click, because the import window is modal and the click does not
        // return until that window is closed.
        AnswerModalDialog(*window.dialog, [&summary](QDialog& import) {
            auto* text = Control<QPlainTextEdit>(import, id::historyImport::Summary);
            // Waits inside the import window for the import to finish. If it does not, the summary
            // stays empty and the check after the click fails; the window is accepted either way,
            // so the test cannot hang on it.
            if (QTest::qWaitFor(
                    [text] { return text->toPlainText().startsWith(Utf8("インポートしました。")); },
                    kJobTimeout)) {
                summary = text->toPlainText();
            }
            import.accept();
        });
        window.Click(id::database::BundledImportButton);
        QVERIFY2(summary.startsWith(Utf8("インポートしました。\n追加: 7105件")), qPrintable(summary));
        QCOMPARE(window.Rows().size(), 7105);
        // The last imported draw is 7105, so the next one is suggested, as when a filled history
        // is opened.
        QCOMPARE(window.Text(id::DrawNumberEdit), QStringLiteral("7106"));
        QVERIFY(window.dialog->Changed());
        // The history is no longer empty, so both the offer and the hint have to go while the
        // window is still open.
        QVERIFY(window.Button(id::database::BundledImportButton).isHidden());
        QVERIFY(Control<QLabel>(*window.dialog, id::database::ImportHint)->isHidden());
        QCOMPARE(Control<QLabel>(*window.dialog, id::database::StandingText)->text(),
                 Utf8("最新: 第7105回（2026-11-02）／最終更新: なし"));
    }

    // Playing ナンバーズ3, the window names the game and shows, edits and
    // imports ナンバーズ3's own history: three digits, its bundled copy, and
    // nothing of ナンバーズ4's.
    void theNumbers3WindowKeepsItsOwnHistory()
    {
        // This draw goes into the history of ナンバーズ4 and serves as a marker: it must not appear in
        // the other game's window and must still be there at the end.
        DataBaseWindow window(DatabaseOf({"7000"}));
        window.dialog.reset();
        // The game is switched while no dialog is open, so the next one is built for it from the
        // start.
        window.session.SetGame(Game::Numbers3);
        window.Open({}, BundledNumbers3HistoryPath());
        QVERIFY2(window.dialog->windowTitle().endsWith(Utf8(" ナンバーズ3")),
                 qPrintable(window.dialog->windowTitle()));
        QVERIFY(window.Rows().isEmpty());
        window.Type(id::DrawNumberEdit, QStringLiteral("7001"));
        // Four digits are right for ナンバーズ4 but out of range here, so the refusal shows that the
        // rule follows the game.
        window.Type(id::WinningNumberEdit, QStringLiteral("1234"));
        window.Click(id::database::AddButton);
        QCOMPARE(window.Messages(), Utf8List({"数字が正しく入力されていません。\n当選番号: 000〜999"}));
        // The leading zero belongs to the number and has to survive as "019" in the list.
        window.Type(id::WinningNumberEdit, QStringLiteral("019"));
        window.Click(id::database::AddButton);
        QCOMPARE(window.Rows(), QStringList{QStringLiteral("7001 019")});
        const QAbstractItemModel& model = *window.List().model();
        // The seven columns of ナンバーズ4 and one more, at index 7.
        QCOMPARE(model.columnCount(), 8);
        QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), Utf8("ミニ"));
        QCOMPARE(window.session.History(Game::Numbers4).Snapshot()->DrawCount(), 1U);
        QVERIFY(std::filesystem::exists(window.folder.PathOf("Numbers3DB.dat")));
        QCOMPARE(Control<QLabel>(*window.dialog, id::database::StandingText)->text(),
                 Utf8("最新: 第7001回／最終更新: なし"));
    }

    void theCheckAtStartAddsNewResultsAndSaysSo()
    {
        const ResultsServer server(PublishedDraws(7120, 7123).Pages());
        // The history ends at 7121 and the server publishes 7120 to 7123, so only 7122 and 7123
        // are to be added.
        StartingProgram program(server);
        QVERIFY(program.WaitForTheCheck());
        QCOMPARE(program.StatusLine(), Utf8("第7122〜7123回の結果を追加しました。"));
        CNumbersDataBase saved;
        QVERIFY(saved.LoadDatabase(program.History()));
        QCOMPARE(saved.m_drawNumbers, (std::vector<std::string>{"7121", "7122", "7123"}));
        // The statistics of the shorter history are stale.
        QTRY_VERIFY(!program.shell.app.Session().AnalysisAvailable());
        // The check runs unasked, so it reports in the status line and must not interrupt with a
        // message.
        QVERIFY(program.shell.prompter.messages.empty());
    }

    // Judging a draw while the check at start fetches it: both go through
    // the history, which ends with every draw and its details once, and the
    // plan is judged from what is stored.
    void judgingDuringTheCheckAtStartAgreesWithTheHistory()
    {
        const ResultsServer server(SlowlyPublishedDraws(30ms));
        const ShellFolder planFolder;
        // The plan is for 7123, which the history does not hold yet, so judging needs the very
        // draw that the check is about to fetch.
        StartingProgram program(server, true, DateOf(7121), {planFolder.SavePlan("plan.krn", "7123")});
        // Makes sure that the two really overlap. Without this the test could pass with the check
        // already finished.
        QVERIFY(program.shell.app.ResultsCheck().IsRunning());
        Control<QAbstractButton>(program.shell.app.View(), id::JudgeButton)->click();
        const auto status = [&program] {
            return Control<QLineEdit>(program.shell.app.View(), id::StatusEdit)->text();
        };
        QVERIFY(QTest::qWaitFor([&] { return status() == Utf8("結果判定終了"); }, kJobTimeout));
        QVERIFY(program.WaitForTheCheck());
        QCOMPARE(Control<QLineEdit>(program.shell.app.View(), id::WinningNumberEdit)->text(),
                 QString::fromStdString(WinningNumberOf(7123)));
        const HistoryStore onDisk(program.History());
        const auto history = onDisk.Snapshot();
        // Both jobs may bring in 7123, yet it has to be stored once and in its place.
        QCOMPARE(history->Draws().m_drawNumbers, (std::vector<std::string>{"7121", "7122", "7123"}));
        QVERIFY(history->DetailsOf(7123) != nullptr);
        QCOMPARE(history->DetailsOf(7123)->date, DateOf(7123));
        QVERIFY(program.shell.prompter.messages.empty());
    }

    // The status line says which draw the check fetches and how many are
    // left, then what it did, and keeps that.
    void theCheckAtStartShowsItsProgressInTheStatusLine()
    {
        // Each answer comes 100 ms late, which keeps a progress text up long enough for the
        // polling below to see it.
        const ResultsServer server(SlowlyPublishedDraws(100ms));
        StartingProgram program(server);
        // The count includes the draw in progress: with 7122 and 7123 to fetch it says 2 at the
        // first and 1 at the second.
        QTRY_COMPARE(program.StatusLine(), Utf8("新しい結果を確認中: 第7122回の結果を取得中（残り 2回）"));
        QTRY_COMPARE(program.StatusLine(), Utf8("新しい結果を確認中: 第7123回の結果を取得中（残り 1回）"));
        QVERIFY(program.WaitForTheCheck());
        QTRY_COMPARE(program.StatusLine(), Utf8("第7122〜7123回の結果を追加しました。"));
        // A progress text arriving late would overwrite the result, so the line is compared again
        // after a pause.
        QTest::qWait(100);
        QCOMPARE(program.StatusLine(), Utf8("第7122〜7123回の結果を追加しました。"));
    }

    void theCheckAtStartReportsAFailureInTheStatusLineOnly()
    {
        OperatorSite site = PublishedDraws(7120, 7123);
        // The list of results itself is refused, so the check fails before it reaches a draw.
        site.index = {403, "Forbidden"};
        const ResultsServer server(site.Pages());
        StartingProgram program(server);
        QVERIFY(program.WaitForTheCheck());
        QVERIFY2(program.StatusLine().startsWith(
                     Utf8("新しい結果を確認できませんでした: 結果の一覧を取得できませんでした。 "
                          "サーバーにアクセスを拒否されました。")),
                 qPrintable(program.StatusLine()));
        QVERIFY(program.shell.prompter.messages.empty());
        // Nothing was added, so the statistics still match the history and stay available.
        QVERIFY(program.shell.app.Session().AnalysisAvailable());
    }

    // Off, or with a history as new as the latest draw, the check asks the
    // operator nothing and says nothing.
    void theCheckAtStartIsSilentWhenOffOrNotDue_data()
    {
        QTest::addColumn<bool>("checkAtStart");
        QTest::addColumn<QString>("newestDate");
        QTest::newRow("off") << false << QString::fromStdString(DateOf(7121));
        // A newest draw dated far in the future means that no later result can be due yet.
        QTest::newRow("not due") << true << QStringLiteral("2999-12-31");
    }

    void theCheckAtStartIsSilentWhenOffOrNotDue()
    {
        QFETCH(bool, checkAtStart);
        QFETCH(QString, newestDate);
        const ResultsServer server(PublishedDraws(7120, 7123).Pages());
        StartingProgram program(server, checkAtStart, newestDate.toStdString());
        QVERIFY(program.WaitForTheCheck());
        // Leaves time for a request or a message to turn up, as the next checks are about their
        // absence.
        QTest::qWait(50);
        QVERIFY(server.Requests().empty());
        QCOMPARE(program.StatusLine(), QString());
        QVERIFY(program.shell.prompter.messages.empty());
    }

    void closingAfterAChangeClearsTheViewsAnalysisFlags_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("closeBy");
        // The number selects how the dialog is closed: 0 by its button, 1 by the Esc key, 2 by
        // closing the window.
        QTest::newRow("終了") << true << 0;
        QTest::newRow("Esc") << true << 1;
        QTest::newRow("close box") << true << 2;
        QTest::newRow("unchanged") << false << 0;
    }

    void closingAfterAChangeClearsTheViewsAnalysisFlags()
    {
        QFETCH(bool, change);
        QFETCH(int, closeBy);
        TestApplication shell;
        const UserDataFolder userData(shell.folder.folder.PathOf("data"));
        shell.app.InitInstance({});
        PlayerSession& session = shell.app.Session();
        // Both flags are set beforehand, so that their clearing after a change, and their staying
        // without one, can be seen.
        session.SetAnalysisAvailable(true);
        session.ApplyPrediction({}, true, {});
        CMainFrame& frame = shell.app.MainFrame();
        frame.UpdateCommandStates();
        QVERIFY(frame.Action(id::DataBaseManagement)->isEnabled());
        QString shownPath;
        // Prepared before the command is triggered, which opens the modal dialog and returns only
        // after it has closed.
        AnswerModalDialog(shell.app.View(), [&](QDialog& dialog) {
            shownPath = Control<QLineEdit>(dialog, id::database::PathText)->text();
            if (change) {
                Control<QLineEdit>(dialog, id::DrawNumberEdit)->setText(QStringLiteral("1030"));
                Control<QLineEdit>(dialog, id::WinningNumberEdit)->setText(QStringLiteral("0812"));
                Control<QAbstractButton>(dialog, id::database::AddButton)->click();
            }
            if (closeBy == 0) {
                Control<QAbstractButton>(dialog, id::Ok)->click();
            } else if (closeBy == 1) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                dialog.close();
            }
        });
        frame.Action(id::DataBaseManagement)->trigger();
        const QString expectedPath =
            QString::fromStdString(shell.folder.folder.PathOf("data/kestrun/Numbers4DB.dat"));
        QCOMPARE(shownPath, expectedPath);
        // After a change both flags must be cleared; without one both must still be set. They are
        // polled, so the view may react a little after the dialog has closed.
        QTRY_COMPARE(session.AnalysisAvailable(), !change);
        QTRY_COMPARE(session.PredictionApplied(), !change);
        // The file comes into being with the first added draw. Opening and closing the dialog
        // alone must not create it.
        QCOMPARE(QFileInfo::exists(expectedPath), change);
        QVERIFY(shell.prompter.messages.empty());
    }
};

} // namespace

KESTRUN_WINDOW_TEST(DataBaseDialogTest);

} // namespace kestrun

#include "DataBaseDialogTest.moc"
