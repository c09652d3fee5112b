/*
 * Drives the back-test window through its own controls and checks what it then shows and saves. A
 * test builds a window over a small imported history, sets the form, starts the job and waits for
 * it to end, then reads the tables, chart, totals and result. The short histories have wins and
 * prizes that can be added up by hand, while the generated one gives jobs long enough to compare
 * ways or to be stopped. Messages and file names pass through the recording prompter, so file
 * names have to be queued before the click that asks for them.
 */
#include <QAbstractButton>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>

#include "JobDialogHarness.h"
#include "LayoutChecks.h"
#include "RecordingPrompter.h"
#include "TemporaryFolder.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "backtest/BackTestReport.h"
#include "backtest/ChanceBand.h"
#include "backtest/ClassMixText.h"
#include "backtest/ComparisonReport.h"
#include "core/file/FileAccess.h"
#include "database/HistoryImport.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/backtest/BackTestDialog.h"
#include "ui/backtest/BackTestTableModel.h"

namespace kestrun {
namespace {

using namespace id::backTest;

// In milliseconds, and only an upper limit: a wait ends as soon as its condition holds, so a
// generous value costs time only when a job hangs.
constexpr int kJobTimeout = 60000;

// Draw 4 paid nothing in any category; draw 5 has no prizes stored.
const char* const kTinyHistory = "draw_no,draw_date,winning_number,"
                                 "straight_payout,box_payout,set_straight_payout,set_box_payout\n"
                                 "1,2001-01-01,0000,900000,,,\n"
                                 "2,2001-01-02,1234,900000,37500,468700,18700\n"
                                 "3,2001-01-03,4321,1000000,40000,520000,20000\n"
                                 "4,2001-01-04,3412,0,0,0,0\n"
                                 "5,2001-01-05,2143,,,,\n";

// A longer history of made-up draws without prizes.
std::string LongHistory(int draws)
{
    std::string text = "draw_no,winning_number\n";
    for (int k = 1; k <= draws; ++k) {
        // Gives four digits from 1000 to 9999, so no number needs leading zeros: draw 1 is 1000 +
        // 7919 = 8919, draw 2 is 1000 + 15838 % 9000 = 7838. As 7919 and 9000 share no factor, no
        // number comes twice within 9,000 draws.
        text += std::to_string(k) + "," + std::to_string(1000 + (k * 7919) % 9000) + "\n";
    }
    return text;
}

// The window on a history of its own, the plan's one line 1234 played as box.
struct BackTestWindow : JobDialogHarness<BackTestDialog> {
    // The history is imported before the dialog is built, because the tests expect the range
    // fields to be filled from it as soon as the window is shown.
    explicit BackTestWindow(const std::string& history)
    {
        // QVERIFY returns from the function it stands in. Inside a lambda a failed import is still
        // recorded, but the constructor goes on and the test gets a dialog rather than a null
        // pointer.
        [&] { QVERIFY(ImportHistory(store, history)); }();
        dialog = std::make_unique<BackTestDialog>(
            nullptr, prompter, settings, store,
            PlanSnapshot{PatternList{NumberPattern{{1, 2, 3, 4}}}, PlayType::Box, {}});
        dialog->show();
    }

