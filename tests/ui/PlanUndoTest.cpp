/*
 * Checks that changes to a plan can be undone and redone as single steps, by operating the main
 * window's own controls. A fixture builds a judged plan of ten lines, saves it and opens it again,
 * so that a test starts from an unmodified plan with no steps recorded. A table of commands feeds
 * one data-driven test, which compares the serialized plan and the form's contents before the
 * command, after it, after undo and after redo. Other tests cover refused commands, the keyboard,
 * replaced plans, the limit on kept steps and typing during a job.
 */
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "AnalysisWindowFixture.h"
#include "ControlInput.h"
#include "ModalDialog.h"
#include "MonthPageBuilder.h"
#include "ResultsServer.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "analysis/DatabaseAnalysis.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/DocumentManager.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/prediction/PredictionDialog.h"

namespace kestrun {
namespace {

// The form's controls that show the plan's fields.
constexpr int kPlanEdits[] = {
    id::CountBeforeReductionEdit, id::CountAfterReductionEdit,
    id::WinningNumberEdit,        id::DrawNumberEdit,
    id::StraightPrizeEdit,        id::BoxPrizeEdit,
    id::SetStraightPrizeEdit,     id::SetBoxPrizeEdit,
    id::StraightWinsEdit,         id::BoxWinsEdit,
    id::SetStraightWinsEdit,      id::SetBoxWinsEdit,
    id::StraightAmountEdit,       id::BoxAmountEdit,
    id::SetStraightAmountEdit,    id::SetBoxAmountEdit,
    id::TotalAmountEdit,
};
constexpr int kPlanChoices[] = {
    id::StraightRadio,      id::BoxRadio,           id::SetRadio,           id::KReductionBoxCheck,
    id::KReductionSetCheck, id::ExcludeAllCheck,    id::ExcludeTripleCheck, id::ExcludeDoubleDoubleCheck,
    id::ExcludeDoubleCheck, id::ExcludeSingleCheck, id::JudgeButton,
};

// QVERIFY leaves its function with a plain return on failure, which does not compile in a function
// that returns a value. The void lambda gives it one it can leave; the failure is recorded and the
// database is returned all the same.
CNumbersDataBase AnalysedHistory()
{
    CNumbersDataBase database = NumberedDraws(50, 101);
    [&] { QVERIFY(AnalyseDatabase(database, 101, [](int) {})); }();
    return database;
}

// The program with an analysis shown and, opened from its file, the plan
// 0000..0009 judged against 0003 with a straight prize: unmodified, with
// nothing to undo.
struct Application : TestApplication {
    Application()
    {
        app.InitInstance({});
        view = &app.View();
        app.Session().Analysis().database = AnalysedHistory();
        app.Session().SetAnalysisAvailable(true);
        // Digit 0 in the first three places and all ten digits in the last give 1 x 1 x 1 x 10 =
        // 10 lines.
        for (int position = 0; position < 3; ++position) {
            Tick(position, 0);
        }
        for (int digit = 0; digit < 10; ++digit) {
            Tick(3, digit);
        }
        Click(*view, id::CreatePatternsButton);
        [this] { QVERIFY(WaitForStatus(Utf8("パターン作成終了"))); }();
        Type(*view, id::StraightPrizeEdit, QStringLiteral("1,000"));
        Type(*view, id::WinningNumberEdit, QStringLiteral("0003"));
        Click(*view, id::JudgeButton);
        [this] { QVERIFY(WaitForStatus(Utf8("結果判定終了"))); }();
        // The name is queued before SaveAs, which takes it from the prompter. Opening the file
        // afterwards drops the steps recorded while the plan was being built.
        prompter.fileNames.push_back(path);
        [this] {
            QVERIFY(app.Documents().SaveAs());
            QVERIFY(app.Documents().OpenDocumentFile(path));
        }();
    }

