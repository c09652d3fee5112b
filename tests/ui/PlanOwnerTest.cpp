#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "core/Judging.h"
#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "document/PredictionApplication.h"
#include "ledger/LedgerRecord.h"
#include "platform/DialogBuilder.h"
#include "platform/DocumentManager.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "ui/MainView.h"
#include "ui/ledger/LedgerCommands.h"

namespace kestrun {
namespace {

constexpr int kJobTimeout = 60000;

struct Application : TestApplication {
    Application()
    {
        app.InitInstance({});
        view = &app.View();
    }

    QString Text(int id) const { return Control<QLineEdit>(*view, id)->text(); }
    QString Lines() const { return Control<QPlainTextEdit>(*view, id::LinesTextBox)->toPlainText(); }
    bool Checked(int id) const { return Control<QAbstractButton>(*view, id)->isChecked(); }
    void Click(int id) const { Control<QAbstractButton>(*view, id)->click(); }
    void Type(int id, const QString& text) const
    {
        auto* edit = Control<QLineEdit>(*view, id);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Every digit ticked: the creation of 10,000 lines still runs when the
    // next call comes, since its end is delivered through the event loop.
    void StartFullCreation() const
    {
        for (int cell = 0; cell < kCellCount; ++cell) {
            Click(id::FirstDigitCheck + cell);
        }
        Click(id::CreatePatternsButton);
    }

    CKestrunView* view = nullptr;
};

LedgerRecord BoxRecord()
{
    LedgerRecord record;
    record.firstDraw = 1031;
    record.playType = PlayType::Box;
    record.lines = PatternList{NumberPattern{{0, 8, 1, 2}}};
    return record;
}

} // namespace

class PlanOwnerTest : public QObject
{
    Q_OBJECT

private slots:
    // A plan replaced while a creation runs: the creation ends first, on the
    // plan it started from, and nothing of it reaches the plan that follows.
    void replacingThePlanEndsTheCreationFirst_data()
    {
        QTest::addColumn<bool>("fromTheLedger");
        QTest::newRow("File New") << false;
        QTest::newRow("the ledger's record") << true;
    }
    void replacingThePlanEndsTheCreationFirst()
    {
        QFETCH(bool, fromTheLedger);
        Application form;
        form.StartFullCreation();
        QVERIFY(form.view->IsJobPending());
        form.prompter.answers = {MessageAnswer::No}; // not saving the plan under creation
        if (fromTheLedger) {
            QVERIFY(OpenRecordAsPlan(*form.view, form.app.Documents(), BoxRecord()));
        } else {
            QVERIFY(form.app.Documents().NewDocument());
        }
        QVERIFY(!form.view->IsJobPending());
        // Time for any result still under way to arrive.
        QTest::qWait(200);
        const CKestrunDoc& plan = form.app.Document();
        const PatternList expected = fromTheLedger ? BoxRecord().lines : PatternList{};
        QCOMPARE(plan.Lines(), expected);
        QCOMPARE(plan.CountBeforeReduction(), static_cast<std::int32_t>(expected.Size()));
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QString::number(expected.Size()));
        QCOMPARE(form.Lines().contains(QStringLiteral("[ 0812 ]")), fromTheLedger);
        QVERIFY(form.Lines().count(QLatin1Char('\n')) <= 1);
    }

    // The creation's lists are the job's own copies: the plan is written
    // once, by the window, when the job has ended.
    void theCreationChangesThePlanOnlyAtItsEnd()
    {
        Application form;
        form.StartFullCreation();
        int changes = 0;
        const int listener = form.app.Document().AddListener([&changes](PlanAspect) { ++changes; });
        QVERIFY(form.view->IsJobPending());
        QVERIFY(form.app.Document().Lines().Empty());
        QVERIFY(QTest::qWaitFor([&] { return !form.view->IsJobPending(); }, kJobTimeout));
        form.app.Document().RemoveListener(listener);
        QCOMPARE(form.app.Document().Lines().Size(), std::size_t{10000});
        QCOMPARE(changes, 1);
    }

