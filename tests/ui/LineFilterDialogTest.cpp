/*
 * Drives the line filter dialog through its controls and checks what it counts, reports, stores
 * and applies. One group of tests builds the dialog directly over a fixed list of lines, a
 * temporary settings file and a recording prompter, so a change to a control can be checked at
 * once in the count and removals boxes. The other group starts the whole application, creates
 * lines through the main view and triggers the menu command, so that the path from OK to the plan,
 * the view and the command states is covered. Such tests have to wait for background jobs before
 * they read results.
 */
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControlInput.h"
#include "ModalDialog.h"
#include "NumberLists.h"
#include "RecordingPrompter.h"
#include "TemporaryFolder.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "core/LineText.h"
#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/filter/LineFilterDialog.h"

namespace kestrun {
namespace {

using namespace id::lineFilter;

// Milliseconds. This is an upper bound for a stuck job: the waits that use it return as soon as
// their condition holds.
constexpr int kJobTimeout = 60000;

bool Checked(const QWidget& dialog, int id)
{
    return Control<QCheckBox>(dialog, id)->isChecked();
}

QString Text(const QWidget& window, int id)
{
    return Control<QLineEdit>(window, id)->text();
}

QString Removals(const QWidget& dialog)
{
    return Control<QPlainTextEdit>(dialog, RemovalsBox)->toPlainText();
}

// A settings file of its own for each dialog test.
struct Settings {
    // The order of these members matters: the path is built from the folder and the store from the
    // path. They are destroyed in reverse, so the store is gone before its folder.
    TemporaryFolder folder;
    QString path = QString::fromStdString(folder.PathOf("3uvnkrnsys.ini"));
    SettingsStore store{path};

    // Returns the stored text as it is on disk, or an empty string when the file cannot be opened.
    // A check that a section is absent therefore also passes when nothing was ever written.
    QString FileText() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// One change to the dialog's controls, as the user makes it.
using Change = std::function<void(QDialog&)>;

// A click toggles, so applying the same change twice switches the condition on and off again. The
// id is captured by value because the change runs after this function has returned.
Change Checking(int check)
{
    return [check](QDialog& dialog) { Click(dialog, check); };
}

// Ticks the condition, then types the lower end and after it the upper end. The two texts are
// captured as bare pointers, so callers must pass strings that outlive the change, as literals do.
Change Range(int check, int lowEdit, int highEdit, const char* low, const char* high)
{
    return [=](QDialog& dialog) {
        Click(dialog, check);
        Type(dialog, lowEdit, QString::fromLatin1(low));
        Type(dialog, highEdit, QString::fromLatin1(high));
    };
}

// The application with the full grid created.
struct Application : TestApplication {
    // Ends with 10000 lines in the plan: all 40 cells are ticked, ten digits for each of four
    // places, which gives 10 × 10 × 10 × 10 numbers.
    Application()
    {
        app.InitInstance({});
        view = &app.View();
        for (int cell = 0; cell < 40; ++cell) {
            Click(*view, id::FirstDigitCheck + cell);
        }
        Click(*view, id::CreatePatternsButton);
        // QVERIFY returns from the function it stands in. Inside the lambda a failure is recorded
        // and leaves only the lambda, so the constructor still completes.
        [this] { QVERIFY(WaitForStatus(Utf8("パターン作成終了"))); }();
    }

    // Polls while events keep being handled, so the job can deliver its result. Both conditions
    // are needed: the text alone could be left from an earlier job, and an idle view alone would
    // not show which job ended. Returns false on a timeout.
    bool WaitForStatus(const QString& status) const
    {
        return QTest::qWaitFor([&] { return !view->IsJobPending() && Text(*view, id::StatusEdit) == status; },
                               kJobTimeout);
    }
    QAction& Command() { return *app.MainFrame().Action(id::LineFilter); }
    // The driver is handed over before the command is triggered, because a modal dialog holds up
    // trigger() until it closes. The driver must therefore end by closing the dialog, with OK or
    // reject(); after that the caller can read what the driver stored in captured variables.
    void Run(std::function<void(QDialog&)> drive)
    {
        AnswerModalDialog(*view, std::move(drive));
        Command().trigger();
    }