    const CKestrunDoc& Plan() const { return view->Plan(); }
    QString Text(int id) const { return Control<QLineEdit>(*view, id)->text(); }
    // The 40 check boxes have consecutive ids, ten to a position with the thousands first, so
    // Tick(3, 7) clicks FirstDigitCheck + 37. A click toggles the box: a second one for the same
    // digit clears it.
    void Tick(int position, int digit) const { Click(*view, id::FirstDigitCheck + position * 10 + digit); }
    bool WaitForStatus(const QString& status) const
    {
        // Both conditions are needed. The text alone may still stand there from an earlier run of
        // the same command, and an idle view alone does not say that the expected command has
        // ended. On timeout the result is false.
        return QTest::qWaitFor([&] { return !view->IsJobPending() && Text(id::StatusEdit) == status; },
                               kJobTimeout);
    }
    bool Enabled(int command)
    {
        // Refreshed here because the action otherwise keeps the state of its last update, which
        // may be older than the change just made.
        app.MainFrame().UpdateCommandStates();
        return app.MainFrame().Action(command)->isEnabled();
    }
    // Chooses the command, once it is enabled, as the user does.
    void Trigger(int command)
    {
        CMainFrame& frame = app.MainFrame();
        // A disabled action ignores trigger(), so a command chosen too early would be lost. A
        // failed wait returns from Trigger alone; the calling test goes on, marked as failed.
        QVERIFY(QTest::qWaitFor([&] { return Enabled(command); }, kJobTimeout));
        frame.Action(command)->trigger();
    }
    // Chooses the command and drives the modal dialog it opens with `drive`.
    void Run(int command, std::function<void(QDialog&)> drive)
    {
        // The answer has to be arranged before the command is chosen, since the modal dialog holds
        // up trigger() until it is closed.
        AnswerModalDialog(*view, std::move(drive));
        Trigger(command);
    }
    // What the form shows of the plan: its fields, choices and lines.
    QStringList Shown() const
    {
        // The text box shows either the lines or the result, so the lines are selected first to
        // keep snapshots comparable. The status text is left out of the list, because undo and
        // redo write their own messages there.
        Click(*view, id::LinesDisplayRadio);
        QStringList shown{Control<QPlainTextEdit>(*view, id::LinesTextBox)->toPlainText()};
        for (const int edit : kPlanEdits) {
            shown.append(Text(edit));
        }
        for (const int choice : kPlanChoices) {
            const auto* button = Control<QAbstractButton>(*view, choice);
            shown.append(QStringLiteral("%1:%2%3")
                             .arg(choice)
                             .arg(button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"))
                             .arg(button->isEnabled() ? QString() : QStringLiteral(" greyed")));
        }
        for (int cell = 0; cell < 40; ++cell) {
            shown.append(Control<QAbstractButton>(*view, id::FirstDigitCheck + cell)->isChecked()
                             ? QStringLiteral("x")
                             : QStringLiteral("-"));
        }
        return shown;
    }

    // Set before the constructor's body runs, which needs the name for SaveAs. The folder belongs
    // to the base and so exists by then.
    QString path = folder.PathOf("plan.krn");
    CKestrunView* view = nullptr;
};

// A month page of draw 6500 on a server of its own while the command runs.
void WithDraw6500(Application& form, const std::function<void()>& command)
{
    // The server lives only as long as this function, so `command` must wait for its download
    // before it returns. Whatever is requested, the same page is served, with 0007 as the winning
    // number.
    const ResultsServer server([](const std::string&) {
        return ServedPage{200, MonthPageBuilder().Draw("6500", "0007").Build()};
    });
    form.app.Settings().WriteResultsServer(server.Address());
    command();
}

void PredictAndApply(QDialog& dialog)
{
    // The cast is unchecked, so only dialogs derived from PredictionDialog may be passed. OK waits
    // for the job's end, when there is a result to hand in.
    Click(dialog, id::prediction::StartButton);
    QVERIFY(QTest::qWaitFor([&dialog] { return !static_cast<PredictionDialog&>(dialog).IsJobPending(); },
                            kJobTimeout));
    Click(dialog, id::Ok);
}

// A command that changes the plan, after what the player typed first.
struct PlanCommand {
    const char* name;
    // Runs before the plan is saved and the first snapshot is taken, so its typing belongs to the
    // starting state and not to the step under test.
    std::function<void(Application&)> prepare;
    // Must return with its job ended and exactly one step added, since the test undoes just one.
    std::function<void(Application&)> run;
};

const std::vector<PlanCommand>& PlanCommands()
{
    const auto none = [](Application&) {};
    static const std::vector<PlanCommand> commands{
        {"パターン作成", none,
         [](Application& form) {
             // With 0 already ticked in the thousands, adding 1 gives 2 x 1 x 1 x 10 = 20 lines in
             // place of the ten.
             form.Tick(0, 1);
             Click(*form.view, id::CreatePatternsButton);
             QVERIFY(form.WaitForStatus(Utf8("パターン作成終了")));
         }},
        {"追加モードのパターン作成", none,
         [](Application& form) {
             Click(*form.view, id::AddModeCheck);
             Click(*form.view, id::CreatePatternsButton);
             QVERIFY(form.WaitForStatus(Utf8("パターン作成終了")));
         }},
        {"抽出", none,
         [](Application& form) {
             Type(*form.view, id::ExtractCountEdit, QStringLiteral("4"));
             Click(*form.view, id::ExtractButton);
             QVERIFY(form.WaitForStatus(Utf8("4口抽出完了")));
         }},
        {"軸数字抽出", none,
         [](Application& form) {
             Type(*form.view, id::ExtractCountEdit, QStringLiteral("9"));
             // The dialog opens from within the button click further down, so its answer is
             // arranged first. Nine is the largest count that ten lines allow; ten is refused.
             AnswerModalDialog(*form.view, [](QDialog& dialog) {
                 Type(dialog, id::axis::OnesEdit, QStringLiteral("5"));
                 for (const int edit :
                      {id::axis::ThousandsEdit, id::axis::HundredsEdit, id::axis::TensEdit}) {
                     Type(dialog, edit, QStringLiteral("0"));
                 }
                 Click(dialog, id::Ok);
             });
             Click(*form.view, id::AxisExtractButton);
             QVERIFY(form.WaitForStatus(Utf8("9口抽出完了")));
         }},
        {"削除", none,
         [](Application& form) {
             Type(*form.view, id::DeleteLineEdit, QStringLiteral("3"));
             Click(*form.view, id::DeleteLineButton);
         }},
        {"パターンのリセット", none, [](Application& form) { Click(*form.view, id::PatternResetButton); }},
        {"結果判定のリセット", none, [](Application& form) { Click(*form.view, id::JudgingResetButton); }},
        {"結果判定",
         [](Application& form) { Type(*form.view, id::WinningNumberEdit, QStringLiteral("0005")); },
         [](Application& form) {
             // The winning number was typed in `prepare`. Typed here it would be a step of its
             // own, and one undo would not lead back to the saved plan.
             Click(*form.view, id::JudgeButton);
             QVERIFY(form.WaitForStatus(Utf8("結果判定終了")));
         }},
        {"抽選結果のダウンロード",
         [](Application& form) { Type(*form.view, id::DrawNumberEdit, QStringLiteral("6500")); },
         [](Application& form) {
             WithDraw6500(form, [&form] {
                 form.Trigger(id::ResultDownload);
                 QVERIFY(QTest::qWaitFor(
                     [&form] { return form.Text(id::StatusEdit) == Utf8("ダウンロード完了"); }, kJobTimeout));
             });
         }},
        {"ダウンロードしてからの結果判定",
         [](Application& form) {
             Type(*form.view, id::DrawNumberEdit, QStringLiteral("6500"));
             Type(*form.view, id::WinningNumberEdit, QString());
         },
         [](Application& form) {
             // With no winning number in the plan, judging has to fetch it first. The download and
             // the judging must still come back with one undo.
             WithDraw6500(form, [&form] {
                 Click(*form.view, id::JudgeButton);
                 QVERIFY(form.WaitForStatus(Utf8("結果判定終了")));
             });
         }},
        {"開催回の入力", none,
         [](Application& form) { Type(*form.view, id::DrawNumberEdit, QStringLiteral("6123")); }},
        {"当選番号の入力", none,
         [](Application& form) { Type(*form.view, id::WinningNumberEdit, QStringLiteral("0009")); }},
        {"賞金の入力", none,
         [](Application& form) { Type(*form.view, id::BoxPrizeEdit, QStringLiteral("37,500")); }},
        {"プレイタイプ", none, [](Application& form) { Click(*form.view, id::BoxRadio); }},
        {"印刷設定", none,
         [](Application& form) {
             form.Run(id::PrintSetting, [](QDialog& dialog) {
                 Type(dialog, id::printSetting::OffsetXEdit, QStringLiteral("5"));
                 Click(dialog, id::Ok);
             });
         }},
        {"数字予想", none,
         [](Application& form) {
             form.Run(id::NumberPrediction, [](QDialog& dialog) {
                 // In this dialog CountEdit is the pick count of the thousands place, so two
                 // digits are picked there. In the two dialogs below the same id is the number of
                 // lines.
                 Type(dialog, id::prediction::CountEdit, QStringLiteral("2"));
                 PredictAndApply(dialog);
             });
         }},
        {"パターン予想", none,
         [](Application& form) {
             form.Run(id::PatternPrediction, [](QDialog& dialog) {
                 Type(dialog, id::prediction::CountEdit, QStringLiteral("5"));
                 PredictAndApply(dialog);
             });
         }},
        {"予想データによる抽出", none,
         [](Application& form) {
             form.Run(id::PredictionExtract, [](QDialog& dialog) {
                 Type(dialog, id::prediction::CountEdit, QStringLiteral("5"));
                 PredictAndApply(dialog);
             });
         }},
        {"フィルター", none,
         [](Application& form) {
             form.Run(id::LineFilter, [](QDialog& dialog) {
                 // The digit sums of 0000 to 0009 run from 0 to 9, so the range 0 to 5 covers six
                 // of the ten lines, 0000 to 0005.
                 Click(dialog, id::lineFilter::DigitSumCheck);
                 Type(dialog, id::lineFilter::DigitSumLowEdit, QStringLiteral("0"));
                 Type(dialog, id::lineFilter::DigitSumHighEdit, QStringLiteral("5"));
                 Click(dialog, id::Ok);
             });
         }},
    };
    return commands;
}

class PlanUndoTest final : public QObject
{
    Q_OBJECT

private slots:
    void everyChangeOfThePlanIsOneStepToUndoAndRedo_data()
    {
        QTest::addColumn<int>("command");
        for (std::size_t k = 0; k < PlanCommands().size(); ++k) {
            QTest::newRow(PlanCommands()[k].name) << static_cast<int>(k);
        }
    }