    // Returns the live edit, so a test can both type into it and read back what the window put
    // there.
    QLineEdit& Edit(int id) const { return *Control<QLineEdit>(*dialog, id); }
    bool Run() const
    {
        // The result, tables and totals are to be read only after this returned true; callers wrap
        // it in QVERIFY so that a job that does not end stops the test there.
        Click(StartButton);
        return WaitForTheJob();
    }
    // The id is qualified because inside this struct the plain name Totals means this method, not
    // the control.
    QString Totals() const { return Control<QPlainTextEdit>(*dialog, id::backTest::Totals)->toPlainText(); }
    // The model is taken from the view by reference. One test keeps such a reference across
    // several runs, which works only while the window refills its models instead of replacing
    // them.
    QAbstractItemModel& Table() const { return *Control<QTableView>(*dialog, DrawTable)->model(); }
    // Found by type rather than by id, so it relies on the dialog having a single chart view.
    QChart& Chart() const { return *dialog->findChild<QChartView*>()->chart(); }
};

// A ナンバーズ3 history: draw 4 paid nothing, draw 5 has no prizes stored.
const char* const kTinyNumbers3History =
    "draw_no,draw_date,winning_number,straight_payout,box_payout,set_straight_payout,set_box_payout,"
    "mini_payout\n"
    "1,2001-01-01,555,90000,,,,9000\n"
    "2,2001-01-02,019,90000,15000,52000,7500,9000\n"
    "3,2001-01-03,910,100000,16000,58000,8000,10000\n"
    "4,2001-01-04,019,0,0,0,0,0\n"
    "5,2001-01-05,109,,,,,\n";

// The window on the ナンバーズ3 history of the session, the plan's one ミニ
// line 19.
struct Numbers3BackTestWindow : JobDialogHarness<BackTestDialog> {
    // Differs from the window above in its store: the draws go into the session's own history for
    // this game, and the plan names the game as well, so both have to agree.
    Numbers3BackTestWindow()
    {
        HistoryStore& numbers3 = session.History(Game::Numbers3);
        [&] { QVERIFY(ImportHistory(numbers3, kTinyNumbers3History)); }();
        dialog = std::make_unique<BackTestDialog>(
            nullptr, prompter, settings, numbers3,
            PlanSnapshot{PatternList{NumberPattern{{0, 1, 9, 0}}}, PlayType::Mini, {}, Game::Numbers3});
        dialog->show();
    }
};

class BackTestDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    // The title names the game; the form counts 百 十 一, and offers ミニ
    // with its stand-in prize. The ミニ line 19 wins draws 2 and 4 (which
    // paid nothing); draw 5 would pay the stand-in.
    void aNumbers3PlanIsTestedOnTheNumbers3History()
    {
        Numbers3BackTestWindow window;
        QCOMPARE(window.dialog->windowTitle(), QStringLiteral("予想の検証 ナンバーズ3"));
        QVERIFY(window.Button(MiniRadio).isChecked());
        // The prize edits have consecutive ids in the order of the categories: 0 is straight, 1 is
        // box and 4 is ミニ.
        QVERIFY(Control<QLineEdit>(*window.dialog, FirstStandInPrizeEdit + 4)->isVisible());
        QVERIFY(FindControl(*window.dialog, FirstPickEdit + 4)->isVisible());
        // FindControl gives null for a control the window does not have, so absence is tested with
        // it and not with Control, whose result is dereferenced.
        QVERIFY(FindControl(*window.dialog, FirstPickEdit + 6) == nullptr);
        window.Click(PlanRadio);
        Control<QLineEdit>(*window.dialog, FirstStandInPrizeEdit + 4)->setText(QStringLiteral("8,000"));
        Control<QLineEdit>(*window.dialog, FirstDrawEdit)->setText(QStringLiteral("2"));
        window.Click(StartButton);
        QVERIFY(window.WaitForTheJob());
        QVERIFY(window.prompter.messages.empty());

        const BackTestResult& result = window.dialog->Result();
        // Draws 2 to 5. Draw 1 is not tested, as the range starts at 2.
        QCOMPARE(result.method.size(), std::size_t{4});
        QAbstractItemModel& table = *Control<QTableView>(*window.dialog, DrawTable)->model();
        QCOMPARE(table.columnCount(), BackTestTableModel::ColumnCount);
        QCOMPARE(table.headerData(BackTestTableModel::MiniColumn, Qt::Horizontal).toString(),
                 QStringLiteral("ミニ"));
        QStringList miniHits;
        for (int row = 0; row < table.rowCount(); ++row) {
            miniHits.append(table.index(row, BackTestTableModel::MiniColumn).data().toString());
        }
        QCOMPARE(miniHits, Utf8List({"1", "0", "1", "0"}));
        QCOMPARE(table.index(0, BackTestTableModel::PayoutColumn).data().toString(), QStringLiteral("9,000"));
        const QString totals = Control<QPlainTextEdit>(*window.dialog, Totals)->toPlainText();
        // The line breaks on both sides make this match the whole line, so a count such as 12回
        // could not pass. The hit at draw 4 counts although it paid nothing.
        QVERIFY(totals.contains(QStringLiteral("\nミニ: 2回\n")));
        // No way was added to the list, so the one set in the form is tested by itself and takes
        // the first row.
        QCOMPARE(Control<QTableView>(*window.dialog, ComparisonTable)->model()->index(0, 0).data().toString(),
                 QStringLiteral("現在の買い目 1口 ミニ"));
    }

    // ナンバーズ4's window keeps its four prizes and three play types.
    void aNumbers4WindowHasNoMini()
    {
        BackTestWindow window(kTinyHistory);
        QCOMPARE(window.dialog->windowTitle(), QStringLiteral("予想の検証"));
        QVERIFY(FindControl(*window.dialog, MiniRadio) == nullptr);
        QVERIFY(FindControl(*window.dialog, FirstStandInPrizeEdit + 4) == nullptr);
        // Without the ミニ column the later ones move up by one, so the index MiniColumn now finds
        // the amount spent. Column constants past that point do not fit a ナンバーズ4 table, and the
        // tests below use plain numbers.
        QCOMPARE(window.Table().columnCount(), BackTestTableModel::ColumnCount - 1);
        QCOMPARE(window.Table().headerData(BackTestTableModel::MiniColumn, Qt::Horizontal).toString(),
                 QStringLiteral("購入金額"));
    }

