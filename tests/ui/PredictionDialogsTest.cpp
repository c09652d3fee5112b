/*
 * Tests the three prediction dialogs and how their results reach the plan. The histories are
 * generated, so the expected previous draw and the next draw number are known in advance. Checks
 * that concern a dialog alone construct it directly with a recording prompter. Checks of what OK
 * or Cancel does to the plan open the dialog through the main window's command instead and drive
 * it while it is modal. Predictions run as jobs, so a test has to wait for the job before reading
 * picks, lines or messages, whereas a refused start leaves no job pending.
 */
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ControlInput.h"
#include "ModalDialog.h"
#include "RecordingPrompter.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "analysis/DatabaseAnalysis.h"
#include "core/BoxGroup.h"
#include "core/LineText.h"
#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "platform/UpDownControl.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/prediction/NumberPredictionDialog.h"
#include "ui/prediction/PatternPredictionDialog.h"
#include "ui/prediction/PredictionExtractDialog.h"

namespace kestrun {
namespace {

using namespace id::prediction;

// Milliseconds, as an upper limit only: the waits return as soon as their condition holds.
constexpr int kJobTimeout = 60000;
// The history ends here, which makes 151 the draw to predict, 150 one already drawn and 152 one
// whose previous draw is unknown.
constexpr int kLastDraw = 150;
// Indexed by position, thousands first. CountEdit serves twice: in the number prediction it is the
// pick count of the thousands, in the other two dialogs the number of lines.
constexpr std::array kPickEdits{CountEdit, PickHundredsEdit, PickTensEdit, PickOnesEdit};

// Draws 101..140 step every position through all ten digits, so each digit
// appears four times at each position; draws 141..150 repeat "9854", the
// previous draw of 151. The repeats give the previous digits the bonuses
// that follow the previous draw.
CNumbersDataBase History()
{
    CNumbersDataBase database;
    // None of the steps shares a factor with 10, so ten successive draws give ten different digits
    // at a position. Draw 101 (i = 0) is 0123 and draw 102 (i = 1) is 1492, from 1, 3 + 1, 7 + 2
    // and 9 + 3, modulo 10.
    constexpr std::array kSteps{1, 3, 7, 9};
    for (int draw = 101; draw <= kLastDraw; ++draw) {
        // From draw 140 on, i stays at 39. That gives 39, 118, 275 and 354, whose last digits are
        // 9, 8, 5 and 4.
        const int i = std::min(draw - 101, 39);
        std::string winning;
        for (std::size_t position = 0; position < kSteps.size(); ++position) {
            winning += static_cast<char>('0' + (i * kSteps[position] + static_cast<int>(position)) % 10);
        }
        database.m_drawNumbers.push_back(std::to_string(draw));
        database.m_winningNumbers.push_back(winning);
    }
    return database;
}

CNumbersDataBase AnalysedHistory()
{
    CNumbersDataBase database = History();
    // QVERIFY returns without a value on failure, so it needs a void lambda inside a function that
    // returns the database.
    [&] { QVERIFY(AnalyseDatabase(database, 101, [](int) {})); }();
    return database;
}

// Twenty thousand made-up draws, analysed: a prediction over them runs long
// enough for a stop clicked just after its start to land while it runs, even
// on a loaded machine.
CNumbersDataBase LongAnalysedHistory()
{
    CNumbersDataBase database;
    for (int draw = 1; draw <= 20000; ++draw) {
        database.m_drawNumbers.push_back(std::to_string(draw));
        // The remainder lies in 0..8999, so adding 1000 always gives four digits. Draw 1 becomes
        // 8919 and draw 2 becomes 7838. The largest product, 20000 x 7919, still fits an int.
        database.m_winningNumbers.push_back(std::to_string(1000 + (draw * 7919) % 9000));
    }
    [&] { QVERIFY(AnalyseDatabase(database, 1, [](int) {})); }();
    return database;
}

QStringList TextsOf(const RecordingPrompter& prompter)
{
    QStringList texts;
    for (const auto& message : prompter.messages) {
        texts.append(message.text);
    }
    return texts;
}

bool WaitForJob(const PredictionDialog& dialog)
{
    // False after the timeout, so callers wrap it in QVERIFY. Until it returns true, the dialog's
    // picks and lines are not the finished result.
    return QTest::qWaitFor([&dialog] { return !dialog.IsJobPending(); }, kJobTimeout);
}

// Types the pick counts, thousands first.
void TypePicks(const QWidget& dialog, const std::array<int, 4>& picks)
{
    for (std::size_t position = 0; position < picks.size(); ++position) {
        Type(dialog, kPickEdits[position], QString::number(picks[position]));
    }
}

// The marks of the picks table per position (column), digit order.
QStringList MarksIn(const QWidget& dialog, int position)
{
    // Column 0 does not belong to a position, hence the + 1. A row's number is its digit, and a
    // digit that was not picked has an empty text, so the list's index can be used as the digit.
    const auto* model = Control<QTableView>(dialog, ResultList)->model();
    QStringList marks;
    for (int row = 0; row < model->rowCount(); ++row) {
        marks.append(model->index(row, position + 1).data().toString());
    }
    return marks;
}

// The digits marked in a position's column.
QList<int> MarkedDigits(const QWidget& dialog, int position)
{
    QList<int> digits;
    const QStringList marks = MarksIn(dialog, position);
    for (int digit = 0; digit < marks.size(); ++digit) {
        if (!marks[digit].isEmpty()) {
            digits.append(digit);
        }
    }
    return digits;
}

// A pattern prediction of a hundred numbers, long enough to be stopped or
// closed while it runs.
void StartHundredPatterns(CNumbersDBPatternYosouDialog& dialog)
{
    // Returns with the prediction just started: the caller has to stop it, close the dialog or
    // wait. The stop test calls this repeatedly on one dialog, so it must work on one that is
    // already shown.
    dialog.show();
    Type(dialog, id::prediction::CountEdit, QStringLiteral("100"));
    Click(dialog, id::prediction::StartButton);
}

// The application with an analysis shown, as the analysis window leaves it.
struct Application : TestApplication {
    Application()
    {
        app.InitInstance({});
        view = &app.View();
        // The session is filled directly instead of through the analysis window. The command
        // states are updated last, because they depend on both the statistics and the available
        // flag.
        app.Session().Analysis().database = AnalysedHistory();
        app.Session().SetAnalysisAvailable(true);
        app.MainFrame().UpdateCommandStates();
    }

