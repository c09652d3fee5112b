/*
 * Works the history import window through its controls and checks the summary it shows, its
 * changed flag and the database left on disk. ImportWindow builds the dialog on the harness's
 * prompter, settings and store; its Import() types a source, clicks and waits for the job, while
 * tests that expect no job or close during one click the button themselves. Sources are files in
 * the test folder or pages from a ResultsServer. The last test reaches the same dialog from the
 * main frame's menu, with the modal window's answer arranged before the action is triggered.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "JobDialogHarness.h"
#include "ModalDialog.h"
#include "ResultsServer.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "core/file/FileAccess.h"
#include "database/HistoryImport.h"
#include "database/NumbersDataBase.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/database/HistoryImportDialog.h"

namespace kestrun {
namespace {

using namespace std::chrono_literals;

// Milliseconds, as QTest::qWaitFor takes them. It is an upper bound: the wait ends as soon as the
// job is done, so the large value costs time only in a failing run.
constexpr int kJobTimeout = 60000;

// Newest draw first, so finding 1030 before 1031 in the database shows that the stored order is
// not the file's. 0812 would lose its leading zero if it were kept as a plain integer.
const char* const kHistory = "draw_no,draw_date,winning_number,straight_payout\n"
                             "1031,2001-01-01,1111,900000\n"
                             "1030,2000-12-28,0812,100000\n";

// The dialog on a database of its own.
struct ImportWindow : JobDialogHarness<HistoryImportDialog> {
    ImportWindow() { Open(); }

    // Called again to stand for reopening the window: the new dialog is built on the same settings
    // and store, then takes the place of the earlier one, which is destroyed.
    void Open()
    {
        dialog = std::make_unique<HistoryImportDialog>(nullptr, prompter, settings, store);
        dialog->show();
    }
    QLineEdit& Source() const { return *Control<QLineEdit>(*dialog, id::historyImport::SourceEdit); }
    QString Summary() const
    {
        return Control<QPlainTextEdit>(*dialog, id::historyImport::Summary)->toPlainText();
    }
    bool Import(const QString& source) const
    {
        Source().setText(source);
        Click(id::historyImport::ImportButton);
        return WaitForTheJob();
    }
    QString WriteFile(const char* name, const std::string& bytes) const
    {
        // A failing QVERIFY returns without a value, which a function returning QString cannot do,
        // so the lambda takes that return. The path is handed back even then.
        [&] { QVERIFY(WriteFileAtomically(folder.PathOf(name), bytes)); }();
        return QString::fromStdString(folder.PathOf(name));
    }
};

class HistoryImportDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    void aFileIsImportedAndItsSummaryShown()
    {
        ImportWindow window;
        QVERIFY(window.Import(window.WriteFile("history.csv", kHistory)));
        QCOMPARE(window.Summary(),
                 Utf8("インポートしました。\n追加: 2件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"));
        QVERIFY(window.dialog->Changed());
        // Read back from disk through a separate object, so the check does not rest on what the
        // dialog holds in memory.
        CNumbersDataBase stored;
        QVERIFY(stored.LoadDatabase(window.path));
        QCOMPARE(stored.m_drawNumbers, (std::vector<std::string>{"1030", "1031"}));
        QVERIFY(window.Import(window.WriteFile("again.csv", "draw_no,winning_number\n1030,9999\n1032,12\n")));
        QCOMPARE(window.Summary(),
                 Utf8("インポートしました。\n追加: 0件\n登録済み: 0件\n不一致: 1件\n読めない行: 1件\n"
                      "2行目: 第1030回 登録済み 0812、ファイル 9999\n"
                      "3行目: 当選番号が正しくありません。\n"));
    }

    void aFileThatIsNoHistoryChangesNothing()
    {
        ImportWindow window;
        QVERIFY(window.Import(window.WriteFile("notes.txt", "hello\n")));
        QCOMPARE(window.Summary(),
                 Utf8("インポートできませんでした。\n見出しの行に開催回と当選番号の列がありません。"));
        QVERIFY(!window.dialog->Changed());
        QVERIFY(!QFile::exists(QString::fromStdString(window.path)));
    }

    void anEmptySourceIsRefusedWithAMessage()
    {
        ImportWindow window;
        window.Source().clear();
        // Clicked directly, since Import() would go on to wait for a job and none starts here.
        Control<QAbstractButton>(*window.dialog, id::historyImport::ImportButton)->click();
        QCOMPARE(window.prompter.messages.size(), std::size_t{1});
        QCOMPARE(window.prompter.messages[0].text, Utf8("履歴ファイルかアドレスを入力してください。"));
        QVERIFY(!window.dialog->IsJobPending());
    }

    void anAddressIsFetchedAndRemembered()
    {
        // Any target but the one page gets a 404, which the failed download at the end of the test
        // uses.
        const ResultsServer server([](const std::string& target) {
            return target == "/history.csv" ? ServedPage{200, kHistory} : ServedPage{404, "gone"};
        });
        const QString address = QString::fromStdString(server.Address() + "/history.csv");
        ImportWindow window;
        QVERIFY(window.Import(address));
        QVERIFY(window.Summary().contains(Utf8("追加: 2件")));
        QCOMPARE(window.settings.ReadHistoryAddress(), address.toStdString());
        // A fresh dialog, so the address in its field has to come from the settings.
        window.Open();
        QCOMPARE(window.Source().text(), address);
        QVERIFY(window.Import(QString::fromStdString(server.Address() + "/gone.csv")));
        QCOMPARE(window.Summary(),
                 Utf8("インポートできませんでした。\n履歴ファイルをダウンロードできませんでした。"));
    }

    // The transfer is stopped, the job waited for; nothing was written.
    void closingDuringAFetchIsQuickAndSafe()
    {
        // The answer takes 3 s and the close is allowed less than 2 s, so a close that waited for
        // the server would fail the test.
        const ResultsServer server([](const std::string&) {
            std::this_thread::sleep_for(3s);
            return ServedPage{200, kHistory};
        });
        ImportWindow window;
        window.Source().setText(QString::fromStdString(server.Address() + "/slow.csv"));
        Control<QAbstractButton>(*window.dialog, id::historyImport::ImportButton)->click();
        QVERIFY(window.dialog->IsJobPending());
        const auto start = std::chrono::steady_clock::now();
        window.dialog->reject();
        QVERIFY(std::chrono::steady_clock::now() - start < 2s);
        QVERIFY(!window.dialog->IsJobPending());
        QVERIFY(!window.dialog->Changed());
        QVERIFY(!QFile::exists(QString::fromStdString(window.path)));
    }

    // Through the menu: an import that adds draws is a change of the
    // history; the export writes it back with its details.
    void theMenuCommandsImportAndExportTheUsersHistory()
    {
        TestApplication shell;
        const UserDataFolder userData(shell.folder.folder.PathOf("data"));
        shell.app.InitInstance({});
        PlayerSession& session = shell.app.Session();
        // Set by hand so that the import has something to clear: the check after the trigger waits
        // for it to turn false.
        session.SetAnalysisAvailable(true);
        CMainFrame& frame = shell.app.MainFrame();
        frame.UpdateCommandStates();
        QVERIFY(frame.Action(id::HistoryImport)->isEnabled());
        QVERIFY(frame.Action(id::HistoryExport)->isEnabled());
        const QString history = shell.folder.WriteFile("history.csv", kHistory);
        AnswerModalDialog(shell.app.View(), [&](QDialog& dialog) {
            Control<QLineEdit>(dialog, id::historyImport::SourceEdit)->setText(history);
            Control<QAbstractButton>(dialog, id::historyImport::ImportButton)->click();
            // The job must end before reject(), because closing during a job stops it and the
            // draws would not be stored.
            QVERIFY(QTest::qWaitFor([&] { return !static_cast<HistoryImportDialog&>(dialog).IsJobPending(); },
                                    kJobTimeout));
            dialog.reject();
        });
        frame.Action(id::HistoryImport)->trigger();
        QTRY_VERIFY(!session.AnalysisAvailable());

        const std::string database = shell.folder.folder.PathOf("data/kestrun/Numbers4DB.dat");
        shell.prompter.fileNames.push_back(shell.folder.PathOf("exported"));
        frame.Action(id::HistoryExport)->trigger();
        QVERIFY(shell.prompter.messages.empty());
        CNumbersDataBase stored;
        QVERIFY(stored.LoadDatabase(database));
        const auto details = LoadDrawDetails(database);
        QVERIFY(details);
        // The default extension is added.
        QCOMPARE(*ReadWholeFile(shell.folder.folder.PathOf("exported.csv")),
                 ExportHistoryText(stored, *details).bytes);
        QVERIFY(details->Find("1031") != nullptr);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(HistoryImportDialogTest);

} // namespace kestrun

#include "HistoryImportDialogTest.moc"