    // The newest thousand draws, or all but the first of a shorter history,
    // analysed from the oldest; the plan's play type.
    void opensOnTheNewestDrawsWithThePlansPlayType()
    {
        // With five draws the range is 2 to 5: the first draw has none before it to be analysed,
        // so it serves as the start of the analysis and not as a target.
        BackTestWindow window(kTinyHistory);
        QCOMPARE(window.Edit(FirstDrawEdit).text(), QStringLiteral("2"));
        QCOMPARE(window.Edit(LastDrawEdit).text(), QStringLiteral("5"));
        QCOMPARE(window.Edit(StartDrawEdit).text(), QStringLiteral("1"));
        QVERIFY(Control<QAbstractButton>(*window.dialog, BoxRadio)->isChecked());
        // 1,200 draws are more than the window takes at first, so the range begins at 1200 - 1000
        // + 1 = 201.
        BackTestWindow longer(LongHistory(1200));
        QCOMPARE(longer.Edit(FirstDrawEdit).text(), QStringLiteral("201"));
        QCOMPARE(longer.Edit(LastDrawEdit).text(), QStringLiteral("1200"));
    }

    // 1234 as box wins every draw: 37,500, 40,000, nothing where nobody was
    // paid, and the stand-in 30,000 where no prize is stored.
    void theCurrentLinesAreJudgedIntoTableChartAndTotals()
    {
        BackTestWindow window(kTinyHistory);
        window.Click(PlanRadio);
        // Box is category 1. Draw 5 stores no prize and is paid from this field; draw 4 stores a
        // zero, which counts as a prize of nothing and is not replaced.
        window.Edit(FirstStandInPrizeEdit + 1).setText(QStringLiteral("30,000"));
        QVERIFY(window.Run());

        QAbstractItemModel& table = window.Table();
        QCOMPARE(table.rowCount(), 4);
        const auto cell = [&table](int row, int column) {
            return table.index(row, column).data().toString();
        };
        // Column 0 is the draw, 7 the payout and 8 the running balance. The payouts are 37,500 +
        // 40,000 + 0 + 30,000 = 107,500, and four draws at 200 yen cost 800, which leaves 106,700
        // at draw 5.
        QCOMPARE(cell(0, 0), QStringLiteral("2"));
        QCOMPARE(cell(2, 7), QStringLiteral("0"));
        QCOMPARE(cell(3, 7), QStringLiteral("30,000"));
        QCOMPARE(cell(3, 8), QStringLiteral("106,700"));
        // The rate is 107,500 / 800 = 134.375, shown as 13437.5%. Matching the three lines as one
        // string also fixes their order.
        QVERIFY(window.Totals().contains(Utf8("当選金額: 107,500円\n収支: 106,700円\n回収率: 13437.5%")));
        // Four draws hold far less than one expected straight-order hit.
        QVERIFY(window.Totals().contains(Utf8("期待回収率: 32.3%\n")));
        QVERIFY(window.Totals().contains(Utf8("検証した回数が少なすぎて、偶然の差かどうか判断できません。")));

        // The band behind, then the way played, the random baseline and the
        // expectation: random box lines return 24 / 9,990 of the prizes.
        const auto series = window.Chart().series();
        // The order of the series matters, since the tests pick them by index: 0 the band, 1 the
        // way played, 2 the random baseline, 3 the expectation.
        QCOMPARE(series.size(), 4);
        QCOMPARE(ChartTextsCut(*window.dialog), QStringList{});
        const auto* band = qobject_cast<QAreaSeries*>(series[0]);
        QVERIFY(band);
        QCOMPARE(band->name(), Utf8("偶然の範囲"));
        QCOMPARE(band->upperSeries()->count(), 4);
        const auto* method = qobject_cast<QLineSeries*>(series[1]);
        // Not "予想": the way tested may be random lines.
        QCOMPARE(method->name(), Utf8("選んだ方法"));
        QCOMPARE(method->count(), 4);
        // The x value is the draw number, not the row, and y is the balance up to that draw.
        QCOMPARE(method->at(3), QPointF(5, 106700));
        const auto* expected = qobject_cast<QLineSeries*>(series[3]);
        QCOMPARE(expected->name(), Utf8("期待値"));
        QCOMPARE(expected->count(), 4);
        QCOMPARE(expected->at(3).x(), 5.0);
        // 24 / 9990 × 107,500 is about 258.26, so the expectation ends near -541.74. It is a
        // fraction of a yen, hence the tolerance instead of an exact comparison.
        QVERIFY(std::abs(expected->at(3).y() - (24.0 / 9990 * 107500 - 800)) < 0.01);
        // So rare a win leaves nearly every random player at the cost: the
        // band lies at the cost, under the expectation.
        for (int k = 0; k < 4; ++k) {
            // The points are (2, -200), (3, -400), (4, -600) and (5, -800): k + 2 is the draw and
            // each draw costs one line of 200 yen. Upper and lower edge coincide, so the band has
            // no height here.
            QCOMPARE(band->upperSeries()->at(k), QPointF(k + 2, -200.0 * (k + 1)));
            QCOMPARE(band->lowerSeries()->at(k), band->upperSeries()->at(k));
        }
    }