    const CKestrunDoc& Plan() const { return view->Plan(); }
    QString Lines() const { return Control<QPlainTextEdit>(*view, id::LinesTextBox)->toPlainText(); }
    QString Text(int id) const { return Control<QLineEdit>(*view, id)->text(); }
    bool WaitForStatus(const QString& status) const
    {
        // The idle check matters when the same status text is left over from an earlier job; the
        // text check makes sure that the expected command is the one that ended.
        return QTest::qWaitFor([&] { return !view->IsJobPending() && Text(id::StatusEdit) == status; },
                               kJobTimeout);
    }
    // The lines as the form's text box shows them.
    static QString Shown(const PatternList& lines)
    {
        // The list text is Shift-JIS with CR LF line ends, while the text box returns plain line
        // feeds, so both have to be converted before they can be compared.
        return FromSjis(ListText(lines)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // Reads the state as last updated. A test that has just changed what the state depends on must
    // call UpdateCommandStates first.
    bool Enabled(int command) { return app.MainFrame().Action(command)->isEnabled(); }
    // Runs the command and drives its modal dialog with `drive`.
    void Run(int command, std::function<void(QDialog&)> drive)
    {
        // A job's completion handler runs while its worker is still ending,
        // so the command may be enabled only by the frame's next idle
        // update; the user, too, can only choose it once it is enabled.
        CMainFrame& frame = app.MainFrame();
        QVERIFY(
            QTest::qWaitFor([&frame, command] { return frame.Action(command)->isEnabled(); }, kJobTimeout));
        // Arranged before the trigger, which does not return until the modal dialog is closed.
        // Results that `drive` stores through its captures are therefore complete when Run
        // returns.
        AnswerModalDialog(*view, std::move(drive));
        frame.Action(command)->trigger();
    }
    // Lines 1000..1009 and a judging result to go with them.
    void JudgedTenLines()
    {
        // Ticks cells 1, 10 and 20: digit 1 in the thousands and 0 in the hundreds and tens. With
        // all ten cells from 30 on for the ones, that makes 1 x 1 x 1 x 10 lines.
        for (int position = 0; position < 3; ++position) {
            Click(*view, id::FirstDigitCheck + position * 10 + (position == 0 ? 1 : 0));
        }
        for (int digit = 0; digit < 10; ++digit) {
            Click(*view, id::FirstDigitCheck + 30 + digit);
        }
        Click(*view, id::CreatePatternsButton);
        QVERIFY(WaitForStatus(Utf8("パターン作成終了")));
        Type(*view, id::WinningNumberEdit, QStringLiteral("1003"));
        Click(*view, id::JudgeButton);
        QVERIFY(WaitForStatus(Utf8("結果判定終了")));
        QCOMPARE(Plan().StraightWins(), 1);
        // Creating and judging have modified the plan. With the flag cleared, a later IsModified
        // answers for the command under test alone.
        app.Documents().Document().SetModifiedFlag(false);
    }

    CKestrunView* view = nullptr;
};

class PredictionDialogsTest final : public QObject
{
    Q_OBJECT

private slots:
    void commandsNeedAShownAnalysisAndIdleLines_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("analysing");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("after an analysis") << true << false << true;
        QTest::newRow("no analysis shown") << false << false << false;
        QTest::newRow("an analysis rewriting the statistics") << true << true << false;
    }

    void commandsNeedAShownAnalysisAndIdleLines()
    {
        QFETCH(bool, available);
        QFETCH(bool, analysing);
        QFETCH(bool, enabled);
        Application form;
        // The constructor has already made the analysis available, so the row's values replace
        // that and the command states have to be updated once more.
        form.app.Session().SetAnalysisAvailable(available);
        form.app.Session().Analysis().running = analysing;
        form.app.MainFrame().UpdateCommandStates();
        for (const int command : {id::NumberPrediction, id::PatternPrediction, id::PredictionExtract}) {
            QCOMPARE(form.Enabled(command), enabled);
        }
    }

    void commandsWaitForAViewJob()
    {
        Application form;
        // All 40 digits with Box and its K-reduction keep the job busy long enough for the command
        // states to be read while it runs.
        for (int cell = 0; cell < 40; ++cell) {
            Click(*form.view, id::FirstDigitCheck + cell);
        }
        Click(*form.view, id::BoxRadio);
        Click(*form.view, id::KReductionBoxCheck);
        Click(*form.view, id::CreatePatternsButton);
        form.app.MainFrame().UpdateCommandStates();
        // Read into a variable first and judged after the IsJobPending check below: a job still
        // pending there was also running while the states were read.
        const bool disabledWhileRunning = !form.Enabled(id::NumberPrediction) &&
                                          !form.Enabled(id::PatternPrediction) &&
                                          !form.Enabled(id::PredictionExtract);
        QVERIFY(form.view->IsJobPending());
        QVERIFY(disabledWhileRunning);
        QVERIFY(QTest::qWaitFor([&form] { return !form.view->IsJobPending(); }, kJobTimeout));
        // The end of the job does not by itself show in Enabled, which reads the last update.
        form.app.MainFrame().UpdateCommandStates();
        QVERIFY(form.Enabled(id::NumberPrediction));
    }

    void numberPredictionChecksInOrder_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("picks");
        QTest::addColumn<QString>("frequent");
        QTest::addColumn<bool>("excludePrevious");
        QTest::addColumn<QString>("message");
        // Each row breaks one condition and satisfies those that are checked before it. `picks`
        // has one character per position, thousands first, so "1000" asks for a single thousands
        // digit.
        QTest::newRow("no target") << ""
                                   << "1000"
                                   << "0" << false << Utf8("今回の開催回を入力してください。");
        QTest::newRow("no picks") << "151"
                                  << "0000"
                                  << "0" << false << Utf8("予想数字数を決めてください。");
        QTest::newRow("already drawn") << "150"
                                       << "1000"
                                       << "0" << false
                                       << Utf8("すでに結果が出ています。\r\n現時点でのデータを元に予想します"
                                               "ので\r\n過去の予想は意味がありません。");
        // Excluding the previous draw of 152 needs draw 151, which the history does not hold. The
        // box is ticked in this row only, as the other rows are about different checks.
        QTest::newRow("no previous draw") << "152"
                                          << "1000"
                                          << "0" << true << Utf8("前回のデータがありません。");
        QTest::newRow("no integer") << "151"
                                    << "1000"
                                    << "" << false
                                    << Utf8("整数を入力してください。\n千の位の多い数字の除外数: 0〜2");
    }

