/*
 * Drives the analysis window, its draw table and its charts for ナンバーズ3 over a history of four
 * draws, and checks titles, layout, table cells, the exported report and what is kept when the
 * game changes. Each test builds its own AnalysisWindow from SmallHistory, so none relies on
 * another. Tests that read statistics call Analyse with a start draw first; the draw table is
 * opened without it. Expected cells are written out as literals, while the exported report is
 * compared with one built directly from the analysis functions.
 */
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include <array>
#include <cstdlib>

#include "AnalysisWindowFixture.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "analysis/AnalysisExport.h"
#include "analysis/ChanceMarks.h"
#include "analysis/DatabaseAnalysis.h"
#include "analysis/StatisticsText.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/analysis/DrawTableDialog.h"
#include "ui/analysis/charts/AnalysisChartsDialog.h"
#include "ui/analysis/charts/HeatMapPicture.h"

namespace kestrun {
namespace {

// Ordered from top to bottom in the window: the layout check compares each entry with the one
// before it.
constexpr std::array kShownLists{id::analysis::HundredsList, id::analysis::TensList, id::analysis::OnesList};
// Ordered from left to right. The index is also the place of the digit in the winning number, 0
// for 百.
constexpr std::array kShownTables{id::drawTable::HundredsList, id::drawTable::TensList,
                                  id::drawTable::OnesList};

// 百 十 一: 0 1 9, 5 5 5, 5 0 5, 9 1 9 in draws 1, 2, 4 and 5.
CNumbersDataBase SmallHistory()
{
    CNumbersDataBase db;
    db.m_game = Game::Numbers3;
    // Runs parallel to m_winningNumbers, one entry per draw. Draw 3 is left out, so a distance in
    // draw numbers differs from a distance in stored rows.
    db.m_drawNumbers = {"1", "2", "4", "5"};
    db.m_winningNumbers = {"019", "555", "505", "919"};
    return db;
}

// QTest finds the private slots through the meta-object and runs them as tests, so a helper does
// not belong among them.
class Numbers3AnalysisTest final : public QObject
{
    Q_OBJECT

private slots:
    // The title names the game; 百 十 一 take the room of four lists, and
    // their columns have no オール.
    void theWindowListsThreePositionsAndThreeClasses()
    {
        AnalysisWindow analysis(SmallHistory());
        QVERIFY(analysis.window);
        // Visibility and geometry are read below, so the window has to be on screen and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(analysis.window));
        QCOMPARE(analysis.window->windowTitle(), Utf8("データ分析 ナンバーズ3"));
        // The list still exists for this game and can be looked up; it is only hidden.
        QVERIFY(!analysis.List(id::analysis::ThousandsList).isVisible());
        const QTableView& hundreds = analysis.List(id::analysis::HundredsList);
        QCOMPARE(HeadersOf(hundreds),
                 Utf8List({"数字（百）", "出現回数", "出現率(%)", "周期", "連続回数", "連続率(%)",
                           "トリプル（回）", "トリプル率(%)", "ダブル（回）", "ダブル率(%)", "シングル（回）",
                           "シングル率(%)", "最後に出現した開催回", "移行数字ベスト3", "数字（百）"}));
        QCOMPARE(analysis.List(id::analysis::OnesList).accessibleName(), Utf8("一の位の分析結果"));
        for (std::size_t k = 1; k < kShownLists.size(); ++k) {
            const QRect above = analysis.List(kShownLists[k - 1]).geometry();
            const QRect list = analysis.List(kShownLists[k]).geometry();
            // bottom() is the last pixel row inside the list (top + height - 1), so lists that
            // touch without a gap still pass.
            QVERIFY(list.top() > above.bottom());
            // The window's growth is shared out in whole pixels.
            QVERIFY(std::abs(list.height() - above.height()) <= 1);
        }

        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        // The row index is the digit. 百 reads 0, 5, 5, 9, so 5 has 2 hits in 4 draws, 50.00%. Its
        // draws 2 and 4 are 2 draw numbers apart, a 周期 of 2.00, yet they are neighbours in the
        // stored history and count as one 連続. One hit is 555, トリプル, and the other 505, ダブル: each
        // is 1 of 2 hits, 50.00%.
        QCOMPARE(analysis.Rows(id::analysis::HundredsList)[5],
                 Utf8List({"5", "2", "50.00", "2.00", "1", "50.00", "1", "50.00", "1", "50.00", "0", "0.00",
                           "4", "1:[0]　2:[1]　3:[2]", "5"}));
        // 一 reads 9, 5, 5, 9. The hits of 9 in draws 1 and 5 are 4 apart and not neighbours, so 連続
        // stays 0; 919 is the ダブル and 019 the シングル.
        QCOMPARE(analysis.Rows(id::analysis::OnesList)[9],
                 Utf8List({"9", "2", "50.00", "4.00", "0", "0.00", "0", "0.00", "1", "50.00", "1", "50.00",
                           "5", "1:[0]　2:[1]　3:[2]", "9"}));
        // 3 positions times 10 digits.
        QCOMPARE(analysis.Session().Analysis(Game::Numbers3).database.m_appearanceCount.size(), 30u);
    }

