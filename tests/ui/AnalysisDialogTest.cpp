/*
 * Drives the data analysis window and its draw table as a user would, and checks what they show,
 * store and write. A test builds an AnalysisWindow over a made-up history, types a start draw,
 * clicks the analyse button and waits for the job to end. The expected texts come from running the
 * same engine directly on an equal history, so the tests check that the window passes the results
 * on, not the arithmetic itself. The later tests cover exports, the draw table, the start draw
 * kept in the settings, and closing while a job still runs. What outlives a window is held in the
 * session, which the tests read after closing it.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "AnalysisWindowFixture.h"
#include "ModalDialog.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "analysis/AnalysisExport.h"
#include "analysis/ChanceMarks.h"
#include "analysis/DatabaseAnalysis.h"
#include "analysis/StatisticsText.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "core/text/TextMode.h"
#include "database/DataBaseLocation.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/FileFilter.h"
#include "platform/SjisText.h"
#include "platform/UpDownControl.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/analysis/AnalysisDialog.h"
#include "ui/analysis/DrawTableDialog.h"

namespace kestrun {
namespace {

// The list overload below would hide the fixture's.
using kestrun::RowsOf;

// Ordered from the thousands to the ones, so an index here is also the place of a digit in a
// winning number and the index into the lists StatisticsListsOf returns.
constexpr std::array kPositionLists{id::analysis::ThousandsList, id::analysis::HundredsList,
                                    id::analysis::TensList, id::analysis::OnesList};
// The same order as kPositionLists: index 0 shows the first character of a winning number and
// index 3 the last.
constexpr std::array kDrawTableLists{id::drawTable::ThousandsList, id::drawTable::HundredsList,
                                     id::drawTable::TensList, id::drawTable::OnesList};

// Builds a history from draw and winning number pairs given as text. Nothing is checked on the way
// in, so a damaged number such as "1a3" reaches the window as it stands. The two vectors are
// filled in step, because a draw and its number belong together by index.
CNumbersDataBase DrawsOf(std::initializer_list<std::pair<const char*, const char*>> draws)
{
    CNumbersDataBase db;
    for (const auto& [draw, winning] : draws) {
        db.m_drawNumbers.emplace_back(draw);
        db.m_winningNumbers.emplace_back(winning);
    }
    return db;
}

// The statistics the engine computes for the history from the start draw on.
CNumbersDataBase Analysed(CNumbersDataBase db, int startDrawNumber)
{
    // QVERIFY returns without a value when it fails, which this function may not do, so it runs
    // inside a lambda of its own. After a failure only the lambda is left: the test is marked as
    // failed, and the history is still returned to the caller.
    [&] { QVERIFY(AnalyseDatabase(db, startDrawNumber, [](int) {})); }();
    return db;
}

// Turns the engine's Shift-JIS cells into the QString rows that the fixture's RowsOf reads from a
// view, so that both sides can be compared directly.
QList<QStringList> RowsOf(const std::vector<StatisticsRow>& rows)
{
    QList<QStringList> texts;
    for (const StatisticsRow& row : rows) {
        QStringList cells;
        for (const SjisText& cell : row) {
            cells.append(FromSjis(cell));
        }
        texts.append(cells);
    }
    return texts;
}

// The thousands list's digits, top to bottom.
QStringList DigitOrder(const AnalysisWindow& analysis)
{
    // Reads the first column of the rows as they stand on the screen, so the result shows the
    // current sort order: after a descending sort by digit it begins with 9.
    QStringList digits;
    for (const QStringList& row : analysis.Rows(id::analysis::ThousandsList)) {
        digits.append(row.front());
    }
    return digits;
}

// The digits ordered by a column's integer value, ties in digit order.
QStringList DigitsByCount(const CNumbersDataBase& db, int position, StatisticsColumn column, bool ascending)
{
    // Starts from the digits 0 to 9 in order, which is what the stable sort below falls back on
    // for ties.
    std::vector<int> digits(10);
    std::iota(digits.begin(), digits.end(), 0);
    // Reads the number from the cell's text. std::stoi throws when the text does not begin with a
    // number, so the column must hold integers and the history must have been analysed.
    const auto value = [&](int digit) {
        return std::stoi(StatisticsRowOf(db, position, digit)[column].bytes);
    };
    // Descending uses its own comparison instead of reversing the ascending result, which would
    // reverse the ties as well. With equal counts for 2 and 5, 2 comes before 5 in both
    // directions.
    std::ranges::stable_sort(
        digits, [&](int a, int b) { return ascending ? value(a) < value(b) : value(a) > value(b); });
    QStringList texts;
    for (const int digit : digits) {
        texts.append(QString::number(digit));
    }
    return texts;
}

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row and reads its values with QFETCH. A
// new test therefore needs only a new slot, and a new case only a new row.
class AnalysisDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    // Covers the state before any analysis: the draws are listed, the forty digit rows stand ready
    // without values, and the export buttons stay disabled because there is nothing to write.
    void firstOpeningListsTheDrawsAndNoStatistics()
    {
        AnalysisWindow analysis(NumberedDraws(100));
        QVERIFY(analysis.window);
        QCOMPARE(analysis.window->windowTitle(), Utf8("データ分析"));
        QVERIFY(!analysis.window->isModal());
        const QTableView& draws = analysis.List(id::analysis::DrawList);
        QCOMPARE(HeadersOf(draws), Utf8List({"開催回", "当選数字"}));
        QCOMPARE(draws.model()->rowCount(), 100);
        QCOMPARE(RowsOf(draws).front(), QStringList({QStringLiteral("1"), QStringLiteral("1234")}));
        QCOMPARE(RowsOf(draws).back().front(), QStringLiteral("100"));
        QVERIFY(!draws.horizontalHeader()->sectionsClickable());
        const QStringList positions = Utf8List({"千", "百", "十", "一"});
        for (std::size_t position = 0; position < kPositionLists.size(); ++position) {
            const QTableView& list = analysis.List(kPositionLists[position]);
            const QStringList titles = HeadersOf(list);
            // The digit stands in the first and in the last of the 17 columns, so that it can be
            // read at either end of a wide row. The checks below rely on both titles being the
            // same.
            QCOMPARE(titles.size(), 17);
            const QString digitTitle =
                Utf8("数字（") + positions[static_cast<qsizetype>(position)] + Utf8("）");
            QCOMPARE(titles.front(), digitTitle);
            QCOMPARE(titles.back(), digitTitle);
            QCOMPARE(titles.mid(1, 6),
                     Utf8List({"出現回数", "出現率(%)", "周期", "連続回数", "連続率(%)", "オール（回）"}));
            QCOMPARE(list.model()->index(4, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::AlignRight | Qt::AlignVCenter);
            const auto rows = RowsOf(list);
            QCOMPARE(rows.size(), 10);
            for (int digit = 0; digit < 10; ++digit) {
                // A row without statistics is 17 empty texts with the digit set at both ends. An
                // empty cell is expected here, not a zero, which would look like a result.
                QStringList expected(17, QString());
                expected.front() = expected.back() = QString::number(digit);
                QCOMPARE(rows[digit], expected);
            }
        }
        QVERIFY(!analysis.Enabled(id::analysis::TextFileButton));
        QVERIFY(!analysis.Enabled(id::analysis::CsvFileButton));
        for (const int id : {id::analysis::AnalyseButton, id::analysis::DrawTableButton, id::Cancel}) {
            QVERIFY(analysis.Enabled(id));
        }
        QCOMPARE(analysis.StartEdit().text(), QStringLiteral("1"));
        const auto* upDown = Control<UpDownControl>(*analysis.window, id::analysis::StartDrawUpDown);
        QCOMPARE(upDown->Minimum(), 1);
        // The last start that still leaves twenty draws: 81 to 100 are twenty, so the upper end is
        // 100 - 19 = 81.
        QCOMPARE(upDown->Maximum(), 81);
        QVERIFY(analysis.Messages().isEmpty());
    }

    // The upper end is the newest draw less 19, as long as there are twenty draws. 21 draws from
    // 501 end at 521, which gives 502; 20 draws end at 520, which gives 501. With fewer than
    // twenty the newest draw itself is the end, as with 519, and an empty history gives 1.
    void theUpDownsUpperEndKeepsTwentyDraws_data()
    {
        QTest::addColumn<int>("draws");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("upperEnd");
        QTest::newRow("20 draws: the oldest") << 20 << 501 << 501;
        QTest::newRow("21 draws") << 21 << 501 << 502;
        QTest::newRow("19 draws: the newest") << 19 << 501 << 519;
        QTest::newRow("one draw") << 1 << 7 << 7;
        QTest::newRow("no draw") << 0 << 1 << 1;
    }

    void theUpDownsUpperEndKeepsTwentyDraws()
    {
        QFETCH(int, draws);
        QFETCH(int, first);
        QFETCH(int, upperEnd);
        AnalysisWindow analysis(NumberedDraws(draws, first));
        const auto* upDown = Control<UpDownControl>(*analysis.window, id::analysis::StartDrawUpDown);
        // The lower end stays at 1 even where the history begins later, for example at draw 501.
        // The control can thus offer numbers that are in no draw, which the analysis refuses with
        // a message.
        QCOMPARE(upDown->Minimum(), 1);
        QCOMPARE(upDown->Maximum(), upperEnd);
    }

    // Follows one analysis from the click to its end: the buttons while the job is pending, the
    // two changes of the running flag, the rows of the four lists, and what the session keeps once
    // the window has closed.
    void anAnalysisFromDraw81ShowsRatesOverAllDraws()
    {
        AnalysisWindow analysis(NumberedDraws(100));
        // Collects the session's running flag at each signal rather than counting signals. This
        // shows that the flag is already set when listeners hear of the start, and already cleared
        // when they hear of the end.
        QList<bool> runningSeen;
        QObject::connect(analysis.window, &CNumbersDBAnalysisDlg::RunningChanged, analysis.window,
                         [&] { runningSeen.append(analysis.Session().Analysis().running); });
        analysis.TypeStart(QStringLiteral("81"));
        analysis.Button(id::analysis::AnalyseButton).click();
        // Until the job's end is handled, neither a second analysis nor closing by the button.
        QVERIFY(analysis.window->IsJobPending());
        QVERIFY(!analysis.Enabled(id::analysis::AnalyseButton));
        QVERIFY(!analysis.Enabled(id::Cancel));
        QVERIFY(analysis.Enabled(id::analysis::DrawTableButton));
        // Waiting keeps the event loop turning, which the end of the job needs in order to be
        // handled on the window's thread. A plain sleep would leave the job pending.
        QVERIFY(QTest::qWaitFor([&] { return !analysis.window->IsJobPending(); }, kJobTimeout));

        QCOMPARE(runningSeen, QList<bool>({true, false}));
        // Computed on a fresh history with the same start draw, so the comparison does not depend
        // on what the window did with its own copy.
        const CNumbersDataBase expected = Analysed(NumberedDraws(100), 81);
        const PositionListRows lists = StatisticsListsOf(expected);
        for (std::size_t position = 0; position < kPositionLists.size(); ++position) {
            QCOMPARE(analysis.Rows(kPositionLists[position]), RowsOf(lists[position]));
        }
        // 20 draws over all 100: the thousands rates add up to 20.
        double total = 0;
        for (const QStringList& row : analysis.Rows(id::analysis::ThousandsList)) {
            total += row[kAppearanceRateColumn].toDouble();
        }
        // The counts of the ten digits add up to the 20 analysed draws, and each is divided by all
        // 100 draws, so the percentages add up to 20. Dividing by the analysed draws alone would
        // give 100 here.
        QCOMPARE(total, 20.0);
        for (const int id : {id::analysis::AnalyseButton, id::Cancel, id::analysis::TextFileButton,
                             id::analysis::CsvFileButton}) {
            QVERIFY(analysis.Enabled(id));
        }
        QVERIFY(!analysis.Session().Analysis().running);
        // The predictions may read the statistics at once, and still once the
        // window has closed.
        QVERIFY(analysis.Session().AnalysisAvailable());
        analysis.CloseWithButton();
        QVERIFY(analysis.Session().AnalysisAvailable());
    }

    // Draws 1 to 100 exist, so 0 and 101 lie just outside at either end. The last row refuses the
    // very first analysis, where there are no earlier statistics to fall back on.
    void aRefusedStartDrawChangesNothing_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("analysedBefore");
        QTest::newRow("0 after an analysis") << QStringLiteral("0") << true;
        QTest::newRow("missing after an analysis") << QStringLiteral("101") << true;
        QTest::newRow("missing at first") << QStringLiteral("101") << false;
    }

    void aRefusedStartDrawChangesNothing()
    {
        QFETCH(QString, start);
        QFETCH(bool, analysedBefore);
        AnalysisWindow analysis(NumberedDraws(100));
        if (analysedBefore) {
            QVERIFY(analysis.Analyse(QStringLiteral("81")));
        }
        const auto rowsBefore = analysis.Rows(id::analysis::ThousandsList);
        // A copy, since it must keep the state before the refusal. A reference would follow the
        // session's database, and the comparisons below would compare it with itself.
        const CNumbersDataBase before = analysis.Session().Analysis().database;

        analysis.TypeStart(start);
        analysis.Button(id::analysis::AnalyseButton).click();
        // The refusal comes within the click, before a job starts, so the test has nothing to wait
        // for.
        QVERIFY(!analysis.window->IsJobPending());
        QCOMPARE(analysis.Messages(), Utf8List({"指定した開催回のデータが見つかりませんでした。"}));
        QCOMPARE(analysis.shell.prompter.messages.front().icon, MessageIcon::Warning);
        QCOMPARE(analysis.Rows(id::analysis::ThousandsList), rowsBefore);
        const CNumbersDataBase& after = analysis.Session().Analysis().database;
        QCOMPARE(after.m_appearanceCount, before.m_appearanceCount);
        QCOMPARE(after.m_appearanceRate, before.m_appearanceRate);
        QCOMPARE(after.m_lastAppearance, before.m_lastAppearance);
        // The export buttons stay as they were: enabled when an earlier analysis is still shown,
        // disabled when there has never been one.
        QCOMPARE(analysis.Enabled(id::analysis::TextFileButton), analysedBefore);
        analysis.CloseWithButton();
        QCOMPARE(analysis.Session().AnalysisAvailable(), analysedBefore);
    }

    // "終了" is the default button: Enter in the edit closes the window too.
    void everyWayOfClosingHandsTheFlagToTheViewAndReopeningShowsTheStatistics_data()
    {
        QTest::addColumn<int>("closeBy");
        QTest::newRow("終了") << 0;
        QTest::newRow("Enter in the edit") << 1;
        QTest::newRow("Esc") << 2;
        QTest::newRow("close box") << 3;
    }

    void everyWayOfClosingHandsTheFlagToTheViewAndReopeningShowsTheStatistics()
    {
        // The number chooses the way of closing. Whichever it is, the window must be gone, the
        // statistics must stay available, and a new window must show the same rows as the closed
        // one.
        QFETCH(int, closeBy);
        AnalysisWindow analysis(NumberedDraws(100));
        QVERIFY(analysis.Analyse(QStringLiteral("81")));
        const auto shown = analysis.Rows(id::analysis::OnesList);
        if (closeBy == 0) {
            analysis.CloseWithButton();
        } else if (closeBy == 1) {
            QTest::keyClick(&analysis.StartEdit(), Qt::Key_Return);
        } else if (closeBy == 2) {
            QTest::keyClick(analysis.window, Qt::Key_Escape);
        } else {
            analysis.window->close();
        }
        QCOMPARE(analysis.OpenWindows(), 0);
        QVERIFY(analysis.Session().AnalysisAvailable());

        analysis.Open();
        QVERIFY(analysis.window);
        QCOMPARE(analysis.Rows(id::analysis::OnesList), shown);
        // The new window offers the start draw of the last analysis, 81, not the first draw, so
        // the edit matches the statistics shown beside it.
        QCOMPARE(analysis.StartEdit().text(), QStringLiteral("81"));
        QVERIFY(analysis.Enabled(id::analysis::TextFileButton));
        QVERIFY(analysis.Enabled(id::analysis::CsvFileButton));
    }

    void theCommandBringsTheOpenWindowForward()
    {
        AnalysisWindow analysis(NumberedDraws(30));
        // Kept in a QPointer, which becomes null if the window is destroyed. Had the second
        // command replaced the window, the comparison below would fail instead of reading a dead
        // pointer.
        QPointer<CNumbersDBAnalysisDlg> first = analysis.window;
        analysis.Open();
        QCOMPARE(analysis.OpenWindows(), 1);
        QCOMPARE(analysis.window.data(), first.data());
    }

    // The predictions need no closing of the window: they can run as soon as
    // an analysis has ended in it.
    void thePredictionsOpenOnceAnAnalysisHasEnded()
    {
        AnalysisWindow analysis(NumberedDraws(100));
        // Checked before the analysis, so that the enabled actions below are known to be its
        // effect and not their usual state.
        QVERIFY(!analysis.Frame().Action(id::NumberPrediction)->isEnabled());
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        QVERIFY(analysis.window->isVisible());
        for (const int id : {id::NumberPrediction, id::PatternPrediction, id::PredictionExtract}) {
            QVERIFY2(analysis.Frame().Action(id)->isEnabled(), qPrintable(QString::number(id)));
        }
    }

    // Adds a draw through the database management dialog while the analysis window is open. The
    // list of draws must grow, while the statistics, which no longer describe the history, must go
    // from the lists, the export buttons and the session.
    void aHistoryChangeDropsTheStatisticsOfAnOpenWindow()
    {
        AnalysisWindow analysis(NumberedDraws(100));
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        // Set outright, so that the last check of this test can fail: the flag is known to be true
        // before the history changes and must have been cleared by the change.
        analysis.Session().SetAnalysisAvailable(true);
        // Arranged before the action is triggered, since the modal dialog does not give control
        // back to the test until it has been closed. The steps in the lambda run inside it: fill
        // in both edits, add the draw, then confirm.
        AnswerModalDialog(analysis.View(), [](QDialog& dialog) {
            Control<QLineEdit>(dialog, id::DrawNumberEdit)->setText(QStringLiteral("101"));
            Control<QLineEdit>(dialog, id::WinningNumberEdit)->setText(QStringLiteral("0812"));
            Control<QAbstractButton>(dialog, id::database::AddButton)->click();
            Control<QAbstractButton>(dialog, id::Ok)->click();
        });
        analysis.Frame().Action(id::DataBaseManagement)->trigger();

        QVERIFY(analysis.window);
        // The store tells the windows on the window thread, once the dialog's
        // write has returned.
        QTRY_COMPARE(analysis.List(id::analysis::DrawList).model()->rowCount(), 101);
        QCOMPARE(analysis.Rows(id::analysis::DrawList).back(),
                 QStringList({QStringLiteral("101"), QStringLiteral("0812")}));
        // Digit 3 keeps its row and its digit at both ends, but its count is empty again, as at
        // the first opening.
        QCOMPARE(analysis.Rows(id::analysis::ThousandsList)[3][kAppearanceCountColumn], QString());
        QCOMPARE(analysis.Rows(id::analysis::ThousandsList)[3][kTrailingDigitColumn], QStringLiteral("3"));
        QVERIFY(!analysis.Enabled(id::analysis::TextFileButton));
        QVERIFY(!analysis.Enabled(id::analysis::CsvFileButton));
        // The upper end moves with the newest draw: 101 - 19 = 82, where it was 81 before the draw
        // was added.
        QCOMPARE(Control<UpDownControl>(*analysis.window, id::analysis::StartDrawUpDown)->Maximum(), 82);
        analysis.CloseWithButton();
        QVERIFY(!analysis.Session().AnalysisAvailable());
    }

    // The counterpart to the change under an open window: here no window is there to hear of it,
    // so the session itself must drop the statistics before the next window reads them.
    void aHistoryChangeWhileClosedShowsNoStatisticsAtTheNextOpening()
    {
        AnalysisWindow analysis(NumberedDraws(40));
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        analysis.CloseWithButton();
        QVERIFY(analysis.Session().AnalysisAvailable());
        QVERIFY(ImportHistory(analysis.Session().History(), "draw_no,winning_number\n9999,1234\n"));
        // The session hears of the import through the event loop, so the flag is polled. Opening
        // the window at once could still show the old statistics.
        QTRY_VERIFY(!analysis.Session().AnalysisAvailable());
        analysis.Open();
        QCOMPARE(analysis.Rows(id::analysis::ThousandsList)[0][kAppearanceCountColumn], QString());
        QVERIFY(!analysis.Enabled(id::analysis::TextFileButton));
    }

    // One direction for every column and list: ascending first, flipped at
    // each click, kept when the window is opened again.
    void headerClicksSortWithOneLastingDirection()
    {
        AnalysisWindow analysis(NumberedDraws(100));
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        const CNumbersDataBase expected = Analysed(NumberedDraws(100), 1);
        const QHeaderView& header = *analysis.List(id::analysis::ThousandsList).horizontalHeader();
        QVERIFY(header.isSortIndicatorShown());
        // No column is marked as sorted before the first click: the indicator is switched on, but
        // section -1 means that it stands nowhere.
        QCOMPARE(header.sortIndicatorSection(), -1);
        analysis.ClickHeader(id::analysis::ThousandsList, kAppearanceCountColumn);
        QCOMPARE(DigitOrder(analysis), DigitsByCount(expected, 0, kAppearanceCountColumn, true));
        QCOMPARE(header.sortIndicatorSection(), static_cast<int>(kAppearanceCountColumn));
        QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
        analysis.ClickHeader(id::analysis::ThousandsList, kAppearanceCountColumn);
        QCOMPARE(DigitOrder(analysis), DigitsByCount(expected, 0, kAppearanceCountColumn, false));
        QCOMPARE(header.sortIndicatorOrder(), Qt::DescendingOrder);
        // The third click flips the direction once more, to ascending, although it falls on
        // another column. The direction belongs to the window and not to the column.
        analysis.ClickHeader(id::analysis::ThousandsList, kDigitColumn);
        QCOMPARE(DigitOrder(analysis), Utf8List({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        // Each row keeps its texts when it moves.
        for (const QStringList& row : analysis.Rows(id::analysis::ThousandsList)) {
            QCOMPARE(row.back(), row.front());
        }

        analysis.CloseWithButton();
        analysis.Open();
        // The fourth click, in a new window, sorts descending. Had the direction started afresh,
        // the digits would run from 0 to 9.
        analysis.ClickHeader(id::analysis::ThousandsList, kDigitColumn);
        QCOMPARE(DigitOrder(analysis), Utf8List({"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
        // The other lists sort too, with the same flag, now ascending again.
        analysis.ClickHeader(id::analysis::TensList, kAppearanceCountColumn);
        QStringList tens;
        for (const QStringList& row : analysis.Rows(id::analysis::TensList)) {
            tens.append(row.front());
        }
        // Position 2 is the tens. This is the fifth click, so the order is ascending: up, down,
        // up, down, up.
        QCOMPARE(tens, DigitsByCount(expected, 2, kAppearanceCountColumn, true));
    }

    // Analysed, every column fits its widest text; where the screen has the
    // room the window shows the ten rows and all the columns of each list,
    // and grown, the lists take the room.
    void theListsShowEveryRowAndColumnWhereTheWindowAllows()
    {
        AnalysisWindow analysis(NumberedDraws(100));
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        CNumbersDBAnalysisDlg& window = *analysis.window;
        // Large enough for the four lists to need no scroll bars, so the checks that nothing is
        // cut off or scrolled away apply to the full contents.
        window.resize(2400, 1600);
        for (const int id : kPositionLists) {
            const QTableView& list = analysis.List(id);
            const QFontMetrics metrics(list.font());
            for (int column = 0; column < list.model()->columnCount(); ++column) {
                const QString title = list.model()->headerData(column, Qt::Horizontal).toString();
                // The column must be wider than the text, not just as wide, which leaves room for
                // the cell's margin. The title and the ten cells are measured with the list's own
                // font.
                QVERIFY2(metrics.horizontalAdvance(title) < list.columnWidth(column), qPrintable(title));
                for (int row = 0; row < 10; ++row) {
                    const QString text = list.model()->index(row, column).data().toString();
                    QVERIFY2(metrics.horizontalAdvance(text) < list.columnWidth(column), qPrintable(text));
                }
            }
            // A scroll bar whose maximum is 0 has nothing to scroll to: the 17 columns and ten
            // rows are in view together.
            QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
            QCOMPARE(list.verticalScrollBar()->maximum(), 0);
            QVERIFY(window.rect().contains(list.geometry()));
        }
        const QWidget& close = *FindControl(window, id::Cancel);
        QVERIFY(window.rect().contains(close.geometry()));
        // In a window of 2400 by 1600 the button must lie near the lower right corner, which shows
        // that it moves as the window grows.
        QVERIFY(close.geometry().bottom() > 1500);
        QVERIFY(close.geometry().right() > 2300);
        // Its least size is the one it always had, with room under the lists
        // for how the rates stand beside fair draws.
        QCOMPARE(window.minimumSize(),
                 QSize(DialogUnits(window.font()).ToPixelsX(371), DialogUnits(window.font()).ToPixelsY(380)));
    }

    // On a screen of 1,280 × 1,024 each list shows its ten rows. Scrolled
    // sideways, each row still shows its digit at its left, under the
    // digit's title, which sorts as the list's own does.
    void theListsKeepTheirTenRowsAndTheirDigitsInView()
    {
        AnalysisWindow analysis(NumberedDraws(100));
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        CNumbersDBAnalysisDlg& window = *analysis.window;
        window.resize(1280, 1024);
        for (const int id : kPositionLists) {
            QTableView& list = analysis.List(id);
            QCOMPARE(list.verticalScrollBar()->maximum(), 0);
            // The lower edge of the tenth row must lie inside the viewport. Scrolling by whole
            // rows could otherwise report nothing to scroll while the row is partly covered.
            QVERIFY(list.rowViewportPosition(9) + list.rowHeight(9) <= list.viewport()->height());
            QVERIFY(list.rowHeight(0) >= list.fontMetrics().height());
            QScrollBar& sideways = *list.horizontalScrollBar();
            // Guards the test itself: if the columns fitted at this width there would be no
            // sideways scrolling, and the checks below would pass without testing anything.
            QVERIFY(sideways.maximum() > 0);
            sideways.setValue(sideways.maximum());
            for (int row = 0; row < 10; ++row) {
                // A point two pixels from the left edge and halfway down the row, where a reader
                // would look for the digit.
                const QPoint left(2, list.rowViewportPosition(row) + list.rowHeight(row) / 2);
                const QPoint point = list.viewport()->mapTo(&window, left);
                // Looks for whichever view lies on top at that point instead of assuming which it
                // is. childAt returns the viewport, the innermost widget, and its parent is the
                // table view. The point goes through window coordinates because that view has a
                // viewport of its own.
                auto* view = qobject_cast<QTableView*>(window.childAt(point)->parentWidget());
                QVERIFY(view != nullptr && view->isVisible());
                const QModelIndex shown = view->indexAt(view->viewport()->mapFrom(&window, point));
                QCOMPARE(shown.column(), static_cast<int>(kDigitColumn));
                QCOMPARE(shown.data().toString(), QString::number(row));
            }
        }
        QTableView& thousands = analysis.List(id::analysis::ThousandsList);
        const QPoint title =
            thousands.mapTo(&window, QPoint(thousands.frameWidth() + 4, thousands.frameWidth() + 4));
        auto* header = qobject_cast<QHeaderView*>(window.childAt(title)->parentWidget());
        // The title found at the left edge belongs to another header than the list's own, which
        // has been scrolled sideways. Clicks on it must still sort the list, as the next lines
        // check.
        QVERIFY(header != nullptr && header != thousands.horizontalHeader());
        const QPoint onHeader = header->viewport()->mapFrom(&window, title);
        QCOMPARE(header->logicalIndexAt(onHeader), static_cast<int>(kDigitColumn));
        // Two clicks, because the first sorts ascending, which leaves the digits in the order they
        // already had. Only the second, descending, changes what is shown.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
        QCOMPARE(DigitOrder(analysis), Utf8List({"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
        QCOMPARE(header->sortIndicatorSection(), static_cast<int>(kDigitColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // 千の位 is 7 in all twenty draws 7000, 7111, …, 7999, 7000, …: its
    // appearance rate, 100 % against 10 %, stands on the pale red of a rate
    // outside chance and says so when read out; 6, never seen, is within
    // chance. Sorted, the mark stays with its row. The sentences under the
    // lists sum it up.
    void aRateOutsideChanceIsColouredAndSaysSo()
    {
        CNumbersDataBase history;
        for (int k = 0; k < 20; ++k) {
            history.m_drawNumbers.push_back(std::to_string(k + 1));
            // One 7 followed by three equal digits: k = 3 gives 7333, and k = 13 gives it again.
            // In the other three places each digit therefore comes up in exactly 2 of the 20
            // draws, the expected 10 %.
            history.m_winningNumbers.push_back("7" + std::string(3, static_cast<char>('0' + k % 10)));
        }
        AnalysisWindow analysis(history);
        const auto& summary = *Control<QPlainTextEdit>(*analysis.window, id::analysis::ChanceSummary);
        // There is nothing to compare with chance before an analysis, so the sentences are empty.
        QCOMPARE(summary.toPlainText(), QString());
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        QTableView& list = analysis.List(id::analysis::ThousandsList);
        const QColor outside = ColorOf(kOutsideChanceBackground);
        const int rate = static_cast<int>(kAppearanceRateColumn);
        QCOMPARE(list.model()->index(7, rate).data(Qt::BackgroundRole).value<QColor>(), outside);
        QVERIFY(!list.model()->index(6, rate).data(Qt::BackgroundRole).isValid());
        // The colour belongs to the single cell that was tested and not to the row: the cycle of
        // digit 7 stays plain beside its coloured rate.
        QVERIFY(!list.model()->index(7, static_cast<int>(kCycleColumn)).data(Qt::BackgroundRole).isValid());
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&list)->tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->cellAt(7, rate)->text(QAccessible::Name),
                 Utf8("100.00、偶然の範囲外、期待値 10.00%、補正p = 0.000"));
        QCOMPARE(table->cellAt(6, rate)->text(QAccessible::Name), Utf8("0.00、期待値 10.00%、補正p = 1.00"));
        QCOMPARE(list.model()->index(6, rate).data(Qt::ToolTipRole).toString(),
                 Utf8("期待値 10.00%、補正p = 1.00"));
        // The 40 cases are the ten digits in each of the four places. Only the beginning is
        // compared, up to the count for the consecutive rate.
        QVERIFY(summary.toPlainText().startsWith(
            Utf8("出現率: 40件中1件が偶然の範囲外（千の位 7: 100.00%、補正p = 0.000）\n連続率: 40件中1件")));
        QCOMPARE(summary.accessibleName(), Utf8("偶然との比較"));
        // The sentences take the width the lists grow by.
        const int listWidth = list.width();
        const int summaryWidth = summary.width();
        analysis.window->resize(analysis.window->width() + 200, analysis.window->height());
        QCOMPARE(summary.width() - summaryWidth, list.width() - listWidth);
        QVERIFY(list.width() > listWidth);

        // The first click sorts ascending, so digit 7, with the highest rate, moves from row 7 to
        // row 9. Its colour must move with it, and row 7, which now holds another digit, must be
        // plain.
        analysis.ClickHeader(id::analysis::ThousandsList, rate);
        QCOMPARE(list.model()->index(9, 0).data().toString(), QStringLiteral("7"));
        QCOMPARE(list.model()->index(9, rate).data(Qt::BackgroundRole).value<QColor>(), outside);
        QVERIFY(!list.model()->index(7, rate).data(Qt::BackgroundRole).isValid());
    }

    // Two choices, text or CSV and Shift-JIS or UTF-8, give four files. Each is compared byte for
    // byte, so encoding, line ends and row order all count.
    void exportsWriteTheRowsAsShownByteForByte_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("text report") << true << false;
        QTest::newRow("CSV file") << false << false;
        QTest::newRow("text report in UTF-8") << true << true;
        QTest::newRow("CSV file in UTF-8") << false << true;
    }

    void exportsWriteTheRowsAsShownByteForByte()
    {
        QFETCH(bool, text);
        QFETCH(bool, utf8);
        AnalysisWindow analysis(NumberedDraws(100));
        QVERIFY(analysis.Analyse(QStringLiteral("81")));
        // Two clicks leave the thousands list sorted by count, descending. The export must write
        // the rows in that order, while the other three lists stay in digit order.
        analysis.ClickHeader(id::analysis::ThousandsList, kAppearanceCountColumn);
        analysis.ClickHeader(id::analysis::ThousandsList, kAppearanceCountColumn);
        // The title takes the edit as it stands at the export.
        analysis.TypeStart(QStringLiteral("90"));

        // Still from draw 81: the 90 typed into the edit changes the title of the report, but no
        // new analysis has been run.
        const CNumbersDataBase expected = Analysed(NumberedDraws(100), 81);
        PositionListRows lists = StatisticsListsOf(expected);
        // Only the first list was clicked, so only it is sorted. The stable sort keeps equal
        // counts in digit order, as the window does.
        std::ranges::stable_sort(lists[0], [](const StatisticsRow& a, const StatisticsRow& b) {
            return std::stoi(a[kAppearanceCountColumn].bytes) > std::stoi(b[kAppearanceCountColumn].bytes);
        });
        const StatisticsMarks marks = ChanceMarksOf(expected);
        const SjisText content = text ? BuildAnalysisTextReport(90, lists, Game::Numbers4, marks)
                                      : BuildAnalysisCsv(lists, Game::Numbers4, marks);
        const QString reference = QString::fromStdString(analysis.shell.folder.folder.PathOf("reference"));
        // Writes the expected contents with the program's own writer, so the reference file gets
        // the same line ends as the file the window writes.
        QVERIFY(WriteAnalysisExport(reference.toStdString(), content));

        const QString chosen = QString::fromStdString(analysis.shell.folder.folder.PathOf("export"));
        // The name is queued without an extension. The window has to add the one that fits the
        // button, which the path in `written` expects.
        analysis.shell.prompter.fileNames.push_back(chosen);
        const QString type = text ? Utf8("テキストファイル") : Utf8("CSVファイル");
        const QString pattern = text ? QStringLiteral("(*.txt)") : QStringLiteral("(*.csv)");
        const QString shiftJisEntry = type + Utf8("（Shift-JIS）") + pattern;
        const QString utf8Entry = type + Utf8("（UTF-8）") + pattern;
        // Only the UTF-8 rows choose a filter. In the others no choice is queued, and the file
        // must come out in Shift-JIS, the first entry of the list.
        if (utf8) {
            analysis.shell.prompter.chosenFilters.push_back(utf8Entry);
        }
        analysis.Button(text ? id::analysis::TextFileButton : id::analysis::CsvFileButton).click();
        const QString written = chosen + (text ? QStringLiteral(".txt") : QStringLiteral(".csv"));
        if (utf8) {
            // UTF-8 with LF line ends; a CSV file starts with a byte-order mark.
            const QByteArray expectedBytes = QByteArray(text ? "" : "\xEF\xBB\xBF") +
                                             QByteArray::fromStdString(SjisToUtf8(content.bytes).value());
            QCOMPARE(FileBytes(written), expectedBytes);
        } else {
            QCOMPARE(FileBytes(written), FileBytes(reference));
            // Checked besides the comparison with the reference, which would miss a fault common
            // to both files: the title must name draw 90, and the CSV file must begin with the
            // thousands heading and a CR LF.
            QVERIFY(FileBytes(written).startsWith(text ? QByteArray::fromStdString(Sjis("第90回から"))
                                                       : QByteArray::fromStdString(Sjis("＜千の位＞\r\n"))));
        }
        QCOMPARE(analysis.shell.prompter.filters.back(), shiftJisEntry + QStringLiteral(";;") + utf8Entry);
        QVERIFY(analysis.Messages().isEmpty());
    }

    void aFailedOrCancelledExportLeavesNoFile()
    {
        AnalysisWindow analysis(NumberedDraws(30));
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        // No file name has been queued, so this click stands for a cancelled prompt. It must end
        // without a message.
        analysis.Button(id::analysis::CsvFileButton).click();
        QVERIFY(analysis.Messages().isEmpty());

        // The path leads into a folder that does not exist, so the file cannot be created.
        const QString unwritable =
            QString::fromStdString(analysis.shell.folder.folder.PathOf("missing/export.txt"));
        analysis.shell.prompter.fileNames.push_back(unwritable);
        analysis.Button(id::analysis::TextFileButton).click();
        QCOMPARE(analysis.Messages().size(), 1);
        QVERIFY(analysis.Messages().front().startsWith(Utf8("エラーが発生しました。")));
        QCOMPARE(analysis.shell.prompter.messages.front().icon, MessageIcon::Warning);
        QVERIFY(!QFile::exists(unwritable));
    }

    void theDrawTableMarksTheDrawnDigits()
    {
        // The third draw comes from a damaged file: a character that is no
        // digit, and a number cut short.
        AnalysisWindow analysis(DrawsOf({{"5", "1234"}, {"6", "7777"}, {"7", "1a3"}}));
        analysis.Button(id::analysis::DrawTableButton).click();
        QVERIFY(!analysis.Enabled(id::analysis::DrawTableButton));
        CNumbersDemehyouDialog* table = analysis.window->DrawTable();
        QVERIFY(table != nullptr);
        QVERIFY(table->isVisible());
        QCOMPARE(table->windowTitle(), Utf8("出目表"));
        const QString mark = Utf8("●");
        const std::array<int, 4> digitsOf1234{1, 2, 3, 4};
        for (std::size_t position = 0; position < kDrawTableLists.size(); ++position) {
            const QTableView& list = *Control<QTableView>(*table, kDrawTableLists[position]);
            QCOMPARE(HeadersOf(list), Utf8List({"開催回", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
            QVERIFY(!list.horizontalHeader()->sectionsClickable());
            QCOMPARE(list.columnWidth(0), 55);
            QCOMPARE(list.columnWidth(1), 25);
            QCOMPARE(list.model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::Alignment(Qt::AlignCenter));
            const auto rows = RowsOf(list);
            QCOMPARE(rows.size(), 3);
            QStringList first(11, QString());
            first[0] = QStringLiteral("5");
            // Column 0 holds the draw number, so digit d stands in column d + 1. For the hundreds
            // of 1234 that is digit 2 in column 3.
            first[digitsOf1234[position] + 1] = mark;
            QCOMPARE(rows[0], first);
            QStringList second(11, QString());
            second[0] = QStringLiteral("6");
            // The number 7777 has its mark in the same column in each of the four lists: digit 7,
            // column 8.
            second[8] = mark;
            QCOMPARE(rows[1], second);
            // In "1a3" the thousands and the tens, 1 and 3, are digits and get one mark each. The
            // hundreds hold a letter and the ones are missing, so those rows have no mark and the
            // missing character must not be read.
            QCOMPARE(rows[2].count(mark), position == 0 || position == 2 ? 1 : 0);
        }
    }

    // The four lists open at the newest draw and scroll as one.
    void theDrawTableOpensAtTheNewestDrawAndItsListsScrollTogether()
    {
        AnalysisWindow analysis(NumberedDraws(300));
        analysis.Button(id::analysis::DrawTableButton).click();
        CNumbersDemehyouDialog* table = analysis.window->DrawTable();
        QVERIFY(table != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(table));
        for (const int id : kDrawTableLists) {
            const QTableView& list = *Control<QTableView>(*table, id);
            // Looks at the row just above the lower edge of the viewport. With 300 draws the
            // newest is row 299.
            QCOMPARE(list.rowAt(list.viewport()->height() - 2), 299);
        }
        QTableView& first = *Control<QTableView>(*table, kDrawTableLists.front());
        first.verticalScrollBar()->setValue(40);
        for (const int id : kDrawTableLists) {
            const QTableView& list = *Control<QTableView>(*table, id);
            QCOMPARE(list.verticalScrollBar()->value(), 40);
            QCOMPARE(list.rowAt(0), first.rowAt(0));
        }
        // Scrolls the last list after the first, to show that the lists follow one another in both
        // directions and that none of them leads.
        Control<QTableView>(*table, kDrawTableLists.back())->verticalScrollBar()->setValue(7);
        QCOMPARE(first.verticalScrollBar()->value(), 7);
    }

    // The start draw of the last analysis is kept in the settings on closing
    // and offered again by the next session's window; one that was refused
    // afterwards is not.
    void theStartDrawOutlastsTheSession()
    {
        AnalysisWindow analysis(NumberedDraws(100));
        QVERIFY(analysis.Analyse(QStringLiteral("50")));
        // A draw that does not exist. The refused number stays in the edit when the window closes,
        // so the setting must come from the last analysis and not from the edit.
        analysis.TypeStart(QStringLiteral("9999"));
        analysis.Button(id::analysis::AnalyseButton).click();
        QCOMPARE(analysis.Messages().size(), 1);
        analysis.CloseWithButton();
        SettingsStore& settings = analysis.shell.app.Settings();
        QCOMPARE(settings.ReadAnalysisStartDraw(), 50);

        TestApplication next;
        // The second application has settings of its own, so the value is carried over by hand.
        // This must come before InitInstance, after which the session is expected to hold the
        // start draw.
        next.app.Settings().WriteAnalysisStartDraw(settings.ReadAnalysisStartDraw());
        QVERIFY(next.app.InitInstance({}));
        QCOMPARE(next.app.Session().Analysis().startDrawNumber, 50);
        next.app.Settings().WriteAnalysisStartDraw(0); // no draw: the first is offered
        QCOMPARE(next.app.Settings().ReadAnalysisStartDraw(), 1);
    }

    void anEmptyHistoryGivesFourListsWithoutRows()
    {
        AnalysisWindow analysis(CNumbersDataBase{});
        analysis.Button(id::analysis::DrawTableButton).click();
        CNumbersDemehyouDialog* table = analysis.window->DrawTable();
        QVERIFY(table != nullptr);
        for (const int id : kDrawTableLists) {
            const QTableView& list = *Control<QTableView>(*table, id);
            // The headings stay without any draws: the draw number and the ten digits make 11
            // columns.
            QCOMPARE(list.model()->columnCount(), 11);
            QCOMPARE(list.model()->rowCount(), 0);
        }
    }

    void closingTheDrawTableEnablesItsButtonAgain_data()
    {
        QTest::addColumn<int>("closeBy");
        QTest::newRow("Esc") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("close box") << 2;
    }

    void closingTheDrawTableEnablesItsButtonAgain()
    {
        QFETCH(int, closeBy);
        AnalysisWindow analysis(NumberedDraws(30));
        analysis.Button(id::analysis::DrawTableButton).click();
        QPointer<CNumbersDemehyouDialog> table = analysis.window->DrawTable();
        QTableView* list = Control<QTableView>(*table, id::drawTable::TensList);
        if (closeBy == 0) {
            // The key goes to a list and not to the dialog, as it would for a user who has just
            // clicked into the table. The list must let Esc and Enter through to the dialog.
            QTest::keyClick(list, Qt::Key_Escape);
        } else if (closeBy == 1) {
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            table->close();
        }
        // The table is hidden and its button enabled at once, but the object is deleted only later
        // by the event loop. Hence a plain check here and a polled one for the pointer.
        QVERIFY(!table->isVisible());
        QVERIFY(analysis.Enabled(id::analysis::DrawTableButton));
        QTRY_VERIFY(table.isNull());
        analysis.Button(id::analysis::DrawTableButton).click();
        QVERIFY(analysis.window->DrawTable() != nullptr);
    }

    void theDrawTableClosesWithTheAnalysisWindow()
    {
        AnalysisWindow analysis(NumberedDraws(30));
        analysis.Button(id::analysis::DrawTableButton).click();
        QPointer<CNumbersDemehyouDialog> table = analysis.window->DrawTable();
        analysis.CloseWithButton();
        // Right after closing, the table may be gone or only hidden, and both are accepted. The
        // polled check that follows insists that it is destroyed in the end.
        QVERIFY(!table || !table->isVisible());
        QTRY_VERIFY(table.isNull());
    }

    // Whichever way the window or the program goes while an analysis runs,
    // the job ends and its statistics are dropped: those of the last
    // finished analysis stay whole.
    void closingDuringAnAnalysisDropsItsStatistics_data()
    {
        QTest::addColumn<int>("closeBy");
        QTest::newRow("Esc") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("history change") << 2;
        QTest::newRow("program exit") << 3;
    }

    void closingDuringAnAnalysisDropsItsStatistics()
    {
        QFETCH(int, closeBy);
        // Held by a unique_ptr so that the last case can destroy the whole fixture in the middle
        // of a job. The 10000 draws make the second analysis long enough to be still running when
        // it is interrupted.
        auto analysis = std::make_unique<AnalysisWindow>(NumberedDraws(10000));
        // A finished analysis of the newest 1000 draws, 9001 to 10000, supplies the statistics
        // that the interrupted one must leave untouched.
        QVERIFY(analysis->Analyse(QStringLiteral("9001")));
        const CNumbersDataBase before = analysis->Session().Analysis().database;
        analysis->TypeStart(QStringLiteral("1"));
        analysis->Button(id::analysis::AnalyseButton).click();
        QVERIFY(analysis->window->IsJobPending());
        if (closeBy == 0) {
            QTest::keyClick(analysis->window, Qt::Key_Escape);
        } else if (closeBy == 1) {
            analysis->window->close();
        } else if (closeBy == 2) {
            // The notice as the store's write sends it, while the job runs.
            HistoryChange change;
            change.added = {20000};
            emit analysis->Session().HistoryChanged(change);
            // The job must have ended by the time the signal returns, without another turn of the
            // event loop. The window stays open and can be closed by its button again.
            QVERIFY(!analysis->window->IsJobPending());
            QVERIFY(!analysis->Enabled(id::analysis::TextFileButton));
            QVERIFY(analysis->Enabled(id::Cancel));
        } else {
            // Destroys the window and the application while the job runs. There is no session left
            // to look at afterwards, so the case passes if the destruction comes to an end.
            analysis.reset();
            return;
        }
        QVERIFY(!analysis->Session().Analysis().running);
        // Counts and last appearances are compared with the copy taken before the second analysis.
        // If the job wrote straight into the session's database, an interrupted run would leave a
        // mixture of both.
        QCOMPARE(analysis->Session().Analysis().database.m_appearanceCount, before.m_appearanceCount);
        QCOMPARE(analysis->Session().Analysis().database.m_lastAppearance, before.m_lastAppearance);
        QCOMPARE(before.m_appearanceCount, Analysed(NumberedDraws(10000), 9001).m_appearanceCount);
        // After a plain close the earlier analysis can still be used by the predictions. After a
        // history change it cannot, because it describes draws that are no longer the whole
        // history.
        QCOMPARE(analysis->Session().AnalysisAvailable(), closeBy != 2);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(AnalysisDialogTest);

} // namespace kestrun

#include "AnalysisDialogTest.moc"