    void numberPredictionChecksInOrder()
    {
        QFETCH(QString, target);
        QFETCH(QString, picks);
        QFETCH(QString, frequent);
        QFETCH(bool, excludePrevious);
        QFETCH(QString, message);
        // Declared before the dialog, which writes its messages there, so that it outlives the
        // dialog.
        RecordingPrompter prompter;
        CNumbersDBYosouDialog dialog(nullptr, prompter, AnalysedHistory(), target.toStdString(),
                                     std::nullopt);
        dialog.show();
        for (std::size_t position = 0; position < kPickEdits.size(); ++position) {
            Type(dialog, kPickEdits[position], picks.mid(static_cast<qsizetype>(position), 1));
        }
        Type(dialog, FrequentThousandsEdit, frequent);
        if (excludePrevious) {
            Click(dialog, ExcludePreviousCheck);
        }
        Click(dialog, StartButton);
        // The checks run within the click, so a refused start leaves no job and its message can be
        // read at once.
        QVERIFY(!dialog.IsJobPending());
        QCOMPARE(TextsOf(prompter), QStringList{message});
        QCOMPARE(MarkedDigits(dialog, 0), QList<int>{});
    }

    void pickCountsFiveGiveEveryMarkInTheirColumn()
    {
        RecordingPrompter prompter;
        CNumbersDBYosouDialog dialog(nullptr, prompter, AnalysedHistory(), "151", std::nullopt);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), Utf8("数字予想"));
        QCOMPARE(Control<UpDownControl>(dialog, CountUpDown)->Maximum(), 5);
        QCOMPARE(Control<UpDownControl>(dialog, RareOnesUpDown)->Maximum(), 2);
        // Only the thousands get picks; the other three places ask for none and must stay
        // unmarked.
        TypePicks(dialog, {5, 0, 0, 0});
        Click(dialog, StartButton);
        // Checked straight after the click, before the event loop can deliver the end of the job.
        // Cancel is greyed while the prediction runs and comes back with its end.
        QVERIFY(!Control<QAbstractButton>(dialog, id::Cancel)->isEnabled());
        QVERIFY(WaitForJob(dialog));
        QVERIFY(Control<QAbstractButton>(dialog, id::Cancel)->isEnabled());
        QCOMPARE(TextsOf(prompter), QStringList{Utf8("予想完了。")});
        QCOMPARE(Control<QProgressBar>(dialog, id::ProgressBar)->value(), 0);