    // Four ways over the same draws in one job: a row each under the
    // expectation's, and the row chosen decides what the chart, the per-draw
    // table and the totals show.
    void fourWaysAreComparedInOneJobAndTheRowChosenIsShown()
    {
        // 260 draws give 259 targets, 2 to 260. No play type is clicked, so all four ways take box
        // from the plan.
        BackTestWindow window(LongHistory(260));
        // A way joins the list as the form stands when the button is clicked, so the same form can
        // be changed and added again.
        const auto add = [&window](int methodRadio, const QString& count) {
            window.Click(methodRadio);
            window.Edit(CountEdit).setText(count);
            window.Click(AddMethodButton);
        };
        add(PatternsRadio, QStringLiteral("20"));
        add(NumbersRadio, QStringLiteral("10"));
        // The count typed here has no effect on the plan, which keeps its one line; the per-draw
        // table checked further down shows 1 and not 20.
        add(PlanRadio, QStringLiteral("20"));
        add(RandomRadio, QStringLiteral("30"));
        QAbstractItemModel& list = *Control<QTableView>(*window.dialog, MethodList)->model();
        QCOMPARE(list.rowCount(), 4);
        QCOMPARE(list.index(0, 0).data().toString(), Utf8("パターン予想 20口 ボックス"));
        QCOMPARE(list.index(1, 0).data().toString(), Utf8("数字予想 2,2,2,2 10口 ボックス"));
        QVERIFY(window.Run());

        const ComparisonResult& comparison = window.dialog->Comparison();
        QCOMPARE(comparison.methods.size(), std::size_t{4});
        QAbstractItemModel& rows = *Control<QTableView>(*window.dialog, ComparisonTable)->model();
        // Four ways and the expectation, which takes the last row. Without a confirming part the
        // rows keep the order in which the ways were added, so row and index in methods are the
        // same.
        QCOMPARE(rows.rowCount(), 5);
        QCOMPARE(rows.columnCount(), 9);
        QCOMPARE(rows.headerData(7, Qt::Horizontal).toString(), Utf8("補正p値"));
        QCOMPARE(rows.index(3, 0).data().toString(), Utf8("ランダム 30口 ボックス"));
        QCOMPARE(rows.index(4, 0).data().toString(), Utf8("期待値（ランダム）"));
        for (int row = 0; row < 4; ++row) {
            const MethodStanding& standing = comparison.methods[static_cast<std::size_t>(row)];
            // The cells are compared with the text made from the result itself, so this checks
            // that each figure stands in its own column, whatever its value: 6 the p-value, 7 the
            // adjusted one, 8 the class-matched one.
            QCOMPARE(rows.index(row, 6).data().toString().toStdString(), PValueText(standing.verdict.pValue));
            QCOMPARE(rows.index(row, 7).data().toString().toStdString(), PValueText(standing.adjustedPValue));
            QCOMPARE(rows.index(row, 8).data().toString().toStdString(),
                     PValueText(standing.classMix.verdict.pValue));
            QCOMPARE(standing.result.method.size(), comparison.methods[0].result.method.size());
        }
        // Addresses are compared, not contents: Result() refers into the comparison, so this tells
        // which way is shown even if two ways came out alike. Until a row is chosen it is the
        // first.
        QCOMPARE(&window.dialog->Result(), &comparison.methods[0].result);
        // Under the table, the sentence naming the best way once adjusted.
        const auto& best = *Control<QLabel>(*window.dialog, BestMethodLabel);
        QVERIFY(best.isVisible());
        QVERIFY(!best.text().isEmpty());
        QCOMPARE(best.text(), FromUtf8(BestMethodText(comparison)));
        // The narrowest window wraps the sentence most. Its height at the label's width has to fit
        // the label, or the last line would be cut off.
        window.dialog->resize(window.dialog->minimumSize());
        QVERIFY(best.heightForWidth(best.width()) <= best.height());

        Control<QTableView>(*window.dialog, ComparisonTable)->selectRow(2);
        QCOMPARE(&window.dialog->Result(), &comparison.methods[2].result);
        // Only the start is compared, because the p-values and their sentences follow the text
        // that TotalsText makes.
        QVERIFY(window.Totals().startsWith(FromSjis(TotalsText(comparison.methods[2].result))));
        QVERIFY(window.Totals().contains(Utf8("p値: ")));
        // Both p-values, then the sentence that tells class mix from
        // prediction.
        const MethodStanding& chosen = comparison.methods[2];
        QVERIFY(!chosen.classMix.verdict.path.empty());
        QVERIFY(window.Totals().contains(QStringLiteral("\n") + Utf8("p値（同じ種類の数字）: ") +
                                         QString::fromStdString(PValueText(chosen.classMix.verdict.pValue)) +
                                         QStringLiteral("\n") +
                                         FromUtf8(ClassMixVerdictText(chosen.verdict, chosen.classMix))));
        QCOMPARE(window.Table().index(0, 1).data().toString(), QStringLiteral("1"));
        // Series 1 is the way shown. Its last point has to be the final balance of the chosen
        // result, which proves that the chart followed the selection too.
        const auto* shown = qobject_cast<QLineSeries*>(window.Chart().series()[1]);
        QCOMPARE(shown->at(shown->count() - 1).y(),
                 static_cast<double>(comparison.methods[2].result.method.back().balance));
        // The expectation row shows nothing of its own: the way shown stays.
        Control<QTableView>(*window.dialog, ComparisonTable)->selectRow(4);
        // Row 4 has no entry in methods, whose indexes end at 3, so selecting it must not be taken
        // as an index.
        QCOMPARE(&window.dialog->Result(), &comparison.methods[2].result);
    }

