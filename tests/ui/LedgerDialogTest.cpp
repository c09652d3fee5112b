/*
 * Runs the whole program on a data folder of its own and checks how purchases are recorded in the
 * ledger and settled against the draw history. LedgerProgram prepares a history and a one-line
 * plan, then starts the application. Each test triggers a menu action, and a callback given to
 * AnswerModalDialog beforehand works the controls of the modal window that opens. Results are
 * checked inside the callback or carried out through locals it captures by reference, then
 * compared with the ledger file, the document or the recorded prompts. The expected amounts all
 * work out at 200 yen for one unit of one line in one draw.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <string>

#include "ModalDialog.h"
#include "PlanSetup.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowFixtures.h"
#include "WindowTestMain.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "ledger/LedgerFile.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/ledger/LedgerDialog.h"
#include "ui/ledger/PurchaseDialog.h"

namespace kestrun {
namespace {

// Draw 1030 pays box 4,000 yen a unit (2000-12-28); 1031 pays straight
// 900,000 (2001-01-01).
const char* const kHistory = "draw_no,draw_date,winning_number,straight_payout,box_payout,"
                             "set_straight_payout,set_box_payout\n"
                             "1030,2000-12-28,0812,100000,4000,52000,2000\n"
                             "1031,2001-01-01,1111,900000,40000,450000,20000\n";

// The program on a history of its own, with the plan's one line 0812 as box.
struct LedgerProgram {
    // The order matters: the history and the plan must be on disk before InitInstance, which is
    // given the plan's path to open.
    LedgerProgram()
    {
        // The lambda confines the return of a failing QVERIFY, and its end destroys the store
        // before the application starts on the same history.
        [this] {
            HistoryStore store(HistoryPath());
            QVERIFY(ImportHistory(store, kHistory));
        }();
        CKestrunDoc plan;
        plan.SetPlayType(PlayType::Box);
        AppendLine(plan, NumberPattern{{0, 8, 1, 2}});
        [&] { QVERIFY(SaveDocument(plan, shell.folder.PathOf("plan.krn").toStdString())); }();
        shell.app.InitInstance({shell.folder.PathOf("plan.krn")});
    }

    std::string HistoryPath() const { return shell.folder.folder.PathOf("data/kestrun/Numbers4DB.dat"); }
    // One ledger file serves both games in spite of its name: the ナンバーズ3 purchase is read back
    // from here too.
    std::string LedgerPath() const
    {
        return shell.folder.folder.PathOf("data/kestrun/Numbers4Ledger.sqlite");
    }
    CMainFrame& Frame() { return shell.app.MainFrame(); }

    // "購入記録に追加..." with the values typed into its window before OK.
    void AddPurchase(const QString& firstDraw, const QString& draws, const QString& units,
                     const QString& note)
    {
        // The answer must be in place before trigger(), which shows a modal window and comes back
        // once it has closed. That is also why capturing the arguments by reference works.
        AnswerModalDialog(shell.app.View(), [&](QDialog& dialog) {
            Control<QLineEdit>(dialog, id::purchase::FirstDrawEdit)->setText(firstDraw);
            Control<QLineEdit>(dialog, id::purchase::DrawsEdit)->setText(draws);
            Control<QLineEdit>(dialog, id::purchase::UnitsEdit)->setText(units);
            Control<QLineEdit>(dialog, id::purchase::NoteEdit)->setText(note);
            Control<QAbstractButton>(dialog, id::Ok)->click();
        });
        Frame().Action(id::LedgerAdd)->trigger();
    }

    // Declared before userData, which is built from its folder: members are initialised in the
    // order of their declaration and destroyed in reverse.
    TestApplication shell;
    const UserDataFolder userData{shell.folder.folder.PathOf("data")};
};

// Reads the model's display role from top to bottom, which is the text the view shows. A cell
// without data gives an empty string, as the payout of a draw still to come does.
QStringList Column(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.append(model.index(row, column).data().toString());
    }
    return texts;
}

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Q_OBJECT in a source file needs the .moc include at the end.
class LedgerDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    // The window opens on the plan's draw counts and shows the cost as they
    // are typed; OK records the lines with what was typed.
    void addingRecordsThePlansLinesWithWhatWasTyped()
    {
        LedgerProgram program;
        QVERIFY(program.Frame().Action(id::LedgerAdd)->isEnabled());
        QString cost;
        AnswerModalDialog(program.shell.app.View(), [&](QDialog& dialog) {
            // One after 1031, the newest draw in the history.
            QCOMPARE(Control<QLineEdit>(dialog, id::purchase::FirstDrawEdit)->text(), QStringLiteral("1032"));
            QCOMPARE(Control<QLineEdit>(dialog, id::purchase::UnitsEdit)->text(), QStringLiteral("1"));
            Control<QLineEdit>(dialog, id::purchase::UnitsEdit)->setText(QStringLiteral("3"));
            Control<QLineEdit>(dialog, id::purchase::DrawsEdit)->setText(QStringLiteral("2"));
            // Taken before OK, while the label follows the typing: 1 line, 3 units and 2 draws at
            // 200 yen make 1,200. The first draw typed next does not enter into the cost.
            cost = Control<QLabel>(dialog, id::purchase::CostText)->text();
            Control<QLineEdit>(dialog, id::purchase::FirstDrawEdit)->setText(QStringLiteral("1030"));
            Control<QLineEdit>(dialog, id::purchase::NoteEdit)->setText(Utf8("初回"));
            Control<QAbstractButton>(dialog, id::Ok)->click();
        });
        program.Frame().Action(id::LedgerAdd)->trigger();
        QCOMPARE(cost, Utf8("購入金額：1,200円"));
        const auto contents = ReadLedger(program.LedgerPath());
        QVERIFY(contents);
        QCOMPARE(contents->records.size(), std::size_t{1});
        const LedgerRecord& record = contents->records.front();
        QCOMPARE(record.firstDraw, 1030);
        QCOMPARE(record.drawCount, 2);
        QCOMPARE(record.units, 3);
        QVERIFY(record.playType == PlayType::Box);
        QCOMPARE(record.lines.Size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(record.note.bytes), Utf8("初回"));
        QCOMPARE(QString::fromStdString(record.planPath), program.shell.folder.PathOf("plan.krn"));
        QCOMPARE(program.Frame().statusBar()->currentMessage(), Utf8("購入記録に追加しました（記録 1）"));
        QVERIFY(program.shell.prompter.messages.empty());
    }

    // The field takes only draws of the program's range; the check of the
    // whole purchase then holds its last draw there too.
    void aPurchaseOutOfRangeIsRefusedWithItsReason_data()
    {
        QTest::addColumn<QString>("firstDraw");
        QTest::addColumn<QString>("draws");
        QTest::addColumn<QString>("message");
        const QString outOfRange = Utf8("1 から 999999999 までの整数を入力してください。\n"
                                        "最初の開催回: 1〜999,999,999");
        QTest::newRow("draw 0") << QStringLiteral("0") << QStringLiteral("1") << outOfRange;
        // 2147483600 still fits a signed 32-bit integer, so a plain conversion would accept it; it
        // takes the range check to refuse it.
        QTest::newRow("ten digits") << QStringLiteral("2147483600") << QStringLiteral("1") << outOfRange;
        // The first draw is allowed by itself, but two draws from 999999999 end at 1000000000, one
        // past the limit, so the check of the whole purchase answers with its own message.
        QTest::newRow("last draw beyond") << QStringLiteral("999999999") << QStringLiteral("2")
                                          << Utf8("開催回は1から999999999までの数を入力してください。");
    }

    void aPurchaseOutOfRangeIsRefusedWithItsReason()
    {
        QFETCH(QString, firstDraw);
        QFETCH(QString, draws);
        QFETCH(QString, message);
        LedgerProgram program;
        AnswerModalDialog(program.shell.app.View(), [&](QDialog& dialog) {
            // OK is refused here and leaves the window open, so the callback has to close it for
            // trigger() to return.
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            Control<QLineEdit>(dialog, id::purchase::FirstDrawEdit)->setText(firstDraw);
            Control<QLineEdit>(dialog, id::purchase::DrawsEdit)->setText(draws);
            Control<QAbstractButton>(dialog, id::Ok)->click();
            QVERIFY(dialog.isVisible());
        });
        program.Frame().Action(id::LedgerAdd)->trigger();
        QCOMPARE(program.shell.prompter.messages.size(), std::size_t{1});
        QCOMPARE(program.shell.prompter.messages.front().text, message);
        // Nothing was recorded earlier in this data folder, so a refused purchase must leave no
        // ledger file at all.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(program.LedgerPath())));
    }

    // Box 0812 bought three units for 1030 and 1031, straight 1111 for 1031
    // and 1032: the table, the totals of everything and of 2001, and a
    // delete asked first.
    void theWindowJudgesTotalsAndDeletes()
    {
        LedgerProgram program;
        program.AddPurchase(QStringLiteral("1030"), QStringLiteral("2"), QStringLiteral("3"), {});
        // A purchase takes its lines and play type from the current plan, so the plan is changed
        // between the two. The record already made keeps its box 0812.
        program.shell.app.View().ApplyPlanChange(
            [](CKestrunDoc& doc) {
                doc.SetLines(PatternList{NumberPattern{{1, 1, 1, 1}}});
                doc.SetPlayType(PlayType::Straight);
            },
            {});
        program.AddPurchase(QStringLiteral("1031"), QStringLiteral("2"), QStringLiteral("1"), {});
        // Set on the callback's last line. A failed check returns from the callback alone, and a
        // window that never opened would run none of it; either way this stays false.
        bool checked = false;
        AnswerModalDialog(program.shell.app.View(), [&](QDialog& dialog) {
            // A failed check returns early: the window closes all the same.
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            auto& ledger = static_cast<LedgerDialog&>(dialog);
            const QAbstractItemModel& table = *Control<QTableView>(dialog, id::ledger::Table)->model();
            // One row for each draw of a record: two purchases of two draws give four rows, with
            // 1031 in both.
            QCOMPARE(Column(table, LedgerTableModel::DrawColumn),
                     (QStringList{QStringLiteral("1030"), QStringLiteral("1031"), QStringLiteral("1031"),
                                  QStringLiteral("1032")}));
            QCOMPARE(Column(table, LedgerTableModel::PayoutColumn),
                     (QStringList{QStringLiteral("12,000"), QStringLiteral("0"), QStringLiteral("900,000"),
                                  QString()}));
            QCOMPARE(Column(table, LedgerTableModel::StatusColumn),
                     (QStringList{Utf8("確定"), Utf8("確定"), Utf8("確定"), Utf8("未抽選")}));
            auto* totals = Control<QPlainTextEdit>(dialog, id::ledger::Totals);
            // The 200 yen on the undrawn 1032 is kept out of the cost: 600 + 600 + 200 = 1,400.
            // Payouts are 12,000 + 900,000 = 912,000, which leaves 910,600, and 912,000 / 1,400
            // gives 65142.9%.
            QCOMPARE(totals->toPlainText(), Utf8("購入金額: 1,400円\n当選金額: 912,000円\n収支: 910,600円\n"
                                                 "回収率: 65142.9%\n未確定: 1回分 200円\n"));
            auto* periods = Control<QComboBox>(dialog, id::ledger::PeriodCombo);
            // Of the draws bought, only 1031 was held in 2001: 600 + 200 = 800 yen spent and
            // 900,000 won. The undrawn 1032 has no date in the history and is not counted in the
            // year, so the pending line falls to 0.
            periods->setCurrentIndex(periods->findData(QStringLiteral("2001")));
            QCOMPARE(totals->toPlainText(), Utf8("購入金額: 800円\n当選金額: 900,000円\n収支: 899,200円\n"
                                                 "回収率: 112500.0%\n未確定: 0回分 0円\n"));
            // Queued before the click, because the delete button asks its question while the click
            // is being handled.
            program.shell.prompter.answers = {MessageAnswer::Yes};
            // Row 2 is the 1031 row of the second record. Deleting removes the whole record, so
            // its 1032 row goes too: four rows become two, and the file keeps one record.
            Control<QTableView>(dialog, id::ledger::Table)->selectRow(2);
            Control<QAbstractButton>(dialog, id::ledger::DeleteButton)->click();
            // Asked first, with "いいえ" the answer Enter gives.
            QCOMPARE(program.shell.prompter.messages.back().buttons, MessageButtons::YesNoDefaultNo);
            QCOMPARE(ledger.Table().Rows().size(), std::size_t{2});
            checked = true;
        });
        program.Frame().Action(id::Ledger)->trigger();
        QVERIFY(checked);
        QCOMPARE(ReadLedger(program.LedgerPath())->records.size(), std::size_t{1});
    }

    // A draw added to the history while the window is open is judged at once.
    void aDrawArrivingWhileOpenIsJudged()
    {
        LedgerProgram program;
        program.AddPurchase(QStringLiteral("1032"), QStringLiteral("1"), QStringLiteral("1"), {});
        QStringList before;
        QStringList after;
        AnswerModalDialog(program.shell.app.View(), [&](QDialog& dialog) {
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            const QAbstractItemModel& table = *Control<QTableView>(dialog, id::ledger::Table)->model();
            before = Column(table, LedgerTableModel::StatusColumn);
            // 2180 is a rearrangement of 0812, so the box line wins 38,000 for its one unit.
            QVERIFY(ImportHistory(program.shell.app.Session().History(),
                                  "draw_no,draw_date,winning_number,box_payout\n"
                                  "1032,2001-01-04,2180,38000\n"));
            // Keeps the event loop running until the row is judged or the wait times out, so a
            // change delivered by a queued event is seen as well.
            QTRY_COMPARE(Column(table, LedgerTableModel::PayoutColumn),
                         QStringList{QStringLiteral("38,000")});
            after = Column(table, LedgerTableModel::PayoutColumn);
        });
        program.Frame().Action(id::Ledger)->trigger();
        QCOMPARE(before, QStringList{Utf8("未抽選")});
        QCOMPARE(after, QStringList{QStringLiteral("38,000")});
    }

    // The record's lines become a new plan and the window closes.
    void aRecordOpensAsANewPlan()
    {
        LedgerProgram program;
        program.AddPurchase(QStringLiteral("1031"), QStringLiteral("1"), QStringLiteral("1"), {});
        // Emptied so that the 0812 found at the end can only have come from the record. It also
        // leaves the plan changed, which brings up the question about saving.
        program.shell.app.View().ApplyPlanChange([](CKestrunDoc& doc) { doc.SetLines(PatternList{}); }, {});
        program.shell.prompter.answers = {MessageAnswer::No}; // not saving the changed plan
        AnswerModalDialog(program.shell.app.View(), [&](QDialog& dialog) {
            Control<QTableView>(dialog, id::ledger::Table)->selectRow(0);
            Control<QAbstractButton>(dialog, id::ledger::OpenPlanButton)->click();
        });
        program.Frame().Action(id::Ledger)->trigger();
        const CKestrunDoc& plan = program.shell.app.Document();
        QCOMPARE(plan.Lines().Size(), std::size_t{1});
        QCOMPARE(NumberText(plan.Lines()[0]), std::string("0812"));
        QVERIFY(plan.PlayType() == PlayType::Box);
        QCOMPARE(plan.DrawNumber(), std::string("1031"));
        QVERIFY(program.shell.app.Documents().PathName().isEmpty());
    }

    // A ナンバーズ3 player records a ミニ plan: the purchase names its game and
    // starts after the newest ナンバーズ3 draw; the window judges it against
    // the ナンバーズ3 history at its ミニ prize beside the ナンバーズ4 record,
    // names each row's game and totals one game or both; a record of the
    // other game opens as a plan of its own game.
    void aNumbers3PurchaseIsSettledAgainstItsOwnHistory()
    {
        LedgerProgram program;
        program.AddPurchase(QStringLiteral("1030"), QStringLiteral("1"), QStringLiteral("1"), {});
        // Goes into the session's separate ナンバーズ3 history; LedgerProgram filled only the ナンバーズ4
        // one. Its newest draw, 7001, is what makes the purchase window suggest 7002.
        QVERIFY(ImportHistory(program.shell.app.Session().History(Game::Numbers3),
                              "draw_no,draw_date,winning_number,straight_payout,box_payout,"
                              "set_straight_payout,set_box_payout,mini_payout\n"
                              "7000,2026-06-08,649,93300,15500,54400,7700,9300\n"
                              "7001,2026-06-09,633,116200,38700,77400,19300,11600\n"));
        program.Frame().Action(id::GameNumbers3)->trigger();
        program.shell.app.View().ApplyPlanChange(
            [](CKestrunDoc& doc) {
                doc.SetPlayType(PlayType::Mini);
                // 49 is the last two digits of 649 but not of 633, so the line wins in 7000 and
                // loses in 7001.
                doc.SetLines(PatternList{PatternFromValue(49, LineDigits(Game::Numbers3, PlayType::Mini))});
            },
            {});
        QString lines;
        QString suggested;
        AnswerModalDialog(program.shell.app.View(), [&](QDialog& dialog) {
            lines = Control<QLabel>(dialog, id::purchase::LinesText)->text();
            suggested = Control<QLineEdit>(dialog, id::purchase::FirstDrawEdit)->text();
            // Moved back from the suggested 7002 to draws already in the history, so that the
            // purchase can be settled at once.
            Control<QLineEdit>(dialog, id::purchase::FirstDrawEdit)->setText(QStringLiteral("7000"));
            Control<QLineEdit>(dialog, id::purchase::DrawsEdit)->setText(QStringLiteral("2"));
            Control<QLineEdit>(dialog, id::purchase::UnitsEdit)->setText(QStringLiteral("2"));
            Control<QAbstractButton>(dialog, id::Ok)->click();
        });
        program.Frame().Action(id::LedgerAdd)->trigger();
        QCOMPARE(lines, Utf8("ナンバーズ3 買い目 1口（ミニ）"));
        QCOMPARE(suggested, QStringLiteral("7002"));
        QCOMPARE(program.Frame().statusBar()->currentMessage(), Utf8("購入記録に追加しました（記録 2）"));

        program.shell.prompter.answers = {MessageAnswer::No}; // not saving the ミニ plan
        AnswerModalDialog(program.shell.app.View(), [&](QDialog& dialog) {
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            const QAbstractItemModel& table = *Control<QTableView>(dialog, id::ledger::Table)->model();
            QCOMPARE(Column(table, LedgerTableModel::GameColumn),
                     (QStringList{Utf8("ナンバーズ4"), Utf8("ナンバーズ3"), Utf8("ナンバーズ3")}));
            QCOMPARE(Column(table, LedgerTableModel::PlayTypeColumn),
                     (QStringList{Utf8("ボックス"), Utf8("ミニ"), Utf8("ミニ")}));
            // The box line wins 4,000 for one unit. The ミニ line wins 2 units times the 9,300 of
            // mini_payout in 7000, which is 18,600, and nothing in 7001.
            QCOMPARE(Column(table, LedgerTableModel::PayoutColumn),
                     (QStringList{QStringLiteral("4,000"), QStringLiteral("18,600"), QStringLiteral("0")}));
            QCOMPARE(Column(table, LedgerTableModel::StatusColumn),
                     (QStringList{Utf8("確定"), Utf8("確定"), Utf8("確定")}));
            auto* totals = Control<QPlainTextEdit>(dialog, id::ledger::Totals);
            // Both games together: 200 yen for the box line and 2 units times 2 draws times 200 =
            // 800 for the ミニ line make 1,000. Payouts are 4,000 + 18,600 = 22,600, hence 2260.0%.
            QCOMPARE(totals->toPlainText(), Utf8("購入金額: 1,000円\n当選金額: 22,600円\n収支: 21,600円\n"
                                                 "回収率: 2260.0%\n未確定: 0回分 0円\n"));
            auto* games = Control<QComboBox>(dialog, id::ledger::GameCombo);
            QCOMPARE(games->itemText(0), Utf8("すべて"));
            games->setCurrentIndex(games->findText(Utf8("ナンバーズ3")));
            QCOMPARE(Column(table, LedgerTableModel::DrawColumn),
                     (QStringList{QStringLiteral("7000"), QStringLiteral("7001")}));
            QCOMPARE(totals->toPlainText(), Utf8("購入金額: 800円\n当選金額: 18,600円\n収支: 17,800円\n"
                                                 "回収率: 2325.0%\n未確定: 0回分 0円\n"));
            games->setCurrentIndex(games->findText(Utf8("ナンバーズ4")));
            QCOMPARE(Column(table, LedgerTableModel::DrawColumn), QStringList{QStringLiteral("1030")});
            // Row 0 counts within the filtered table, so it is the ナンバーズ4 record. The program is
            // still on ナンバーズ3 here, so opening the record has to change the game as well as the
            // lines.
            Control<QTableView>(dialog, id::ledger::Table)->selectRow(0);
            Control<QAbstractButton>(dialog, id::ledger::OpenPlanButton)->click();
        });
        program.Frame().Action(id::Ledger)->trigger();
        const CKestrunDoc& plan = program.shell.app.Document();
        QCOMPARE(plan.Game(), Game::Numbers4);
        QVERIFY(plan.PlayType() == PlayType::Box);
        QCOMPARE(NumberText(plan.Lines()[0]), std::string("0812"));
        const auto contents = ReadLedger(program.LedgerPath());
        QVERIFY(contents);
        QCOMPARE(contents->records.size(), std::size_t{2});
        QCOMPARE(contents->records[1].game, Game::Numbers3);
    }

    // A file that is no ledger is said so, and left as it was.
    void aForeignFileIsReportedAndKept()
    {
        LedgerProgram program;
        const QString path = QString::fromStdString(program.LedgerPath());
        // Put in place after the program has started, so it is the opening of the ledger window
        // that meets it.
        program.shell.folder.WriteFile("data/kestrun/Numbers4Ledger.sqlite", QByteArray(2048, 'x'));
        AnswerModalDialog(program.shell.app.View(), [&](QDialog& dialog) {
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            QVERIFY(!Control<QAbstractButton>(dialog, id::ledger::DeleteButton)->isEnabled());
        });
        program.Frame().Action(id::Ledger)->trigger();
        QCOMPARE(program.shell.prompter.messages.size(), std::size_t{1});
        QVERIFY(program.shell.prompter.messages.front().text.startsWith(
            Utf8("購入記録のファイルではないか、壊れています。")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared in full: neither opening the window nor reporting the failure may put a fresh
        // ledger in the file's place.
        QCOMPARE(file.readAll(), QByteArray(2048, 'x'));
    }
};

} // namespace

KESTRUN_WINDOW_TEST(LedgerDialogTest);

} // namespace kestrun

#include "LedgerDialogTest.moc"