    // A window's change of the plan shows on the form without the view
    // copying anything: the counts, the draw, the prizes with their amounts
    // and the lines' text.
    void aChangeFromAWindowShowsOnTheForm()
    {
        Application form;
        form.view->ApplyPlanChange(
            [](CKestrunDoc& doc) {
                ApplyPatternPrediction(doc, "6100",
                                       PatternList{NumberPattern{{1, 2, 3, 4}}, NumberPattern{{4, 3, 2, 1}}},
                                       PlayType::Set);
                SetPrizes(doc, {"900,000", "", "", ""});
            },
            Sjis("パターン作成終了"));
        QCOMPARE(form.Text(id::DrawNumberEdit), QStringLiteral("6100"));
        QCOMPARE(form.Text(id::CountBeforeReductionEdit), QStringLiteral("2"));
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("2"));
        QCOMPARE(form.Text(id::StraightPrizeEdit), QStringLiteral("900,000"));
        QCOMPARE(form.Text(id::StatusEdit), Utf8("パターン作成終了"));
        QVERIFY(form.Checked(id::SetRadio));
        QVERIFY(form.Lines().contains(QStringLiteral("[ 4321 ]")));
        // Judged now: the result shows under "結果" as the plan holds it.
        form.Click(id::ResultDisplayRadio);
        form.view->ChangePlan([](CKestrunDoc& doc) {
            QVERIFY(PrepareJudging(doc, "1234", "6100"));
            ShowJudgement(doc, JudgeLines(doc.Lines(), doc.Game(), doc.PlayType(), doc.WinningNumber()));
        });
        QCOMPARE(form.Text(id::WinningNumberEdit), QStringLiteral("1234"));
        QCOMPARE(form.Text(id::SetStraightWinsEdit), QString::number(form.app.Document().SetStraightWins()));
        QCOMPARE(form.Text(id::TotalAmountEdit), FromSjis(form.app.Document().TotalAmount()));
        // The set wins have no prize: the form says so beside them and
        // above the result, where a bare 0 would mislead.
        QCOMPARE(form.Text(id::SetStraightAmountEdit), Utf8("賞金不明"));
        QCOMPARE(form.Text(id::SetBoxAmountEdit), Utf8("賞金不明"));
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("0"));
        QCOMPARE(form.Lines(), Utf8("賞金不明: セットストレート、セットボックス\n") +
                                   FromSjis(form.app.Document().ResultText())
                                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        form.Type(id::SetStraightPrizeEdit, QStringLiteral("52000"));
        form.Type(id::SetBoxPrizeEdit, QStringLiteral("0"));
        QCOMPARE(form.Text(id::SetStraightAmountEdit), QStringLiteral("52,000"));
        QCOMPARE(form.Text(id::SetBoxAmountEdit), QStringLiteral("0"));
        QCOMPARE(
            form.Lines(),
            FromSjis(form.app.Document().ResultText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    // Typing in a field the plan shows keeps the caret where it is: the
    // plan holds what was typed, and showing it again writes nothing.
    void typingADrawNumberKeepsTheCaret()
    {
        Application form;
        auto* edit = Control<QLineEdit>(*form.view, id::DrawNumberEdit);
        QTest::keyClicks(edit, QStringLiteral("6200"));
        edit->setCursorPosition(1);
        QTest::keyClicks(edit, QStringLiteral("9"));
        QCOMPARE(edit->text(), QStringLiteral("69200"));
        QCOMPARE(edit->cursorPosition(), 2);
        QCOMPARE(form.app.Document().DrawNumber(), std::string("69200"));
    }
};

KESTRUN_WINDOW_TEST(PlanOwnerTest);

} // namespace kestrun

#include "PlanOwnerTest.moc"