    CKestrunView* view = nullptr;
};

// Qt Test runs each private slot as a test of its own, and the slots share no members, so their
// order does not matter.
class LineFilterDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    void countFollowsEveryChange()
    {
        struct Case {
            const char* name;
            std::vector<Change> changes;
            QString kept;
            QString removals;
        };
        // The first line of the text for unreadable input. The entry at fault and its allowed
        // range follow on the second line.
        const QString invalid = Utf8("入力された数値は正しくありません。\n");
        // Kept and removed counts add up to the 10000 numbers: a digit sum of 18 keeps 670 and
        // removes 9330. With two conditions the order counts: equal neighbours remove 2710 and
        // leave 7290; of the 306 numbers with a run, 32 are already gone, so runs remove 274 more
        // and 7016 stay. An invalid entry leaves the kept count empty and puts the message in the
        // removals box.
        const Case cases[] = {
            {"nothing on", {}, QStringLiteral("10000"), QString()},
            {"sum 18",
             {Range(DigitSumCheck, DigitSumLowEdit, DigitSumHighEdit, "18", "18")},
             QStringLiteral("670"),
             Utf8("数字の合計: 単独で9330口、順に9330口を除外")},
            {"all odd",
             {Range(OddDigitsCheck, OddDigitsLowEdit, OddDigitsHighEdit, "4", "4")},
             QStringLiteral("625"),
             Utf8("奇数の個数: 単独で9375口、順に9375口を除外")},
            {"no equal neighbours, then no runs",
             {Checking(EqualNeighboursCheck), Checking(RunsCheck)},
             QStringLiteral("7016"),
             Utf8("隣り合う同じ数字: 単独で2710口、順に2710口を除外\n連番: 単独で306口、順に274口を除外")},
            {"runs on and off again",
             {Checking(RunsCheck), Checking(RunsCheck)},
             QStringLiteral("10000"),
             QString()},
            {"listed numbers",
             {Checking(ExcludedNumbersCheck),
              [](QDialog& dialog) { Type(dialog, ExcludedNumbersEdit, QStringLiteral("0000, 9999")); }},
             QStringLiteral("9998"),
             Utf8("除外する数字: 単独で2口、順に2口を除外")},
            // The upper end may not fall below the lower one.
            {"inverted range",
             {Range(HighDigitsCheck, HighDigitsLowEdit, HighDigitsHighEdit, "3", "1")},
             QString(),
             invalid + Utf8("5以上の数字の個数の上限: 3〜4")},
            {"an empty lower end",
             {Range(DigitSumCheck, DigitSumLowEdit, DigitSumHighEdit, "", "20")},
             QString(),
             invalid + Utf8("数字の合計の下限: 0〜36")},
            {"a number of three digits",
             {Checking(ExcludedNumbersCheck),
              [](QDialog& dialog) { Type(dialog, ExcludedNumbersEdit, QStringLiteral("123")); }},
             QString(),
             invalid + Utf8("除外する数字の1番目「123」: 0000〜9999")},
            {"the second listed number unreadable",
             {Checking(ExcludedNumbersCheck),
              [](QDialog& dialog) { Type(dialog, ExcludedNumbersEdit, QStringLiteral("0000, 12a4, 9999")); }},
             QString(),
             invalid + Utf8("除外する数字の2番目「12a4」: 0000〜9999")},
        };
        for (const Case& c : cases) {
            // New settings and a new dialog for each case, so no condition carries over from the
            // case before.
            Settings settings;
            RecordingPrompter prompter;
            LineFilterDialog dialog(nullptr, prompter, settings.store, EveryNumber(), LineKind{},
                                    std::vector<std::string>{});
            dialog.show();
            QCOMPARE(dialog.windowTitle(), Utf8("フィルター"));
            QCOMPARE(Text(dialog, LineCountEdit), QStringLiteral("10000"));
            for (const Change& change : c.changes) {
                change(dialog);
            }
            QVERIFY2(Text(dialog, KeptCountEdit) == c.kept, c.name);
            QVERIFY2(Removals(dialog) == c.removals, c.name);
            // While typing, an invalid entry is reported only inside the dialog; no message box
            // may open for it.
            QVERIFY(prompter.messages.empty());
        }
    }