    // Ticked, the ways are chosen on the draws up to the one typed and
    // confirmed on the later ones: the table shows each part's return and
    // p-values, the ways in their rank on the choosing part, and the sentence
    // names the chosen way; left empty, the field splits at the middle.
    void aConfirmedComparisonShowsBothPartsAndNamesTheWayChosen()
    {
        BackTestWindow window(LongHistory(260));
        // The generated history stores no prizes, so a box win is worth this amount on each draw.
        window.Edit(FirstStandInPrizeEdit + 1).setText(QStringLiteral("37,500"));
        window.Click(BoxRadio);
        for (const int methodRadio : {PatternsRadio, RandomRadio}) {
            window.Click(methodRadio);
            window.Edit(CountEdit).setText(QStringLiteral("100"));
            window.Click(AddMethodButton);
        }
        window.Click(ConfirmCheck);
        window.Edit(ConfirmDrawEdit).setText(QStringLiteral("150"));
        QVERIFY(window.Run());

        const ComparisonResult& comparison = window.dialog->Comparison();
        QCOMPARE(comparison.parts.size(), kComparisonParts);
        // The parts meet without gap or overlap: 2 to 150 are 149 draws to choose on, and 151 to
        // 260 are 110 draws to confirm on.
        QCOMPARE(comparison.parts[0].firstDraw, 2);
        QCOMPARE(comparison.parts[0].lastDraw, 150);
        QCOMPARE(comparison.parts[1].firstDraw, 151);
        QCOMPARE(comparison.parts[1].lastDraw, 260);
        QAbstractItemModel& rows = *Control<QTableView>(*window.dialog, ComparisonTable)->model();
        QCOMPARE(rows.columnCount(), static_cast<int>(kConfirmedComparisonColumns.size()));
        for (int column = 0; column < rows.columnCount(); ++column) {
            QCOMPARE(rows.headerData(column, Qt::Horizontal).toString(),
                     FromUtf8(Utf8Text{
                         std::string(kConfirmedComparisonColumns[static_cast<std::size_t>(column)])}));
        }
        const MethodStanding* chosen = ChosenMethod(comparison);
        QVERIFY(chosen != nullptr);
        // With a confirming part the methods are sorted by rank, unlike the plain comparison, so
        // the chosen way is the first entry and fills row 0 whichever way was added first.
        QCOMPARE(chosen, &comparison.methods.front());
        QCOMPARE(rows.index(0, 0).data().toString(), FromUtf8(chosen->name));
        const auto cell = [&rows](int column) {
            return rows.index(0, column).data().toString().toStdString();
        };
        const PartStanding& choosing = chosen->parts[PartIndex(ComparisonPart::Choosing)];
        const PartStanding& confirming = chosen->parts[PartIndex(ComparisonPart::Confirming)];
        // Columns 1 to 5 belong to the choosing part and 6 to 9 to the confirming one. The
        // confirming part has no adjusted p-value, so its class-matched one follows directly after
        // its p-value.
        QCOMPARE(cell(1), PercentText(static_cast<double>(choosing.payout), choosing.cost));
        QCOMPARE(cell(3), PValueText(choosing.verdict.pValue));
        QCOMPARE(cell(4), PValueText(choosing.adjustedPValue));
        QCOMPARE(cell(5), PValueText(choosing.classMix.verdict.pValue));
        QCOMPARE(cell(6), PercentText(static_cast<double>(confirming.payout), confirming.cost));
        QCOMPARE(cell(8), PValueText(confirming.verdict.pValue));
        QCOMPARE(cell(9), PValueText(confirming.classMix.verdict.pValue));
        const QString sentence = Control<QLabel>(*window.dialog, BestMethodLabel)->text();
        QCOMPARE(sentence, FromUtf8(BestMethodText(comparison)));
        QVERIFY(sentence.startsWith(Utf8("選ぶ範囲でいちばん良いのは「") + FromUtf8(chosen->name)));

        // The pointer and references taken above belong to the first run. From here the comparison
        // is asked for afresh after each run.
        window.Edit(ConfirmDrawEdit).clear();
        QVERIFY(window.Run());
        // The middle of an odd number of targets leaves the extra draw with the choosing part: 2
        // to 131 are 130 draws, 132 to 260 are 129.
        QCOMPARE(window.dialog->Comparison().parts[0].lastDraw, 131); // 130 of the 259 targets
        // Unticked, the table is the whole range's again.
        window.Click(ConfirmCheck);
        QVERIFY(window.Run());
        QVERIFY(window.dialog->Comparison().parts.empty());
        // The same model as before the new runs, now back to the columns of the plain comparison.
        QCOMPARE(rows.columnCount(), static_cast<int>(kComparisonColumns.size()));
    }