    // Thirty cells per kind and no オール; four draws leave every rate within
    // chance.
    void theSentencesUnderTheListsCountThirtyCellsPerKind()
    {
        AnalysisWindow analysis(SmallHistory());
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        // One sentence for each of the five rate columns, in the order of the columns.
        QCOMPARE(Control<QPlainTextEdit>(*analysis.window, id::analysis::ChanceSummary)->toPlainText(),
                 Utf8("出現率: 30件中0件が偶然の範囲外\n連続率: 30件中0件が偶然の範囲外\n"
                      "トリプル率: 30件中0件が偶然の範囲外\nダブル率: 30件中0件が偶然の範囲外\n"
                      "シングル率: 30件中0件が偶然の範囲外"));
    }

    void theTextReportHasThreePositions()
    {
        AnalysisWindow analysis(SmallHistory());
        QVERIFY(analysis.Analyse(QStringLiteral("2")));
        // A second copy of the history, analysed outside the window. Its start draw must be the 2
        // given to the window, as the report is built from that number and from the statistics it
        // yields.
        CNumbersDataBase expected = SmallHistory();
        QVERIFY(AnalyseDatabase(expected, 2, [](int) {}));
        const QString reference = QString::fromStdString(analysis.shell.folder.folder.PathOf("reference"));
        QVERIFY(WriteAnalysisExport(reference.toStdString(),
                                    BuildAnalysisTextReport(2, StatisticsListsOf(expected), Game::Numbers3,
                                                            ChanceMarksOf(expected))));

        const QString chosen = QString::fromStdString(analysis.shell.folder.folder.PathOf("export"));
        // Queued before the click, because click() runs the export before it returns. The name has
        // no extension; the file is read back with .txt added.
        analysis.shell.prompter.fileNames.push_back(chosen);
        analysis.Button(id::analysis::TextFileButton).click();
        const QByteArray written = FileBytes(chosen + QStringLiteral(".txt"));
        QCOMPARE(written, FileBytes(reference));
        // The reference comes from the same report builder, so equal bytes alone would not show
        // which positions are listed. The file holds Shift-JIS, so the words are converted before
        // the bytes are searched.
        QVERIFY(written.contains(ToSjis(Utf8("＜一の位＞"))));
        QVERIFY(!written.contains(ToSjis(Utf8("千の位"))));
    }

    // Three lists side by side, each marking its own digit.
    void theDrawTableStandsThreeListsSideBySide()
    {
        AnalysisWindow analysis(SmallHistory());
        analysis.Button(id::analysis::DrawTableButton).click();
        CNumbersDemehyouDialog* table = analysis.window->DrawTable();
        QVERIFY(table != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(table));
        QCOMPARE(table->windowTitle(), Utf8("出目表 ナンバーズ3"));
        QVERIFY(!Control<QTableView>(*table, id::drawTable::ThousandsList)->isVisible());
        const std::array<int, 3> digitsOf019{0, 1, 9};
        // Starting at -1 lets the first list stand at x = 0; each later one must begin beyond the
        // last pixel column of the list before it.
        int left = -1;
        for (std::size_t position = 0; position < kShownTables.size(); ++position) {
            const QTableView& list = *Control<QTableView>(*table, kShownTables[position]);
            QVERIFY(list.isVisible());
            QVERIFY(list.x() > left);
            QVERIFY(list.geometry().right() < table->width());
            QCOMPARE(list.y(), Control<QTableView>(*table, kShownTables.front())->y());
            left = list.geometry().right();
            const QStringList first = RowsOf(list).front();
            QCOMPARE(first.count(Utf8("●")), 1);
            // One column stands before the digits, so digit d is marked in column d + 1: the 0, 1
            // and 9 of draw 1 in columns 1, 2 and 10.
            QCOMPARE(first.indexOf(Utf8("●")), digitsOf019[position] + 1);
        }
    }