    // The history runs from the oldest draw to the latest, so the last n entries are the recent
    // ones.
    void recentWinnersReadTheEndOfTheHistory()
    {
        Settings settings;
        RecordingPrompter prompter;
        const std::vector<std::string> history{"1234", "5678", "0012"};
        LineFilterDialog dialog(nullptr, prompter, settings.store, LinesOf({1234, 5678, 12, 4321}),
                                LineKind{}, history);
        dialog.show();
        Click(dialog, RecentWinnersCheck);
        Type(dialog, RecentDrawsEdit, QStringLiteral("2"));
        // The last two draws are 5678 and 0012. Both are among the four lines and drop out, which
        // leaves 1234 and 4321.
        QCOMPARE(Text(dialog, KeptCountEdit), QStringLiteral("2"));
        // A third draw reaches back to 1234, so only 4321 remains.
        Type(dialog, RecentDrawsEdit, QStringLiteral("3"));
        QCOMPARE(Text(dialog, KeptCountEdit), QStringLiteral("1"));
    }

    // A missing history (nullopt) differs from an empty one: the recent-winners condition is
    // greyed and unticked even though the remembered set asks for it, while the rest of the set
    // still applies.
    void anUnreadableHistoryLeavesTheRecentWinnersOff()
    {
        Settings settings;
        LineFilterSet remembered;
        remembered.notWonWithin = 5;
        remembered.excludeRuns = true;
        settings.store.WriteLineFilters(remembered);
        RecordingPrompter prompter;
        LineFilterDialog dialog(nullptr, prompter, settings.store, EveryNumber(), LineKind{}, std::nullopt);
        dialog.show();
        QVERIFY(!Control<QCheckBox>(dialog, RecentWinnersCheck)->isEnabled());
        QVERIFY(!Checked(dialog, RecentWinnersCheck));
        QVERIFY(Checked(dialog, RunsCheck));
        // Only the runs condition is at work: 10000 − 306 = 9694.
        QCOMPARE(Text(dialog, KeptCountEdit), QStringLiteral("9694"));
    }