    // The comparison table saved from the window holds the bytes
    // `kestrun-cli backtest --db n4.dat --first 2 --last 5 --seed 1
    // --prize-box 30,000 --compare compare.txt --confirm --csv FILE` writes
    // for the plan as box, then as straight.
    void theComparisonTableIsSavedAsTheCommandLineWritesIt()
    {
        BackTestWindow window(kTinyHistory);
        // The seed is fixed because the expected file below spells out p-values to the last digit.
        window.Edit(SeedEdit).setText(QStringLiteral("1"));
        window.Edit(FirstStandInPrizeEdit + 1).setText(QStringLiteral("30,000"));
        window.Click(PlanRadio);
        window.Click(BoxRadio);
        window.Click(AddMethodButton);
        // Only the play type changes between the two additions; the plan stays chosen as the
        // method, so both rows carry its name.
        window.Click(StraightRadio);
        window.Click(AddMethodButton);
        window.Click(ConfirmCheck);
        QVERIFY(window.Run());
        // Given without an extension; the file is looked for below with .csv added.
        window.prompter.fileNames = {QString::fromStdString(window.folder.PathOf("comparison"))};
        window.Click(ComparisonCsvButton);
        QVERIFY(window.prompter.messages.empty());
        QCOMPARE(window.prompter.filters.back(), Utf8("CSVファイル(*.csv)"));
        const auto csv = ReadWholeFile(window.folder.PathOf("comparison.csv"));
        QVERIFY(csv);
        // The split field is empty, so draws 2 and 3 choose and 4 and 5 confirm. Box is paid
        // 77,500 for 400 (19375.0%), then 30,000 for 400 (7500.0%). Straight wins only draw 2,
        // 900,000 for 800 in all (112500.0%). The lines end in a bare line feed, unlike those of
        // the per-draw table.
        QCOMPARE(
            QByteArray::fromStdString(*csv),
            QByteArray(
                "method,cost,payout,return_rate,expected_rate,band_low_rate,band_high_rate,p_value,adjusted_"
                "p_"
                "value,class_matched_p_value,choice_first_draw,choice_last_draw,choice_cost,choice_payout,"
                "choice_return_rate,choice_expected_rate,choice_band_low_rate,choice_band_high_rate,choice_p_"
                "value,choice_adjusted_p_value,choice_class_matched_p_value,confirm_first_draw,confirm_last_"
                "draw,confirm_cost,confirm_payout,confirm_return_rate,confirm_expected_rate,confirm_band_low_"
                "rate,confirm_band_high_rate,confirm_p_value,confirm_class_matched_p_value\n"
                "現在の買い目 1口 "
                "ボックス,800,107500,13437.5,32.3,0.0,0.0,0.0010,0.0020,0.0010,2,3,400,77500,"
                "19375.0,46.5,0.0,0.0,0.0010,0.0020,0.0010,4,5,400,30000,7500.0,18.0,0.0,0.0,0.0070,0.0090\n"
                "現在の買い目 1口 ストレート,800,900000,112500.0,23.8,0.0,0.0,0.0010,0.0020,0.0010,2,3,400,"
                "900000,225000.0,47.5,0.0,0.0,0.0010,0.0020,0.0010,4,5,400,0,0.0,0.0,0.0,0.0,1.0000,1."
                "0000\n"));
    }