    // The heat map has a row per position, the gaps offer the three
    // positions and the sums run up to 27.
    void theChartsHoldThreePositions()
    {
        AnalysisWindow analysis(SmallHistory());
        QVERIFY(analysis.Analyse(QStringLiteral("1")));
        analysis.Button(id::analysis::ChartsButton).click();
        AnalysisChartsDialog* charts = analysis.window->Charts();
        QVERIFY(charts != nullptr);
        QCOMPARE(charts->windowTitle(), Utf8("グラフ ナンバーズ3"));
        QCOMPARE(charts->HeatMap().PositionCount(), 3);
        QCOMPARE(charts->HeatMap().PositionLabel(0), Utf8("百の位"));
        QCOMPARE(charts->GapPosition().count(), 3);
        QCOMPARE(charts->GapPosition().itemText(2), Utf8("一の位"));
        // count() of a bar series is its number of bar sets, not of single bars.
        const auto* bars = qobject_cast<QBarSeries*>(charts->BarChart().chart()->series().front());
        QCOMPARE(bars->count(), 3);
        const auto* sumAxis =
            qobject_cast<QValueAxis*>(charts->SumChart().chart()->axes(Qt::Vertical).front());
        // The largest sum is 9 + 9 + 9. The ten ticks include both ends, which leaves nine steps
        // of 27 / 9 = 3.
        QCOMPARE(sumAxis->max(), 27.0);
        QCOMPARE(sumAxis->tickCount(), 10); // every 3
    }

    // A window shows one game's history: switching the game closes it, and
    // each game keeps its statistics and start draw.
    void switchingTheGameClosesTheWindow()
    {
        AnalysisWindow analysis(SmallHistory());
        QVERIFY(analysis.Analyse(QStringLiteral("2")));
        analysis.Frame().Action(id::GameNumbers4)->trigger();
        // The window may finish closing only once events are processed, so the count is polled.
        QTRY_COMPARE(analysis.OpenWindows(), 0);
        // The session answers for the game being played; the same call is true again after the
        // switch back to ナンバーズ3.
        QVERIFY(!analysis.Session().AnalysisAvailable());
        SettingsStore& settings = analysis.shell.app.Settings();
        QCOMPARE(settings.ReadAnalysisStartDraw(Game::Numbers3), 2);
        QCOMPARE(settings.ReadAnalysisStartDraw(Game::Numbers4), 1);

        // The switch closed the earlier window, so a new one is opened before analysis.window is
        // used again.
        analysis.Open();
        QCOMPARE(analysis.window->windowTitle(), Utf8("データ分析"));
        // isVisibleTo asks whether the list shows whenever its window does, so there is no need to
        // wait for the window to appear.
        QVERIFY(analysis.List(id::analysis::ThousandsList).isVisibleTo(analysis.window));
        analysis.Frame().Action(id::GameNumbers3)->trigger();
        QTRY_COMPARE(analysis.OpenWindows(), 0);
        QVERIFY(analysis.Session().AnalysisAvailable());
        analysis.Open();
        QCOMPARE(analysis.window->windowTitle(), Utf8("データ分析 ナンバーズ3"));
        // Analyse has not been called on this window: it shows the statistics kept since the start
        // of the test.
        QVERIFY(analysis.window->AnalysisShown());
    }
};

} // namespace

KESTRUN_WINDOW_TEST(Numbers3AnalysisTest);

} // namespace kestrun

#include "Numbers3AnalysisTest.moc"