    // OK names the entry it cannot read and keeps the dialog as typed.
    void applyingNamesTheEntryItCannotRead()
    {
        Settings settings;
        RecordingPrompter prompter;
        LineFilterDialog dialog(nullptr, prompter, settings.store, EveryNumber(), LineKind{},
                                std::vector<std::string>{});
        dialog.show();
        Click(dialog, ExcludedNumbersCheck);
        Type(dialog, ExcludedNumbersEdit, QStringLiteral("1234 56789"));
        Click(dialog, id::Ok);
        QCOMPARE(prompter.messages.size(), std::size_t{1});
        QCOMPARE(prompter.messages[0].text,
                 Utf8("入力された数値は正しくありません。\n除外する数字の2番目「56789」: 0000〜9999"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(Text(dialog, ExcludedNumbersEdit), QStringLiteral("1234 56789"));
    }

    // The counts' keys stop at the ends their check allows.
    void theCountsTakeNothingPastTheirLimits()
    {
        Settings settings;
        RecordingPrompter prompter;
        LineFilterDialog dialog(nullptr, prompter, settings.store, EveryNumber(), LineKind{},
                                std::vector<std::string>{});
        dialog.show();
        Click(dialog, DigitSumCheck);
        // The 3 is taken, but the 7 would make 37, more than the highest sum of 4 × 9 = 36, so
        // that key is refused and 3 stays.
        Type(dialog, DigitSumHighEdit, QStringLiteral("37"));
        QCOMPARE(Text(dialog, DigitSumHighEdit), QStringLiteral("3"));
        Click(dialog, OddDigitsCheck);
        // A number has four digits, so a count of 5 is refused at its first key and the box stays
        // empty.
        Type(dialog, OddDigitsLowEdit, QStringLiteral("5"));
        QCOMPARE(Text(dialog, OddDigitsLowEdit), QString());
    }

    void aFilterThatLeavesNoLineIsRefused()
    {
        Settings settings;
        RecordingPrompter prompter;
        LineFilterDialog dialog(nullptr, prompter, settings.store, LinesOf({1234, 5678}), LineKind{},
                                std::vector<std::string>{});
        dialog.show();
        // The digit sums are 10 for 1234 and 26 for 5678, so a range of 0 to 5 keeps neither.
        Range(DigitSumCheck, DigitSumLowEdit, DigitSumHighEdit, "0", "5")(dialog);
        QCOMPARE(Text(dialog, KeptCountEdit), QStringLiteral("0"));
        Click(dialog, id::Ok);
        QCOMPARE(prompter.messages.size(), std::size_t{1});
        QCOMPARE(prompter.messages[0].text, Utf8("フィルターの条件に合う買い目がありません。"));
        QCOMPARE(prompter.messages[0].icon, MessageIcon::Warning);
        QVERIFY(dialog.isVisible());
        // The refused set must not be remembered, or the next dialog would open with a filter that
        // leaves nothing.
        QVERIFY(!settings.FileText().contains(QStringLiteral("[Filter]")));
    }

    void applyReplacesTheLinesAsAnExtractionDoes()
    {
        Application form;
        // Brought up to date by hand, so the check does not depend on when the frame refreshes its
        // commands by itself.
        form.app.MainFrame().UpdateCommandStates();
        QVERIFY(form.Command().isEnabled());
        form.Run([](QDialog& dialog) {
            Click(dialog, EqualNeighboursCheck);
            Click(dialog, RunsCheck);
            Click(dialog, id::Ok);
        });
        // Hand-worked: 7,290 numbers without equal neighbours, 274 of them
        // with a run; 0000..0100 all start with two zeros.
        const CKestrunDoc& plan = form.view->Plan();
        QCOMPARE(plan.Lines().Size(), std::size_t{7016});
        QVERIFY(
            std::ranges::is_sorted(plan.Lines(), {}, [](const NumberPattern& line) { return line.digits; }));
        QCOMPARE(Text(*form.view, id::CountBeforeReductionEdit), QStringLiteral("10000"));
        QCOMPARE(Text(*form.view, id::CountAfterReductionEdit), QStringLiteral("7016"));
        QCOMPARE(Text(*form.view, id::StatusEdit), Utf8("7016口フィルター適用"));
        QVERIFY(Control<QPlainTextEdit>(*form.view, id::LinesTextBox)
                    ->toPlainText()
                    .startsWith(QStringLiteral("00001:   [ 0101 ]\n00002:   [ 0102 ]\n")));
        QVERIFY(Control<QAbstractButton>(*form.view, id::LinesDisplayRadio)->isChecked());
        QVERIFY(plan.IsModified());

        // The set is remembered and opens again.
        bool reopened = false;
        // The result is carried out in a variable and checked after the dialog has closed: a
        // failing QVERIFY inside the driver would return before reject() and leave the dialog
        // open. Rejecting must also leave the 7016 lines as they are.
        form.Run([&reopened](QDialog& dialog) {
            reopened = Checked(dialog, EqualNeighboursCheck) && Checked(dialog, RunsCheck) &&
                       !Checked(dialog, DigitSumCheck) &&
                       Text(dialog, KeptCountEdit) == QStringLiteral("7016");
            dialog.reject();
        });
        QVERIFY(reopened);
        QCOMPARE(plan.Lines().Size(), std::size_t{7016});
    }

    void applyClearsTheJudgingResult()
    {
        Application form;
        Type(*form.view, id::WinningNumberEdit, QStringLiteral("1234"));
        Click(*form.view, id::JudgeButton);
        QVERIFY(form.WaitForStatus(Utf8("結果判定終了")));
        QVERIFY(!form.view->Plan().HitKinds().empty());
        form.Run([](QDialog& dialog) {
            Click(dialog, EqualNeighboursCheck);
            Click(dialog, id::Ok);
        });
        // Only equal neighbours are excluded here: the first digit is free and each later one must
        // differ from the one before, 10 × 9 × 9 × 9 = 7290. The hits belonged to the old lines,
        // so they and the winning number are cleared.
        QCOMPARE(form.view->Plan().Lines().Size(), std::size_t{7290});
        QVERIFY(form.view->Plan().HitKinds().empty());
        QCOMPARE(Text(*form.view, id::WinningNumberEdit), QString());
    }

    // Starts from a remembered set with three conditions on, so the test sees both that the dialog
    // loads them and that the reset removes them from the controls and the settings.
    void resetTurnsEveryConditionOffAndForgetsTheSet()
    {
        Settings settings;
        LineFilterSet remembered;
        remembered.digitSum = FilterRange{10, 20};
        remembered.excludeEqualNeighbours = true;
        remembered.excludedNumbers = {PatternFromValue(1234)};
        settings.store.WriteLineFilters(remembered);
        RecordingPrompter prompter;
        LineFilterDialog dialog(nullptr, prompter, settings.store, EveryNumber(), LineKind{},
                                std::vector<std::string>{});
        dialog.show();
        QVERIFY(Checked(dialog, DigitSumCheck) && Checked(dialog, EqualNeighboursCheck) &&
                Checked(dialog, ExcludedNumbersCheck));
        QCOMPARE(Text(dialog, ExcludedNumbersEdit), QStringLiteral("1234"));
        QVERIFY(Text(dialog, KeptCountEdit) != QStringLiteral("10000"));
        Click(dialog, ResetButton);
        for (const int check : {DigitSumCheck, OddDigitsCheck, HighDigitsCheck, EqualNeighboursCheck,
                                RunsCheck, RecentWinnersCheck, ExcludedNumbersCheck}) {
            QVERIFY(!Checked(dialog, check));
        }
        QCOMPARE(Text(dialog, KeptCountEdit), QStringLiteral("10000"));
        // Read through a second store on the same path, so the answer does not come from the store
        // object the dialog was given. Nobody has pressed OK: the reset button alone forgets the
        // set.
        QCOMPARE(SettingsStore(settings.path).ReadLineFilters(), LineFilterSet{});
    }

    void commandWaitsForLinesAndForAViewJob()
    {
        TestApplication empty;
        empty.app.InitInstance({});
        empty.app.MainFrame().UpdateCommandStates();
        QVERIFY(!empty.app.MainFrame().Action(id::LineFilter)->isEnabled());

        Application form;
        Click(*form.view, id::KReductionBoxCheck);
        Click(*form.view, id::BoxRadio);
        Click(*form.view, id::CreatePatternsButton);
        form.app.MainFrame().UpdateCommandStates();
        // Taken right after the job starts, before any events are handled. The pending check that
        // follows proves that the job was still running at this moment; without it, a command
        // disabled for another reason would pass.
        const bool disabledWhileRunning = !form.Command().isEnabled();
        QVERIFY(form.view->IsJobPending());
        QVERIFY(disabledWhileRunning);
        QVERIFY(QTest::qWaitFor([&form] { return !form.view->IsJobPending(); }, kJobTimeout));
        form.app.MainFrame().UpdateCommandStates();
        QVERIFY(form.Command().isEnabled());
    }
};

} // namespace

KESTRUN_WINDOW_TEST(LineFilterDialogTest);

} // namespace kestrun

#include "LineFilterDialogTest.moc"