    // At its least size the window fits a 1,024 × 768 screen and its result
    // box shows every line; grown, the chart and the tables take the room,
    // the buttons keep to the bottom and 閉じる to the corner.
    void theWindowGrowsIntoItsChartAndTablesAndShowsEveryLineOfItsResult()
    {
        BackTestWindow window(LongHistory(300));
        BackTestDialog& dialog = *window.dialog;
        // Leaves 16 pixels of width and 58 of height for the frame and whatever else the screen
        // shows. A control added to the layout can push the least size past these limits.
        const QSize least = dialog.minimumSize();
        // Room for a window frame on a screen of 1,024 × 768.
        QVERIFY(least.width() <= 1008);
        QVERIFY(least.height() <= 710);
        // The job runs at the least size, so the text is measured where room is shortest.
        dialog.resize(least);
        QVERIFY(window.Run());
        const auto& totals = *Control<QPlainTextEdit>(dialog, Totals);
        // Nineteen line breaks mean at least twenty lines; without this a short text would pass
        // the check of the fit below.
        QVERIFY(window.Totals().count(QLatin1Char('\n')) >= 19);
        QTextCursor end(totals.document());
        end.movePosition(QTextCursor::End);
        // cursorRect is measured from the viewport, so the end of the text has to lie inside it.
        // With the scroll bar still at 0 the first line is in view as well, and so is all between.
        QVERIFY(totals.cursorRect(end).bottom() < totals.viewport()->height());
        QCOMPARE(totals.verticalScrollBar()->value(), 0);
        // Each figure's line fits the box's width, so none breaks inside a
        // name; only sentences may run on.
        for (QTextBlock line = totals.document()->begin(); line.isValid(); line = line.next()) {
            // A block is one line of the text and lineCount tells how many lines it was wrapped
            // into. Only a block ending in 。 may have more than one.
            QVERIFY2(line.text().endsWith(Utf8("。")) || line.layout()->lineCount() == 1,
                     qPrintable(line.text()));
        }

        const auto* chart = dialog.findChild<QChartView*>();
        // The places are noted at the least size, because the checks that follow compare them with
        // those after the window has grown by 300 × 200.
        const QRect chartBefore = chart->geometry();
        const QRect tableBefore = FindControl(dialog, DrawTable)->geometry();
        const QRect closeBefore = FindControl(dialog, id::Cancel)->geometry();
        const int totalsBefore = totals.height();
        dialog.resize(least + QSize(300, 200));
        QCOMPARE(chart->width(), chartBefore.width() + 300);
        QCOMPARE(FindControl(dialog, DrawTable)->geometry().bottom(), tableBefore.bottom() + 200);
        QCOMPARE(FindControl(dialog, id::Cancel)->geometry(), closeBefore.translated(300, 200));
        QCOMPARE(totals.height(), totalsBefore + 200);
        // Only direct children are taken: a widget's geometry is given in its parent's
        // coordinates, so that of a nested one could not be compared with the dialog's rectangle.
        for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible()) {
                QVERIFY2(dialog.rect().contains(control->geometry()), qPrintable(control->objectName()));
            }
        }
        // The balances in yen read with thousands separators.
        const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+$"));
        // The pattern needs at least one comma group, so 0 or -200 does not count while -50,000
        // does. One such label is enough, and as the draws end at 300 it cannot be a draw number.
        bool groupedLabel = false;
        for (const QGraphicsItem* item : chart->scene()->items()) {
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item)) {
                groupedLabel = groupedLabel || grouped.match(text->toPlainText()).hasMatch();
            }
        }
        QVERIFY(groupedLabel);
    }

    void waysAreRemovedFromTheListAndNoMoreThanEightAreCompared()
    {
        // The same way is added nine times. Equal ways are accepted, so the list fills to eight,
        // and the single message comes from the ninth click.
        BackTestWindow window(kTinyHistory);
        window.Click(RandomRadio);
        for (int k = 0; k < 9; ++k) {
            window.Click(AddMethodButton);
        }
        QTableView& list = *Control<QTableView>(*window.dialog, MethodList);
        QCOMPARE(list.model()->rowCount(), 8);
        QCOMPARE(window.prompter.messages.size(), std::size_t{1});
        QCOMPARE(window.prompter.messages[0].text, Utf8("比較できる買い方は8つまでです。"));
        list.selectRow(3);
        window.Click(RemoveMethodButton);
        QCOMPARE(list.model()->rowCount(), 7);
        // A way no draw could play is refused before it reaches the list.
        window.Edit(CountEdit).setText(QStringLiteral("0"));
        // The list has room again after the removal, so this refusal is due to the count of 0 and
        // not to the limit of eight.
        window.Click(AddMethodButton);
        QCOMPARE(list.model()->rowCount(), 7);
        QCOMPARE(window.prompter.messages.size(), std::size_t{2});
    }

    // The remembered set removes the previous draw's winner: the one line
    // 1234, which draw 2 won, is not bought at draw 3. Unticked, the set is
    // left alone.
    void theFilterCheckBoxAppliesTheRememberedFilterSet()
    {
        BackTestWindow window(kTinyHistory);
        LineFilterSet remembered;
        remembered.notWonWithin = 1;
        // Written after the window was built, so the window must not rely on a set read when it
        // opened.
        window.settings.WriteLineFilters(remembered);
        window.Click(PlanRadio);
        window.Edit(FirstStandInPrizeEdit + 1).setText(QStringLiteral("30,000"));
        window.Click(ApplyFilterCheck);
        QVERIFY(window.Run());
        // Draws 2, 4 and 5 are bought: 3 × 200 = 600 spent, and 37,500 + 0 + 30,000 = 67,500 won.
        // Draw 4 follows the winner 4321, the same digits in another order, and the line is still
        // bought, so the filter compares the exact number.
        QVERIFY(window.Totals().contains(Utf8("検証した回数: 3回（対象外 1回）\n購入金額: 600円\n"
                                              "当選金額: 67,500円\n")));
        // Index 1 is draw 3. A draw without any line left keeps its entry, marked as skipped, so
        // the results still line up with the draws.
        QVERIFY(window.dialog->Result().method[1].skipped);

        window.Click(ApplyFilterCheck);
        QVERIFY(window.Run());
        QVERIFY(window.Totals().contains(Utf8("検証した回数: 4回（対象外 0回）\n")));
    }

    void aStandInPrizeThatIsNoAmountIsRefused_data()
    {
        // The category is added to the id of the first prize edit, and the message names that
        // category with its own range.
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString invalid = Utf8("入力された数値は正しくありません。\n");
        QTest::newRow("letter") << 0 << QStringLiteral("9x")
                                << invalid + Utf8("ストレートの賞金: 0〜400,000,000");
        // One yen above the limit, to fix the limit itself and not merely the refusal of a large
        // number.
        QTest::newRow("box above its limit")
            << 1 << QStringLiteral("150,000,001") << invalid + Utf8("ボックスの賞金: 0〜150,000,000");
    }

    void aStandInPrizeThatIsNoAmountIsRefused()
    {
        QFETCH(int, category);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        BackTestWindow window(kTinyHistory);
        window.Edit(FirstStandInPrizeEdit + category).setText(typed);
        window.Click(StartButton);
        // Checked straight after the click: the amount has to be refused before a job starts, with
        // one message and no more.
        QVERIFY(!window.dialog->IsJobPending());
        QCOMPARE(window.prompter.messages.size(), std::size_t{1});
        QCOMPARE(window.prompter.messages[0].text, message);
    }

    // Whenever the stop comes, the draws done are whole: both ways of
    // playing cover the same draws and each balance adds up.
    void stopKeepsAConsistentPartialResult()
    {
        BackTestWindow window(LongHistory(1200));
        // Clicked without waiting, unlike Run(), because the job has to be still under way when
        // the stop comes.
        window.Click(StartButton);
        QVERIFY(window.dialog->IsJobPending());
        // Stopped once some draws are done, long before the thousandth.
        QVERIFY(QTest::qWaitFor(
            [&window] { return Control<QProgressBar>(*window.dialog, Progress)->value() > 0; }, kJobTimeout));
        window.Click(StopButton);
        // The stop is a request; the result is read only once the job has really ended.
        QVERIFY(QTest::qWaitFor([&window] { return !window.dialog->IsJobPending(); }, kJobTimeout));
        const BackTestResult& result = window.dialog->Result();
        QVERIFY(result.stopped);
        // The window opens on 1,000 of the 1,200 draws, so fewer outcomes show that the job was
        // cut short.
        QVERIFY(result.method.size() < 1000);
        QCOMPARE(result.baseline.size(), result.method.size());
        QCOMPARE(window.Table().rowCount(), static_cast<int>(result.method.size()));
        for (const auto* outcomes : {&result.method, &result.baseline}) {
            // The sum starts from a 64-bit zero, since accumulate adds up in the type of its first
            // value.
            const std::int64_t sum = std::accumulate(
                outcomes->begin(), outcomes->end(), std::int64_t{0},
                [](std::int64_t total, const DrawOutcome& o) { return total + o.payout - o.cost; });
            // back() on an empty list is undefined, so a result without draws is compared with 0
            // instead.
            QCOMPARE(outcomes->empty() ? 0 : outcomes->back().balance, sum);
        }
        QVERIFY(window.Totals().contains(Utf8("途中で停止しました")));
    }

    void theTableGoesToCsvAndTheChartToPng()
    {
        BackTestWindow window(kTinyHistory);
        window.Click(PlanRadio);
        QVERIFY(window.Run());
        // The names are handed out in order, so they have to stand in the order of the two clicks:
        // the table first, then the chart.
        window.prompter.fileNames = {QString::fromStdString(window.folder.PathOf("table")),
                                     QString::fromStdString(window.folder.PathOf("chart"))};
        window.Click(CsvButton);
        window.Click(ChartImageButton);
        const auto csv = ReadWholeFile(window.folder.PathOf("table.csv"));
        QVERIFY(csv);
        // The first row is draw 2: one line, one box hit, 200 paid, 37,500 won and a balance of
        // 37,300.
        QVERIFY(csv->starts_with("draw,lines,straight_hits,box_hits,set_straight_hits,set_box_hits,cost,"
                                 "payout,balance\r\n2,1,0,1,0,0,200,37500,37300\r\n"));
        // OutcomesCsv ends its lines with a bare line feed and the saved file with CR LF, so the
        // expected bytes are converted before they are compared.
        QCOMPARE(QByteArray::fromStdString(*csv),
                 QByteArray::fromStdString(OutcomesCsv(window.dialog->Result().method).bytes)
                     .replace("\n", "\r\n"));
        const QImage image(QString::fromStdString(window.folder.PathOf("chart.png")));
        const QWidget& chart = *window.dialog->findChild<QChartView*>();
        // The image is saved in device pixels, so on a scaled screen it is larger than the
        // widget's size: at a ratio of 2, twice as wide and twice as high.
        QCOMPARE(image.size(), chart.size() * chart.devicePixelRatioF());
        QCOMPARE(window.prompter.filters.back(), QStringLiteral("PNGファイル(*.png)"));
        QVERIFY(window.prompter.messages.empty());
    }
};

} // namespace

KESTRUN_WINDOW_TEST(BackTestDialogTest);

} // namespace kestrun

#include "BackTestDialogTest.moc"