        QStringList marks = MarksIn(dialog, 0);
        marks.removeAll(QString());
        marks.sort();
        // Five picks carry one first mark, two second and two third marks. The table lists them by
        // digit and not by rank, so both lists are sorted before they are compared.
        QStringList expected = Utf8List({"本命◎", "対抗○", "対抗○", "穴▲", "穴▲"});
        expected.sort();
        QCOMPARE(marks, expected);
        QCOMPARE(dialog.Picks().size(), std::size_t{5});
        // Picks are cell numbers, position x 10 + digit. In the thousands the cell equals the
        // digit, so it indexes the marks directly. The first pick has to be the one with the best
        // mark.
        QCOMPARE(Utf8("本命◎"), MarksIn(dialog, 0)[dialog.Picks().front()]);
        for (int position = 1; position < 4; ++position) {
            QCOMPARE(MarkedDigits(dialog, position), QList<int>{});
        }
    }

    void excludingThePreviousDrawLeavesItsDigitsOut()
    {
        const std::array previous{9, 8, 5, 4};
        // Running both cases on the same history shows that the digits disappear because of the
        // check box and not because they were unlikely anyway. Five digits are picked either way,
        // so the excluded one is replaced by another.
        for (const bool exclude : {false, true}) {
            RecordingPrompter prompter;
            CNumbersDBYosouDialog dialog(nullptr, prompter, AnalysedHistory(), "151", std::nullopt);
            dialog.show();
            TypePicks(dialog, {5, 5, 5, 5});
            if (exclude) {
                Click(dialog, ExcludePreviousCheck);
            }
            Click(dialog, StartButton);
            QVERIFY(WaitForJob(dialog));
            for (int position = 0; position < 4; ++position) {
                const QList<int> picked = MarkedDigits(dialog, position);
                QCOMPARE(picked.size(), 5);
                // The repeats make the previous digit a favourite unless excluded.
                QCOMPARE(picked.contains(previous[static_cast<std::size_t>(position)]), !exclude);
            }
        }
    }

