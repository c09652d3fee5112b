#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include "ControlInput.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/DocumentManager.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"

namespace kestrun {
namespace {

constexpr int kJobTimeout = 60000;

struct GameApplication : TestApplication {
    GameApplication() { app.InitInstance({}); }

    CMainFrame& Frame() { return app.MainFrame(); }
    CKestrunView& View() { return app.View(); }
    bool Ticked(int command) { return Frame().Action(command)->isChecked(); }
    bool Shown(int id) { return FindControl(View(), id)->isVisibleTo(&View()); }
    bool Enabled(int id) { return FindControl(View(), id)->isEnabled(); }
    void Tick(int position, int digit) { Click(View(), id::FirstDigitCheck + position * 10 + digit); }
    void TickColumn(int position)
    {
        for (int digit = 0; digit < 10; ++digit) {
            Tick(position, digit);
        }
    }
    bool WaitForStatus(const QString& status)
    {
        return QTest::qWaitFor(
            [&] {
                return !View().IsJobPending() && Control<QLineEdit>(View(), id::StatusEdit)->text() == status;
            },
            kJobTimeout);
    }
    QString GameLabel()
    {
        const auto* toolBar = Frame().findChild<QToolBar*>();
        return qobject_cast<QLabel*>(toolBar->widgetForAction(toolBar->actions().back()))->text();
    }
};

class GameSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void switchingMakesAnEmptyPlanOfTheGameAndKeepsItInTheSettings()
    {
        GameApplication application;
        QVERIFY(application.Ticked(id::GameNumbers4));
        application.Frame().Action(id::GameNumbers3)->trigger();
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
        QVERIFY(application.Ticked(id::GameNumbers3));
        QVERIFY(!application.Ticked(id::GameNumbers4));
        QCOMPARE(application.Frame().windowTitle(), QStringLiteral("無題[*] - Kestrun ナンバーズ3"));
        QCOMPARE(application.GameLabel(), Utf8("ナンバーズ3"));
        QCOMPARE(SettingsStore(application.folder.SettingsPath()).ReadGame(), Game::Numbers3);
        // A new plan is one of the current game.
        QVERIFY(application.app.Documents().NewDocument());
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
        application.Frame().Action(id::GameNumbers4)->trigger();
        QCOMPARE(application.Frame().windowTitle(), QStringLiteral("無題[*] - Kestrun"));
        QCOMPARE(SettingsStore(application.folder.SettingsPath()).ReadGame(), Game::Numbers4);
    }

    void theNextStartRestoresTheGame()
    {
        TestApplication first;
        first.app.InitInstance({});
        first.app.MainFrame().Action(id::GameNumbers3)->trigger();
        CKestrunApp second(first.prompter, first.folder.SettingsPath());
        QVERIFY(second.InitInstance({}));
        QCOMPARE(second.Document().Game(), Game::Numbers3);
        QVERIFY(second.MainFrame().Action(id::GameNumbers3)->isChecked());
    }

    // Cancel keeps the plan, its game and the ticked menu item.
    void aModifiedPlanIsOfferedForSavingFirst()
    {
        GameApplication application;
        Click(application.View(), id::BoxRadio);
        Type(application.View(), id::DrawNumberEdit, QStringLiteral("6500"));
        QVERIFY(application.app.Document().IsModified());
        application.Frame().Action(id::GameNumbers3)->trigger();
        QCOMPARE(application.prompter.messages.size(), 1u);
        QCOMPARE(application.prompter.messages[0].text, Utf8("無題 への変更を保存しますか？"));
        QCOMPARE(application.app.Document().Game(), Game::Numbers4);
        QCOMPARE(application.app.Document().PlayType(), PlayType::Box);
        QVERIFY(application.Ticked(id::GameNumbers4));
        application.prompter.answers.push_back(MessageAnswer::No);
        application.Frame().Action(id::GameNumbers3)->trigger();
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
    }

    // Undo never returns to the other game's plan.
    void aSwitchIsNoStepToUndo()
    {
        GameApplication application;
        Click(application.View(), id::BoxRadio);
        application.Frame().UpdateCommandStates();
        QVERIFY(application.Frame().Action(id::EditUndo)->isEnabled());
        application.prompter.answers.push_back(MessageAnswer::No);
        application.Frame().Action(id::GameNumbers3)->trigger();
        application.Frame().UpdateCommandStates();
        QVERIFY(!application.Frame().Action(id::EditUndo)->isEnabled());
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
    }