    // From a saved plan: the command changes it, one undo shows the saved
    // plan again, unmodified, and one redo the changed plan as it was.
    void everyChangeOfThePlanIsOneStepToUndoAndRedo()
    {
        QFETCH(int, command);
        const PlanCommand& planCommand = PlanCommands()[static_cast<std::size_t>(command)];
        Application form;
        planCommand.prepare(form);
        // Saving after `prepare` moves the unmodified state to this point, which is where the undo
        // below has to arrive.
        QVERIFY(form.app.Documents().Save());
        const std::string before = form.Plan().Serialize();
        const QStringList shownBefore = form.Shown();

        planCommand.run(form);
        // A QVERIFY that fails inside the command leaves only the command's lambda, so the failure
        // has to be looked up here to stop the test.
        if (QTest::currentTestFailed()) {
            return;
        }
        const std::string after = form.Plan().Serialize();
        const bool modifiedAfter = form.Plan().IsModified();
        const QStringList shownAfter = form.Shown();
        // A command that changed nothing would pass the undo checks below without testing them.
        QVERIFY(after != before);
        QVERIFY(!form.Enabled(id::EditRedo));

        form.Trigger(id::EditUndo);
        QVERIFY(form.Plan().Serialize() == before);
        QVERIFY(!form.Plan().IsModified());
        QCOMPARE(form.Shown(), shownBefore);
        QCOMPARE(form.Text(id::StatusEdit), Utf8("元に戻しました"));

        form.Trigger(id::EditRedo);
        QVERIFY(form.Plan().Serialize() == after);
        QCOMPARE(form.Plan().IsModified(), modifiedAfter);
        QCOMPARE(form.Shown(), shownAfter);
        QCOMPARE(form.Text(id::StatusEdit), Utf8("やり直しました"));
        QVERIFY(!form.Enabled(id::EditRedo));
        // Nothing was refused on the way ("予想完了。" only informs).
        for (const auto& message : form.prompter.messages) {
            QVERIFY2(message.icon == MessageIcon::Information, qPrintable(message.text));
        }
    }