    void applyingPicksSetsTheGridAndTheAxisTexts()
    {
        Application form;
        form.JudgedTenLines();
        CellPicks picked;
        form.Run(id::NumberPrediction, [&picked](QDialog& dialog) {
            // Two picks for the hundreds and none elsewhere, so both cells lie in 10..19.
            TypePicks(dialog, {0, 2, 0, 0});
            Click(dialog, StartButton);
            QVERIFY(WaitForJob(static_cast<PredictionDialog&>(dialog)));
            // Copied while the dialog still exists, to be compared with the main window after OK
            // has closed it.
            picked = static_cast<CNumbersDBYosouDialog&>(dialog).Picks();
            Click(dialog, id::Ok);
        });
        QCOMPARE(picked.size(), std::size_t{2});
        for (int cell = 0; cell < 40; ++cell) {
            // Compares all 40 cells, so the ticks left from creating 1000 to 1009 have to be gone
            // and not merely joined by the new ones.
            const bool expected = std::ranges::find(picked, cell) != picked.end();
            QCOMPARE(Control<QAbstractButton>(*form.view, id::FirstDigitCheck + cell)->isChecked(), expected);
        }
        QCOMPARE(picked[0] / 10, 1);
        QCOMPARE(picked[1] / 10, 1);
        // Only the best pick of a position goes into its axis text. If the first pick were cell
        // 17, the hundreds text would be "7" and the other three would stay empty.
        const AxisTexts expectedAxis{"", std::to_string(picked[0] % 10), "", ""};
        QVERIFY(form.app.Session().CurrentAxisTexts() == expectedAxis);
        QVERIFY(form.app.Session().PredictionApplied());
        // Applying picks replaces the grid, so the lines made from the old one are dropped and
        // their judgement with them. The draw number becomes the one that was predicted.
        QVERIFY(form.Plan().Lines().Empty());
        QCOMPARE(form.Plan().DrawNumber(), std::string("151"));
        QCOMPARE(form.Text(id::DrawNumberEdit), QStringLiteral("151"));
        QCOMPARE(form.Plan().StraightWins(), 0);
        QVERIFY(form.Plan().ResultText().empty());
        QCOMPARE(form.Text(id::StraightWinsEdit), QStringLiteral("0"));
        QVERIFY(form.Plan().IsModified());

        // The next opening shows the applied picks again.
        QStringList hundreds;
        form.Run(id::NumberPrediction, [&hundreds](QDialog& dialog) {
            hundreds = MarksIn(dialog, 1);
            // Leaving with Cancel keeps this second opening a mere look at the marks.
            Click(dialog, id::Cancel);
        });
        QCOMPARE(hundreds[picked[0] % 10], Utf8("本命◎"));
        QCOMPARE(hundreds[picked[1] % 10], Utf8("対抗○"));
        hundreds.removeAll(QString());
        QCOMPARE(hundreds.size(), 2);
    }

    void cancelLeavesThePlanUntouched()
    {
        Application form;
        form.JudgedTenLines();
        const std::string before = form.Plan().Serialize();
        for (const int command : {id::NumberPrediction, id::PatternPrediction, id::PredictionExtract}) {
            form.Run(command, [](QDialog& dialog) { Click(dialog, id::Cancel); });
        }
        // The serialized plan is compared as a whole, so a change in any stored field would show,
        // not only one in the lines.
        QCOMPARE(form.Plan().Serialize(), before);
        QVERIFY(!form.Plan().IsModified());
        QVERIFY(!form.app.Session().PredictionApplied());
    }

