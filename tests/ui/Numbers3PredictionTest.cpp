/*
 * Runs the prediction commands of the main frame for ナンバーズ3 with a straight, a box and a mini
 * plan, and checks the dialogs and the plan they leave in the view. Numbers3Application sets up
 * the game, the play type and an analysed history. Its Run triggers a command, lets a callback
 * fill in the modal dialog and start the job through Predict, then presses OK. The dialog is
 * closed once Run returns, so callbacks copy its texts and control states into locals, while the
 * plan is read from the view afterwards.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <functional>
#include <string>

#include "ControlInput.h"
#include "ModalDialog.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "analysis/DatabaseAnalysis.h"
#include "core/NumberClass.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/prediction/PredictionDialog.h"

namespace kestrun {
namespace {

using namespace id::prediction;

// Milliseconds. This is only an upper bound, as the wait ends as soon as the job is done.
constexpr int kJobTimeout = 60000;

// Draws 101..150 of ナンバーズ3, every digit at every position five times,
// analysed as the analysis window leaves them.
CNumbersDataBase AnalysedNumbers3History()
{
    CNumbersDataBase database;
    database.m_game = Game::Numbers3;
    for (int draw = 101; draw <= 150; ++draw) {
        const int i = draw - 101;
        database.m_drawNumbers.push_back(std::to_string(draw));
        // 3 and 7 share no factor with 10, so each position runs through all ten digits in every
        // ten draws, five times in fifty. Draw 101 (i = 0) is 001, draw 102 is 138 and draw 150 (i
        // = 49) is 974. The casts are needed because the sums are int and braces allow no
        // narrowing.
        database.m_winningNumbers.push_back({static_cast<char>('0' + i % 10),
                                             static_cast<char>('0' + i * 3 % 10),
                                             static_cast<char>('0' + (i * 7 + 1) % 10)});
    }
    // QVERIFY leaves its function with a plain return, which does not compile where a value is
    // returned; the lambda gives it a void function to leave.
    [&] { QVERIFY(AnalyseDatabase(database, 101, [](int) {})); }();
    return database;
}

// The application playing ナンバーズ3, with an analysis of its history shown,
// and the play type clicked on the form.
struct Numbers3Application : TestApplication {
    explicit Numbers3Application(int playTypeRadio)
    {
        app.InitInstance({});
        view = &app.View();
        // The game is switched before the analysis is marked as available, since
        // SetAnalysisAvailable below takes no game.
        app.MainFrame().Action(id::GameNumbers3)->trigger();
        Click(*view, playTypeRadio);
        app.Session().Analysis(Game::Numbers3).database = AnalysedNumbers3History();
        app.Session().SetAnalysisAvailable(true);
        // Comes after the flag, so that the commands are brought in line with it; a disabled
        // QAction ignores trigger().
        app.MainFrame().UpdateCommandStates();
    }

    // Runs the command, drives its dialog with `drive` and presses OK.
    void Run(int command, std::function<void(QDialog&)> drive)
    {
        // The answer is set up before the command is triggered, because trigger() does not return
        // until the modal dialog is closed. The lambda owns `drive`, so it does not depend on the
        // parameter.
        AnswerModalDialog(*view, [drive = std::move(drive)](QDialog& dialog) {
            drive(dialog);
            Click(dialog, id::Ok);
        });
        app.MainFrame().Action(command)->trigger();
    }

    CKestrunView* view = nullptr;
};

// Starts the job and waits until it ends, so that results are complete before they are read or OK
// is pressed. The cast requires a dialog derived from PredictionDialog.
void Predict(QDialog& dialog)
{
    Click(dialog, StartButton);
    QVERIFY(QTest::qWaitFor([&dialog] { return !static_cast<PredictionDialog&>(dialog).IsJobPending(); },
                            kJobTimeout));
}

QStringList ColumnTitles(const QDialog& dialog)
{
    const QAbstractItemModel* model = Control<QTableView>(dialog, ResultList)->model();
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column) {
        titles.append(model->headerData(column, Qt::Horizontal).toString());
    }
    return titles;
}

// Every line of a list text has the given count of digits.
bool EveryLineHasDigits(const QString& list, int digits)
{
    // The first digit is written out and the rest repeat with a comma, hence digits - 1: for 3
    // digits, "00001:  [ 0, 1, 9 ]" matches. `digits` must be at least 1.
    const QRegularExpression line(QStringLiteral("^\\d{5}:  \\[ \\d(, \\d){%1} \\]$").arg(digits - 1));
    const QStringList lines = list.split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    // all_of is true for an empty range, so a list without lines is turned down separately.
    return !lines.isEmpty() &&
           std::ranges::all_of(lines, [&line](const QString& text) { return line.match(text).hasMatch(); });
}

class Numbers3PredictionTest final : public QObject
{
    Q_OBJECT

private slots:
    void numberPredictionPicksDigitsOfHundredsTensAndOnes()
    {
        Numbers3Application form(id::StraightRadio);
        QString title;
        QStringList columns;
        // Starts as false, so the check below also fails if the callback never runs.
        bool noThousandsColumn = false;
        form.Run(id::NumberPrediction, [&](QDialog& dialog) {
            title = dialog.windowTitle();
            columns = ColumnTitles(dialog);
            // Hundreds, tens and ones use the first three sets of controls, whose ids are named
            // one place higher; the fourth set, named for the ones, is not created.
            noThousandsColumn = FindControl(dialog, PickOnesEdit) == nullptr &&
                                FindControl(dialog, FrequentOnesEdit) == nullptr;
            // The ids are shifted by one place: CountEdit takes the hundreds, PickHundredsEdit the
            // tens and PickTensEdit the ones. The three counts differ, so a mix-up of positions
            // would show.
            Type(dialog, CountEdit, QStringLiteral("2"));
            Type(dialog, PickHundredsEdit, QStringLiteral("1"));
            Type(dialog, PickTensEdit, QStringLiteral("3"));
            Predict(dialog);
        });
        QCOMPARE(title, Utf8("数字予想 ナンバーズ3"));
        QCOMPARE(columns, (QStringList{Utf8("数字"), Utf8("百の位"), Utf8("十の位"), Utf8("一の位")}));
        QVERIFY(noThousandsColumn);
        const DigitGrid& grid = form.view->Plan().DigitGrid();
        // Pairs of position and expected ticks: 2, 1 and 3 as typed, and none at the fourth
        // position, which this game leaves unused.
        for (const auto& [position, picked] : {std::pair{0, 2}, {1, 1}, {2, 3}, {3, 0}}) {
            int ticked = 0;
            for (int digit = 0; digit < 10; ++digit) {
                ticked += grid.IsSelected(position, digit) ? 1 : 0;
            }
            QCOMPARE(ticked, picked);
        }
        QCOMPARE(form.view->Plan().Game(), Game::Numbers3);
    }

    void patternPredictionAndExtractionMakeThreeDigitBoxLines()
    {
        Numbers3Application form(id::BoxRadio);
        QString predicted;
        form.Run(id::PatternPrediction, [&](QDialog& dialog) {
            Type(dialog, CountEdit, QStringLiteral("30"));
            Predict(dialog);
            // Read while the dialog is still open; Run presses OK right after the callback.
            predicted = Control<QPlainTextEdit>(dialog, id::LinesTextBox)->toPlainText();
        });
        QVERIFY2(EveryLineHasDigits(predicted, 3), qPrintable(predicted));
        const CKestrunDoc& plan = form.view->Plan();
        QCOMPARE(plan.Lines().Size(), std::size_t{30});
        QCOMPARE(plan.PlayType(), PlayType::Box);
        for (const NumberPattern& line : plan.Lines()) {
            // Three equal digits have only one order, so they cannot be a box line.
            QVERIFY(ClassifyNumber(line, GameDigits(Game::Numbers3)) != NumberClass::Triple);
            // The pattern has room for a fourth digit, which stays 0 in a game of three.
            QCOMPARE(line.digits[3], 0);
        }

        QString title;
        QString shown;
        form.Run(id::PredictionExtract, [&](QDialog& dialog) {
            title = dialog.windowTitle();
            Type(dialog, CountEdit, QStringLiteral("10"));
            Predict(dialog);
            shown = Control<QPlainTextEdit>(dialog, id::LinesTextBox)->toPlainText();
        });
        QCOMPARE(title, Utf8("予想データによる抽出 ナンバーズ3"));
        QVERIFY2(EveryLineHasDigits(shown, 3), qPrintable(shown));
        // The plan held 30 lines before this command; 10 and not 40 shows that OK replaces them.
        QCOMPARE(form.view->Plan().Lines().Size(), std::size_t{10});
    }

    void aMiniPlanPredictsTensAndOnes()
    {
        Numbers3Application form(id::MiniRadio);
        bool hundredsLocked = false;
        form.Run(id::NumberPrediction, [&](QDialog& dialog) {
            // CountEdit is the field for the hundreds in this dialog, and ミニ plays only the last
            // two digits.
            hundredsLocked = !FindControl(dialog, CountEdit)->isEnabled();
            Type(dialog, PickHundredsEdit, QStringLiteral("2"));
            Type(dialog, PickTensEdit, QStringLiteral("1"));
            Predict(dialog);
        });
        QVERIFY(hundredsLocked);
        QCOMPARE(form.view->Plan().PlayType(), PlayType::Mini);
        // Position 0 is the hundreds, which must stay without ticks.
        for (int digit = 0; digit < 10; ++digit) {
            QVERIFY(!form.view->Plan().DigitGrid().IsSelected(0, digit));
        }

        QString predicted;
        QString boxNote;
        form.Run(id::PatternPrediction, [&](QDialog& dialog) {
            // Here CountEdit is the number of lines. 100 is as many numbers as two digits can
            // form, 00 to 99.
            Type(dialog, CountEdit, QStringLiteral("100"));
            Predict(dialog);
            predicted = Control<QPlainTextEdit>(dialog, id::LinesTextBox)->toPlainText();
            boxNote = Control<QLabel>(dialog, BoxCountText)->text();
        });
        QVERIFY2(EveryLineHasDigits(predicted, 2), qPrintable(predicted));
        // Bought in their order, as straight lines are: no count of boxes.
        QCOMPARE(boxNote, QString());
        QCOMPARE(form.view->Plan().Lines().Size(), std::size_t{100});
        QCOMPARE(form.view->Plan().PlayType(), PlayType::Mini);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(Numbers3PredictionTest);

} // namespace kestrun

#include "Numbers3PredictionTest.moc"