    void theNumbers3FormShowsThreeColumnsAndItsClasses()
    {
        GameApplication application;
        QVERIFY(!application.Shown(id::MiniRadio));
        QVERIFY(application.Shown(id::FirstDigitCheck + 39));
        QVERIFY(application.Shown(id::ExcludeAllCheck));
        QCOMPARE(Control<QLabel>(application.View(), id::RandomThousandsLabel)->text(), Utf8("千の位"));
        application.Frame().Action(id::GameNumbers3)->trigger();
        QVERIFY(application.Shown(id::MiniRadio));
        QVERIFY(!application.Shown(id::FirstDigitCheck + 30));
        QVERIFY(!application.Shown(id::RandomOnesButton));
        QVERIFY(!application.Shown(id::ExcludeAllCheck));
        QVERIFY(!application.Shown(id::ExcludeDoubleDoubleCheck));
        QVERIFY(application.Shown(id::ExcludeTripleCheck));
        QCOMPARE(Control<QLabel>(application.View(), id::RandomThousandsLabel)->text(), Utf8("百の位"));
        QCOMPARE(Control<QLabel>(application.View(), id::RandomTensLabel)->text(), Utf8("一の位"));
        // Box and set always leave the triples out; ミニ greys 百.
        Click(application.View(), id::BoxRadio);
        QVERIFY(!application.Enabled(id::ExcludeTripleCheck));
        QVERIFY(application.Enabled(id::FirstDigitCheck));
        Click(application.View(), id::MiniRadio);
        QVERIFY(!application.Enabled(id::FirstDigitCheck));
        QVERIFY(!application.Enabled(id::RandomThousandsButton));
        QVERIFY(application.Enabled(id::FirstDigitCheck + 10));
    }

    void creatingNumbers3PlansFromTheForm_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<bool>("kReduction");
        QTest::addColumn<int>("lines");
        QTest::newRow("straight") << id::StraightRadio << false << 1000;
        QTest::newRow("box K削減") << id::BoxRadio << true << 210;
        QTest::newRow("set K削減") << id::SetRadio << true << 210;
        QTest::newRow("mini") << id::MiniRadio << false << 100;
    }

    void creatingNumbers3PlansFromTheForm()
    {
        QFETCH(int, playType);
        QFETCH(bool, kReduction);
        QFETCH(int, lines);
        GameApplication application;
        application.Frame().Action(id::GameNumbers3)->trigger();
        Click(application.View(), playType);
        for (int position = 0; position < 3; ++position) {
            if (application.Enabled(id::FirstDigitCheck + position * 10)) {
                application.TickColumn(position);
            }
        }
        if (kReduction) {
            Click(application.View(),
                  playType == id::BoxRadio ? id::KReductionBoxCheck : id::KReductionSetCheck);
        }
        Click(application.View(), id::CreatePatternsButton);
        QVERIFY(application.WaitForStatus(Utf8("パターン作成終了")));
        QCOMPARE(static_cast<int>(application.app.Document().Lines().Size()), lines);
    }

    void savingAndReopeningANumbers3PlanSwitchesTheGame()
    {
        GameApplication application;
        application.Frame().Action(id::GameNumbers3)->trigger();
        Click(application.View(), id::MiniRadio);
        application.Tick(1, 2);
        application.Tick(2, 3);
        Click(application.View(), id::CreatePatternsButton);
        QVERIFY(application.WaitForStatus(Utf8("パターン作成終了")));
        const QString path = application.folder.PathOf("mini.krn");
        application.prompter.fileNames.push_back(path);
        QVERIFY(application.app.Documents().SaveAs());
        application.Frame().Action(id::GameNumbers4)->trigger();
        QCOMPARE(application.app.Document().Game(), Game::Numbers4);
        QVERIFY(application.app.Documents().OpenDocumentFile(path));
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
        QCOMPARE(application.app.Document().PlayType(), PlayType::Mini);
        QVERIFY(application.Ticked(id::GameNumbers3));
        QVERIFY(application.Shown(id::MiniRadio));
        QVERIFY(Control<QAbstractButton>(application.View(), id::MiniRadio)->isChecked());
        QCOMPARE(SettingsStore(application.folder.SettingsPath()).ReadGame(), Game::Numbers3);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(GameSwitchTest);

} // namespace kestrun

#include "GameSwitchTest.moc"