    void patternPredictionAppliesLinesOfThePlayType()
    {
        Application form;
        form.JudgedTenLines();
        // Chosen before the dialog opens, because the prediction takes its play type from the
        // plan.
        Click(*form.view, id::BoxRadio);
        QString boxNote;
        form.Run(id::PatternPrediction, [&boxNote](QDialog& dialog) {
            Type(dialog, CountEdit, QStringLiteral("12"));
            Click(dialog, StartButton);
            QVERIFY(WaitForJob(static_cast<PredictionDialog&>(dialog)));
            boxNote = Control<QLabel>(dialog, BoxCountText)->text();
            Click(dialog, id::Ok);
        });
        const PatternList& lines = form.Plan().Lines();
        QCOMPARE(lines.Size(), std::size_t{12});
        QCOMPARE(form.Plan().PlayType(), PlayType::Box);
        QVERIFY(Control<QAbstractButton>(*form.view, id::BoxRadio)->isChecked());
        // The reduction for Box can be chosen while the exclusion stays greyed, so the form
        // follows the play type of the applied lines.
        QVERIFY(FindControl(*form.view, id::KReductionBoxCheck)->isEnabled());
        QVERIFY(!FindControl(*form.view, id::ExcludeAllCheck)->isEnabled());
        QCOMPARE(form.Lines(), Application::Shown(lines));
        QCOMPARE(form.Text(id::CountBeforeReductionEdit), QStringLiteral("12"));
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("12"));
        QCOMPARE(form.Text(id::StatusEdit), Utf8("パターン作成終了"));
        QCOMPARE(form.Plan().StraightWins(), 0);
        QVERIFY(form.Plan().IsModified());
        QVERIFY(FindControl(*form.view, id::JudgeButton)->isEnabled());
        for (const NumberPattern& line : lines) {
            const auto& d = line.digits;
            // Four equal digits have no other arrangement, and the prediction must not offer such
            // a line for Box.
            QVERIFY(!(d[0] == d[1] && d[1] == d[2] && d[2] == d[3]));
        }
        // Lines with the same digits in another order form one box. If two of the twelve were 1234
        // and 4321, there would be 11 boxes and the note would say so; with twelve different boxes
        // it stays empty.
        const std::size_t boxes = CountBoxGroups(lines);
        QCOMPARE(boxNote,
                 boxes == lines.Size() ? QString() : Utf8("ボックスとしては%1通りです。").arg(boxes));
    }

    void patternPredictionChecks_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << "0" << Utf8("予想パターン数を決めてください。");
        QTest::newRow("no integer") << "" << Utf8("整数を入力してください。\n予想パターン数: 1〜100");
    }

    void patternPredictionChecks()
    {
        QFETCH(QString, count);
        QFETCH(QString, message);
        RecordingPrompter prompter;
        CNumbersDBPatternYosouDialog dialog(nullptr, prompter, AnalysedHistory(), "151", PlayType::Straight);
        dialog.show();
        // The count starts at 1 and ends at 100. An emptied field is thus the player's doing, and
        // the message names the same range.
        QCOMPARE(Control<QLineEdit>(dialog, CountEdit)->text(), QStringLiteral("1"));
        QCOMPARE(Control<UpDownControl>(dialog, CountUpDown)->Maximum(), 100);
        Type(dialog, CountEdit, count);
        Click(dialog, StartButton);
        QVERIFY(!dialog.IsJobPending());
        QCOMPARE(TextsOf(prompter), QStringList{message});
    }

    void stoppingEndsWithAnEmptyResultAndNoMessage()
    {
        RecordingPrompter prompter;
        CNumbersDBPatternYosouDialog dialog(nullptr, prompter, LongAnalysedHistory(), "20001",
                                            PlayType::Straight);
        // The prediction takes about a millisecond: on a busy machine it may
        // end before the stop lands, and then its lines stand. Either way no
        // message comes; a few tries see the stop cut one short.
        bool cutShort = false;
        for (int attempt = 0; attempt < 20 && !cutShort; ++attempt) {
            // Clicking Stop directly after the start gives the stop its best chance to land while
            // the job is still running.
            StartHundredPatterns(dialog);
            Click(dialog, id::StopButton);
            QVERIFY(WaitForJob(dialog));
            cutShort = dialog.Result().Empty();
            const QString shown = Control<QPlainTextEdit>(dialog, id::LinesTextBox)->toPlainText();
            QCOMPARE(shown.isEmpty(), cutShort);
            // A stopped prediction leaves no lines and a finished one all 100; a partial list is
            // an error in either case.
            QVERIFY(cutShort || dialog.Result().Size() == 100);
            QVERIFY(prompter.messages.empty());
            QVERIFY(Control<QAbstractButton>(dialog, StartButton)->isEnabled());
            QVERIFY(Control<QAbstractButton>(dialog, id::Ok)->isEnabled());
        }
        // Fails if no attempt was cut short, since the stop would then not have been tested at
        // all.
        QVERIFY(cutShort);
    }

    // Esc and the close box stop the job, wait for it and close; nothing of
    // it is shown or handed in.
    void closingDuringAPredictionStopsItAndCloses()
    {
        RecordingPrompter prompter;
        CNumbersDBPatternYosouDialog dialog(nullptr, prompter, AnalysedHistory(), "151", PlayType::Straight);
        StartHundredPatterns(dialog);
        QVERIFY(dialog.IsJobPending());
        // The key is handled within this call: when it returns, the job has already been waited
        // for and the dialog is closed, so the checks below need no wait of their own.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.IsJobPending());
        QVERIFY(dialog.Result().Empty());
        QVERIFY(prompter.messages.empty());
    }

    void extractionTwiceNarrowsTwiceAndApplies()
    {
        Application form;
        form.JudgedTenLines();
        const PatternList before = form.Plan().Lines();
        PatternList afterFirst;
        form.Run(id::PredictionExtract, [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), Utf8("予想データによる抽出"));
            // An extraction has to leave at least one line out, so ten lines allow 9. After the
            // first run five lines are left and the limit falls to 4.
            QCOMPARE(Control<UpDownControl>(dialog, CountUpDown)->Maximum(), 9);
            auto& extract = static_cast<CYosouSelNumDialog&>(dialog);
            Type(dialog, CountEdit, QStringLiteral("5"));
            Click(dialog, StartButton);
            QVERIFY(WaitForJob(extract));
            // A copy, because the second run replaces the dialog's lines. It serves below to show
            // that the second run chose from the first one's result and not from the plan's ten
            // lines.
            afterFirst = extract.Lines();
            QCOMPARE(Control<UpDownControl>(dialog, CountUpDown)->Maximum(), 4);
            Type(dialog, CountEdit, QStringLiteral("2"));
            Click(dialog, StartButton);
            QVERIFY(WaitForJob(extract));
            Click(dialog, id::Ok);
        });
        QCOMPARE(afterFirst.Size(), std::size_t{5});
        for (const NumberPattern& line : afterFirst) {
            QVERIFY(std::ranges::find(before, line) != before.end());
        }
        const PatternList& lines = form.Plan().Lines();
        QCOMPARE(lines.Size(), std::size_t{2});
        for (const NumberPattern& line : lines) {
            QVERIFY(std::ranges::find(afterFirst, line) != afterFirst.end());
        }
        QCOMPARE(form.Text(id::StatusEdit), Utf8("2口抽出完了"));
        QCOMPARE(form.Lines(), Application::Shown(lines));
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("2"));
        // The judgement belonged to the ten lines and does not hold for the two that remain, so
        // the wins return to 0.
        QCOMPARE(form.Plan().StraightWins(), 0);
        QCOMPARE(form.Text(id::StraightWinsEdit), QStringLiteral("0"));
        QVERIFY(form.Plan().IsModified());
        // The grid on screen stays.
        QVERIFY(Control<QAbstractButton>(*form.view, id::FirstDigitCheck + 1)->isChecked());
    }

    void extractionOkWithoutARunKeepsTheJudging()
    {
        Application form;
        form.JudgedTenLines();
        const PatternList before = form.Plan().Lines();
        form.Run(id::PredictionExtract, [](QDialog& dialog) { Click(dialog, id::Ok); });
        // Nothing was extracted, so OK hands back the same ten lines. The one straight win still
        // fits them and has to stay.
        QVERIFY(form.Plan().Lines() == before);
        QCOMPARE(form.Plan().StraightWins(), 1);
        QCOMPARE(form.Text(id::StatusEdit), Utf8("10口抽出完了"));
    }

    void extractionChecks_data()
    {
        // `lines` is the size of the plan handed to the dialog. It decides the highest count
        // allowed, which is 9 for ten lines.
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("no target") << 10 << ""
                                   << "5" << Utf8("今回の開催回を入力してください。");
        QTest::newRow("no count") << 10 << "151"
                                  << "0" << Utf8("抽出パターン数を決めてください。");
        QTest::newRow("already drawn") << 10 << "150"
                                       << "5" << Utf8("今回の開催回を入力してください。\r\n");
        // One line leaves nothing to choose from, whatever the count.
        QTest::newRow("one line") << 1 << "151"
                                  << "1" << Utf8("入力されたデータは正しくありません。");
        QTest::newRow("no integer") << 10 << "151"
                                    << "" << Utf8("整数を入力してください。\n抽出パターン数: 1〜9");
    }

    void extractionChecks()
    {
        QFETCH(int, lines);
        QFETCH(QString, target);
        QFETCH(QString, count);
        QFETCH(QString, message);
        PatternList plan;
        for (int value = 0; value < lines; ++value) {
            // The plan holds distinct lines built from the values 0 up to lines - 1.
            plan.Append(PatternFromValue(value));
        }
        RecordingPrompter prompter;
        CYosouSelNumDialog dialog(nullptr, prompter, AnalysedHistory(), target.toStdString(),
                                  PlayType::Straight, plan);
        dialog.show();
        QCOMPARE(Control<UpDownControl>(dialog, CountUpDown)->Minimum(), 1);
        // With a single line the range would end at 0, below its minimum, so it stops at 1. The
        // refusal then has to come from the start check and not from the field.
        QCOMPARE(Control<UpDownControl>(dialog, CountUpDown)->Maximum(), std::max(1, lines - 1));
        Type(dialog, CountEdit, count);
        Click(dialog, StartButton);
        QVERIFY(!dialog.IsJobPending());
        QCOMPARE(TextsOf(prompter), QStringList{message});
        // A refused start must not touch the lines that OK would hand in.
        QVERIFY(dialog.Lines() == plan);
    }

    // The counts stop where the start checks would refuse them, the keys as
    // the arrows: the pattern count at 100, the picks at 5, the exclusions
    // at 2, the extraction below the number of lines.
    void countsStopAtTheirChecksRange_data()
    {
        QTest::addColumn<int>("dialogKind");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Keys are refused one at a time. Of "101" the first two give 10, and the last would make
        // 101, above 100, so 10 stays. A single "3" above a limit of 2 leaves the field empty. Of
        // "10" against a limit of 9 only the 1 is kept. The ids are spelled as int because a row's
        // values must have the column's exact type.
        QTest::newRow("pattern count 101") << 0 << int{CountEdit} << "101"
                                           << "10";
        QTest::newRow("pattern rare 3") << 0 << int{RareOnesEdit} << "3"
                                        << "";
        QTest::newRow("six picks") << 1 << int{PickTensEdit} << "6"
                                   << "";
        QTest::newRow("three frequent") << 1 << int{FrequentThousandsEdit} << "3"
                                        << "";
        QTest::newRow("extraction of all 10 lines") << 2 << int{CountEdit} << "10"
                                                    << "1";
    }

    void countsStopAtTheirChecksRange()
    {
        QFETCH(int, dialogKind);
        QFETCH(int, edit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        RecordingPrompter prompter;
        PatternList plan;
        for (int value = 0; value < 10; ++value) {
            plan.Append(PatternFromValue(value));
        }
        // Held by the common base, so that one set of checks serves all three dialogs;
        // `dialogKind` picks 0 for patterns, 1 for numbers and otherwise the extraction. Only the
        // last one uses the ten-line plan.
        std::unique_ptr<QDialog> dialog;
        switch (dialogKind) {
        case 0:
            dialog = std::make_unique<CNumbersDBPatternYosouDialog>(nullptr, prompter, AnalysedHistory(),
                                                                    "151", PlayType::Straight);
            break;
        case 1:
            dialog = std::make_unique<CNumbersDBYosouDialog>(nullptr, prompter, AnalysedHistory(), "151",
                                                             std::nullopt);
            break;
        default:
            dialog = std::make_unique<CYosouSelNumDialog>(nullptr, prompter, AnalysedHistory(), "151",
                                                          PlayType::Straight, plan);
        }
        dialog->show();
        Type(*dialog, edit, typed);
        QCOMPARE(Control<QLineEdit>(*dialog, edit)->text(), kept);
        // The surplus key is simply not taken: no message appears, unlike for the start checks.
        QVERIFY(prompter.messages.empty());
    }
};

} // namespace

KESTRUN_WINDOW_TEST(PredictionDialogsTest);

} // namespace kestrun

#include "PredictionDialogsTest.moc"