    // Refused or cancelled, a command leaves nothing to undo.
    void refusedCommandsLeaveNoStep()
    {
        Application form;
        QVERIFY(!form.Enabled(id::EditUndo));
        QVERIFY(!form.Enabled(id::EditRedo));
        const std::string before = form.Plan().Serialize();
        Type(*form.view, id::DeleteLineEdit, QStringLiteral("11"));
        Click(*form.view, id::DeleteLineButton);
        Type(*form.view, id::ExtractCountEdit, QStringLiteral("10"));
        Click(*form.view, id::ExtractButton);
        for (const int command : {id::NumberPrediction, id::LineFilter, id::PrintSetting}) {
            form.Run(command, [](QDialog& dialog) { dialog.reject(); });
        }
        // One message for each of the two refusals; the rejected dialogs add none.
        QCOMPARE(form.prompter.messages.size(), std::size_t{2});
        QVERIFY(form.Plan().Serialize() == before);
        QVERIFY(!form.Enabled(id::EditUndo));
    }

    // Ctrl+Z and Ctrl+Y reach the plan's commands, except in a text field,
    // which takes back its own typing.
    void theKeysUndoThePlanOutsideTextFields()
    {
        Application form;
        CMainFrame& frame = form.app.MainFrame();
        frame.show();
        frame.activateWindow();
        // Shortcuts reach only an active window, so the keys must not be sent before this.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        const std::string before = form.Plan().Serialize();
        auto* reset = Control<QAbstractButton>(*form.view, id::PatternResetButton);
        reset->setFocus();
        reset->click();
        const std::string after = form.Plan().Serialize();
        QTest::keyClick(reset, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(form.Plan().Serialize() == before);
        QTest::keyClick(reset, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(form.Plan().Serialize() == after);

        auto* drawNumber = Control<QLineEdit>(*form.view, id::DrawNumberEdit);
        drawNumber->setFocus();
        QTest::keyClicks(drawNumber, QStringLiteral("7"));
        // The field takes the key for itself and removes the 7. Its text is written through to the
        // plan, which therefore equals `after` again. Had the key reached the plan's undo, the
        // pattern reset could have been taken back instead.
        QTest::keyClick(drawNumber, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(drawNumber->text(), QString());
        QVERIFY(form.Plan().Serialize() == after);
    }

    void anotherPlanForgetsTheSteps_data()
    {
        QTest::addColumn<bool>("opening");
        QTest::newRow("new") << false;
        QTest::newRow("open") << true;
    }

    void anotherPlanForgetsTheSteps()
    {
        QFETCH(bool, opening);
        Application form;
        Click(*form.view, id::PatternResetButton);
        Type(*form.view, id::DrawNumberEdit, QStringLiteral("7000"));
        // Two steps are recorded and one is undone, so there is something to undo and something to
        // redo. Replacing the plan has to clear both.
        form.Trigger(id::EditUndo);
        QVERIFY(form.Enabled(id::EditUndo));
        QVERIFY(form.Enabled(id::EditRedo));
        // The plan is modified, so replacing it asks whether to save; the answer must be waiting
        // beforehand.
        form.prompter.answers.push_back(MessageAnswer::No);
        QVERIFY(opening ? form.app.Documents().OpenDocumentFile(form.path)
                        : form.app.Documents().NewDocument());
        QVERIFY(!form.Enabled(id::EditUndo));
        QVERIFY(!form.Enabled(id::EditRedo));
    }

    void theNewestTwentyStepsAreKept()
    {
        Application form;
        // Alternate fields, so that every typing is a step of its own.
        for (int change = 0; change < 25; ++change) {
            const bool drawNumber = change % 2 == 0;
            Type(*form.view, drawNumber ? id::DrawNumberEdit : id::WinningNumberEdit,
                 QString::number(drawNumber ? 7000 + change : 1000 + change));
        }
        // Changes 0 to 24 were typed and 5 to 24 are undone here. Of the remaining 0 to 4, the
        // last draw number came from change 4: 7000 + 4 = 7004.
        for (int step = 0; step < 20; ++step) {
            QVERIFY2(form.Enabled(id::EditUndo), qPrintable(QString::number(step)));
            form.app.MainFrame().Action(id::EditUndo)->trigger();
        }
        QVERIFY(!form.Enabled(id::EditUndo));
        // The five oldest steps are gone: the first draw number typed stays.
        QCOMPARE(form.Text(id::DrawNumberEdit), QStringLiteral("7004"));
        QCOMPARE(form.Plan().DrawNumber(), std::string("7004"));
    }

    // While a job works on the plan nothing is undone; what the player types
    // meanwhile joins the job's step.
    void aJobOnThePlanIsOneStepWithWhatWasTypedMeanwhile()
    {
        Application form;
        // Digit 0 is still ticked in these places from the fixture, and another click would clear
        // it, so the loop starts at 1. All 40 boxes are then ticked.
        for (int position = 0; position < 3; ++position) {
            for (int digit = 1; digit < 10; ++digit) {
                form.Tick(position, digit);
            }
        }
        // Box with K-reduction: long enough to type while it runs.
        Click(*form.view, id::BoxRadio);
        Click(*form.view, id::KReductionBoxCheck);
        // Taken after the play type and the reduction were chosen, so those are steps of their own
        // and stay when the job's step is undone.
        const std::string before = form.Plan().Serialize();
        Click(*form.view, id::CreatePatternsButton);
        QVERIFY(form.view->IsJobPending());
        QVERIFY(!form.Enabled(id::EditUndo));
        Type(*form.view, id::DrawNumberEdit, QStringLiteral("7000"));
        // Still pending after the typing, which proves that the draw number was entered while the
        // job ran.
        QVERIFY(form.view->IsJobPending());
        QVERIFY(!form.Enabled(id::EditUndo));
        QVERIFY(form.WaitForStatus(Utf8("パターン作成終了")));
        // Ten digits give 715 selections of four when order does not count; without the ten that
        // repeat one digit four times, 705 remain.
        QCOMPARE(form.Plan().Lines().Size(), std::size_t{705});
        QCOMPARE(form.Plan().DrawNumber(), std::string("7000"));

        form.Trigger(id::EditUndo);
        QVERIFY(form.Plan().Serialize() == before);
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("10"));
        QCOMPARE(form.Text(id::DrawNumberEdit), QString());
    }
};

} // namespace

KESTRUN_WINDOW_TEST(PlanUndoTest);

} // namespace kestrun

#include "PlanUndoTest.moc"
