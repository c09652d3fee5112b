/*
 * Drives the running application through switches between ナンバーズ4 and ナンバーズ3 and checks that the
 * document, menu ticks, window title, form layout, settings and histories follow. Each test builds
 * an application of its own, presses controls and menu actions by id, and then compares what the
 * form, the document and the stored settings say. Creating patterns and judging run as jobs, so a
 * test waits for their closing status text before it reads a result. The helper struct at the top
 * holds these steps, and the tests below it combine them with answers queued in the prompter.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "ControlInput.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/DocumentManager.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"

namespace kestrun {
namespace {

// In milliseconds, as qWaitFor takes it. It is only an upper bound: a wait ends as soon as its
// condition holds.
constexpr int kJobTimeout = 60000;

// The controls that are shown for ナンバーズ3 alone; the layout test checks them hidden before the
// switch and visible after it.
constexpr std::array kMiniRowFields{id::MiniRowLabel, id::MiniPrizeEdit, id::MiniWinsEdit,
                                    id::MiniAmountEdit};

// An initialised application with short names for what the tests ask of it. The app, folder and
// prompter members come from TestApplication.
struct GameApplication : TestApplication {
    GameApplication() { app.InitInstance({}); }

    CMainFrame& Frame() { return app.MainFrame(); }
    CKestrunView& View() { return app.View(); }
    bool Ticked(int command) { return Frame().Action(command)->isChecked(); }
    // Asks whether the control would be seen if the view were. Most tests never show the frame,
    // and isVisible() would then be false for every control.
    bool Shown(int id) { return FindControl(View(), id)->isVisibleTo(&View()); }
    bool Enabled(int id) { return FindControl(View(), id)->isEnabled(); }
    // The digit checks have consecutive ids, ten to a position: position 2, digit 3 is
    // FirstDigitCheck + 23.
    void Tick(int position, int digit) { Click(View(), id::FirstDigitCheck + position * 10 + digit); }
    void TickColumn(int position)
    {
        for (int digit = 0; digit < 10; ++digit) {
            Tick(position, digit);
        }
    }
    bool WaitForStatus(const QString& status)
    {
        // Both conditions are needed: the status text alone could be one left by an earlier job.
        // qWaitFor keeps the event loop running meanwhile, and the result is false when the time
        // runs out.
        return QTest::qWaitFor(
            [&] {
                return !View().IsJobPending() && Control<QLineEdit>(View(), id::StatusEdit)->text() == status;
            },
            kJobTimeout);
    }
    QString Text(int id) { return Control<QLineEdit>(View(), id)->text(); }
    QStringList Messages()
    {
        // The texts of all messages the prompter has recorded, in order. An empty list therefore
        // proves that the user was shown nothing.
        QStringList texts;
        for (const auto& message : prompter.messages) {
            texts.append(message.text);
        }
        return texts;
    }
    // Each character committed as an input method commits it, full-width
    // ones included.
    void TypeThroughTheInputMethod(int id, const QString& text)
    {
        // The field is emptied first, so that what it holds at the end comes from the characters
        // sent here alone.
        auto* edit = Control<QLineEdit>(View(), id);
        edit->clear();
        for (const QChar character : text) {
            QInputMethodEvent commit;
            commit.setCommitString(character);
            // sendEvent delivers at once, so each character is accepted or refused before the next
            // is sent. It also leaves the event with the caller, which an event on the stack
            // needs; postEvent would take ownership of it.
            QApplication::sendEvent(edit, &commit);
        }
    }
    // The ミニ plan of the full 十 and 一 columns: 00 to 99.
    void CreateFullMiniPlan()
    {
        // The game comes first, because the ミニ radio is hidden on the ナンバーズ4 form. Position 0 is
        // left alone since ミニ disables it, and the two other columns give 10 × 10 = 100 lines.
        // This only starts the job: the caller has to wait for the status.
        Frame().Action(id::GameNumbers3)->trigger();
        Click(View(), id::MiniRadio);
        TickColumn(1);
        TickColumn(2);
        Click(View(), id::CreatePatternsButton);
    }
    // Where every control of the form stands, and the panels it paints.
    QList<QRect> Geometry()
    {
        // The view's own rectangle stays first, as the layout test reads its size with front().
        QList<QRect> places{QRect(QPoint(0, 0), View().size())};
        // Direct children only: geometry() is relative to the parent, so the places of nested
        // widgets would be in other coordinates.
        for (const QWidget* control : View().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            places.append(control->geometry());
        }
        for (const CKestrunView::Panel& panel : View().Panels()) {
            places.append({panel.outline, panel.headerStrip});
        }
        return places;
    }
    QString GameLabel()
    {
        // The label is taken to be the last item on the tool bar, so an item added after it would
        // break this lookup.
        const auto* toolBar = Frame().findChild<QToolBar*>();
        return qobject_cast<QLabel*>(toolBar->widgetForAction(toolBar->actions().back()))->text();
    }
};

// Qt Test runs each private slot as a test, and a slot with a _data partner once for each row of
// it. The class has Q_OBJECT in a source file, which is why the .moc file has to be included at
// the end.
class GameSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void switchingMakesAnEmptyPlanOfTheGameAndKeepsItInTheSettings()
    {
        GameApplication application;
        // The starting game matters: the trigger below must be a real change.
        QVERIFY(application.Ticked(id::GameNumbers4));
        application.Frame().Action(id::GameNumbers3)->trigger();
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
        QVERIFY(application.Ticked(id::GameNumbers3));
        QVERIFY(!application.Ticked(id::GameNumbers4));
        // windowTitle() returns the text with Qt's [*] placeholder for the modified mark still in
        // it. Only ナンバーズ3 adds its name to the title; the ナンバーズ4 title further down has none.
        QCOMPARE(application.Frame().windowTitle(), QStringLiteral("無題[*] - Kestrun ナンバーズ3"));
        QCOMPARE(application.GameLabel(), Utf8("ナンバーズ3"));
        // Read through a store of its own while the application is still running, so the switch
        // itself must have written the game, not the exit.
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
        // Starts on the same settings path while the first application still exists, so nothing
        // saved at its end can help.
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
        // No answer is queued for this first attempt. The question is asked once and the switch
        // does not take place, so game, play type and tick are still the old ones.
        application.Frame().Action(id::GameNumbers3)->trigger();
        QCOMPARE(application.prompter.messages.size(), 1u);
        QCOMPARE(application.prompter.messages[0].text, Utf8("無題 への変更を保存しますか？"));
        QCOMPARE(application.app.Document().Game(), Game::Numbers4);
        QCOMPARE(application.app.Document().PlayType(), PlayType::Box);
        QVERIFY(application.Ticked(id::GameNumbers4));
        // The answer has to be queued before the trigger, as the question is asked and answered
        // inside it.
        application.prompter.answers.push_back(MessageAnswer::No);
        application.Frame().Action(id::GameNumbers3)->trigger();
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
    }

    // Undo never returns to the other game's plan.
    void aSwitchIsNoStepToUndo()
    {
        GameApplication application;
        Click(application.View(), id::BoxRadio);
        // The enabled states are brought up to date by hand before they are read, here and again
        // after the switch.
        application.Frame().UpdateCommandStates();
        QVERIFY(application.Frame().Action(id::EditUndo)->isEnabled());
        // The click has modified the plan, so the switch asks about saving; No lets it go on
        // without a file.
        application.prompter.answers.push_back(MessageAnswer::No);
        application.Frame().Action(id::GameNumbers3)->trigger();
        application.Frame().UpdateCommandStates();
        QVERIFY(!application.Frame().Action(id::EditUndo)->isEnabled());
        // Shows that the switch did happen, so that the disabled undo is a result of it and not of
        // a refused switch.
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
    }

    void theNumbers3FormShowsThreeColumnsAndItsClasses()
    {
        GameApplication application;
        QVERIFY(!application.Shown(id::MiniRadio));
        // Offset 39 is digit 9 of position 3, the last check of the fourth column.
        QVERIFY(application.Shown(id::FirstDigitCheck + 39));
        QVERIFY(application.Shown(id::ExcludeAllCheck));
        QCOMPARE(Control<QLabel>(application.View(), id::RandomThousandsLabel)->text(), Utf8("千の位"));
        // The three classes of ナンバーズ3 take the first three rows of the
        // exclusions.
        std::vector<int> rows;
        // The rows' heights are noted in the ナンバーズ4 layout, before the switch moves anything.
        for (const int check : {id::ExcludeAllCheck, id::ExcludeTripleCheck, id::ExcludeDoubleDoubleCheck}) {
            rows.push_back(FindControl(application.View(), check)->y());
        }
        application.Frame().Action(id::GameNumbers3)->trigger();
        // The triples move up from the second row to the first, and the doubles and singles follow
        // in the next two. The outer parentheses keep the commas inside the braces from splitting
        // the macro's arguments.
        QCOMPARE((std::vector{FindControl(application.View(), id::ExcludeTripleCheck)->y(),
                              FindControl(application.View(), id::ExcludeDoubleCheck)->y(),
                              FindControl(application.View(), id::ExcludeSingleCheck)->y()}),
                 rows);
        QVERIFY(application.Shown(id::MiniRadio));
        QVERIFY(!application.Shown(id::FirstDigitCheck + 30));
        // Control ids follow the position in the number, not the place value, so with three digits
        // it is the ones button that has no column left.
        QVERIFY(!application.Shown(id::RandomOnesButton));
        QVERIFY(!application.Shown(id::ExcludeAllCheck));
        QVERIFY(!application.Shown(id::ExcludeDoubleDoubleCheck));
        QVERIFY(application.Shown(id::ExcludeTripleCheck));
        // For the same reason the label named for the thousands now reads 百, and the one named for
        // the tens reads 一.
        QCOMPARE(Control<QLabel>(application.View(), id::RandomThousandsLabel)->text(), Utf8("百の位"));
        QCOMPARE(Control<QLabel>(application.View(), id::RandomTensLabel)->text(), Utf8("一の位"));
        // Box and set always leave the triples out; ミニ greys 百.
        Click(application.View(), id::BoxRadio);
        QVERIFY(!application.Enabled(id::ExcludeTripleCheck));
        QVERIFY(application.Enabled(id::FirstDigitCheck));
        Click(application.View(), id::MiniRadio);
        // Only position 0 is disabled; the check at offset 10, digit 0 of position 1, stays
        // usable.
        QVERIFY(!application.Enabled(id::FirstDigitCheck));
        QVERIFY(!application.Enabled(id::RandomThousandsButton));
        QVERIFY(application.Enabled(id::FirstDigitCheck + 10));
    }

    // Its text whole, in the form's font, clear of the group's frame.
    void theMiniRadioShowsItsTextInsideThePlayTypeGroup()
    {
        GameApplication application;
        application.Frame().Action(id::GameNumbers3)->trigger();
        const auto* radio = Control<QAbstractButton>(application.View(), id::MiniRadio);
        const QWidget* group = FindControl(application.View(), id::PlayTypeGroup);
        // Equal widths for the same text show that the radio was not given a smaller font to make
        // it fit.
        QCOMPARE(QFontMetrics(radio->font()).horizontalAdvance(radio->text()),
                 QFontMetrics(application.View().font()).horizontalAdvance(radio->text()));
        // The size hint covers the button's mark and its text, so a control at least that wide
        // does not cut the text off.
        QVERIFY(radio->sizeHint().width() <= radio->width());
        // contentsRect() is in the group's own coordinates, while the radio's geometry is in those
        // of its parent. Moving the rectangle by the group's position makes the two comparable.
        const QRect inside = group->contentsRect().translated(group->pos());
        QVERIFY2(inside.contains(radio->geometry()),
                 qPrintable(QStringLiteral("%1 in %2").arg(radio->geometry().right()).arg(inside.right())));
    }

    void creatingNumbers3PlansFromTheForm_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<bool>("kReduction");
        QTest::addColumn<int>("lines");
        // All three columns full: 10 × 10 × 10 = 1000 lines.
        QTest::newRow("straight") << id::StraightRadio << false << 1000;
        // 210 is the number of three-digit combinations when order does not count and the ten
        // triples are left out: 120 with three different digits and 90 with a pair.
        QTest::newRow("box K削減") << id::BoxRadio << true << 210;
        QTest::newRow("set K削減") << id::SetRadio << true << 210;
        // ミニ has two columns to fill, so 10 × 10 = 100.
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
            // With ミニ the first column is disabled and is skipped; the other play types fill all
            // three.
            if (application.Enabled(id::FirstDigitCheck + position * 10)) {
                application.TickColumn(position);
            }
        }
        // Box and set each have a reduction check of their own, so the one to press depends on the
        // play type.
        if (kReduction) {
            Click(application.View(),
                  playType == id::BoxRadio ? id::KReductionBoxCheck : id::KReductionSetCheck);
        }
        Click(application.View(), id::CreatePatternsButton);
        QVERIFY(application.WaitForStatus(Utf8("パターン作成終了")));
        QCOMPARE(static_cast<int>(application.app.Document().Lines().Size()), lines);
    }

    // 100 lines, one of them 23: one ミニ win, paid at the prize typed after
    // judging.
    void judgingAMiniPlanFromTheWindow()
    {
        GameApplication application;
        application.CreateFullMiniPlan();
        QVERIFY(application.WaitForStatus(Utf8("パターン作成終了")));
        QCOMPARE(static_cast<int>(application.app.Document().Lines().Size()), 100);
        Type(application.View(), id::WinningNumberEdit, QStringLiteral("123"));
        Click(application.View(), id::JudgeButton);
        QVERIFY(application.WaitForStatus(Utf8("結果判定終了")));
        QCOMPARE(application.Text(id::MiniWinsEdit), QStringLiteral("1"));
        QCOMPARE(application.Text(id::StraightWinsEdit), QStringLiteral("0"));
        // No prize known yet: the amount says so, as for the other rows.
        QCOMPARE(application.Text(id::MiniAmountEdit), Utf8("賞金不明"));
        // No second judging follows: typing the prize alone has to recalculate the row's amount, 1
        // × 9200, and the total.
        Type(application.View(), id::MiniPrizeEdit, QStringLiteral("9200"));
        QCOMPARE(application.Text(id::MiniAmountEdit), QStringLiteral("9,200"));
        QCOMPARE(application.Text(id::TotalAmountEdit), QStringLiteral("9,200"));
        // The document holds the amount as the same grouped text that the form shows.
        QCOMPARE(application.app.Document().MiniAmount(), std::string("9,200"));
        QVERIFY(application.Messages().isEmpty());
        QCOMPARE(FindControl(application.View(), id::MiniPrizeEdit)->accessibleName(),
                 Utf8("ミニ 1口の賞金"));
        QCOMPARE(FindControl(application.View(), id::MiniAmountEdit)->accessibleName(),
                 Utf8("ミニ 当選金額"));
    }

    void theMiniPrizeIsCheckedAsTheOthers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("refused");
        // The largest prize allowed, as the message's range 0〜400,000,000 says.
        QTest::newRow("limit") << "400000000"
                               << "400000000" << false;
        // The key that makes the prize wrong is refused; the prize typed
        // before it stays.
        QTest::newRow("over") << "400000001"
                              << "40000000" << true;
        QTest::newRow("letter") << "92a"
                                << "92" << true;
        // Full-width digits and the full-width comma are accepted and kept as their half-width
        // forms.
        QTest::newRow("full-width") << Utf8("９，２００") << "9,200" << false;
    }

    void theMiniPrizeIsCheckedAsTheOthers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        GameApplication application;
        application.Frame().Action(id::GameNumbers3)->trigger();
        application.TypeThroughTheInputMethod(id::MiniPrizeEdit, typed);
        QCOMPARE(application.Text(id::MiniPrizeEdit), kept);
        // The document keeps the prize in Shift JIS, so it is converted before it is compared with
        // the field's text.
        QCOMPARE(FromSjis(application.app.Document().MiniPrize()), kept);
        // Each refused row has one wrong key, so exactly one message is expected. The whole list
        // is compared, which also catches a second one.
        const QStringList expected =
            refused ? QStringList{Utf8("入力された数値は正しくありません。\nミニの賞金: 0〜400,000,000")}
                    : QStringList{};
        QCOMPARE(application.Messages(), expected);
    }

    // The ナンバーズ3 form is one row taller with the parts above in their
    // places; the ナンバーズ4 form after it is the one before it, also in a
    // window on screen.
    void onlyTheNumbers3FormHasTheMiniRow()
    {
        GameApplication application;
        application.Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&application.Frame()));
        const QWidget& view = application.View();
        // Everything is measured before the switch, so that the last part can compare the restored
        // form with it.
        const QList<QRect> numbers4 = application.Geometry();
        const QSize frame = application.Frame().size();
        const auto panels4 = application.View().Panels();
        const auto placeOf = [&view](int control) { return FindControl(view, control)->geometry(); };
        const std::array above{id::LinesTextBox, id::StraightPrizeEdit, id::SetBoxAmountEdit, id::JudgeButton,
                               id::TotalAmountEdit};
        std::map<int, QRect> places4;
        for (const int control : above) {
            places4[control] = placeOf(control);
        }
        for (const int control : kMiniRowFields) {
            QVERIFY(!application.Shown(control));
        }
        application.Frame().Action(id::GameNumbers3)->trigger();
        for (const int control : kMiniRowFields) {
            QVERIFY(application.Shown(control));
        }
        // The height of the added row is measured from the form, as the distance between two
        // neighbouring prize fields. If they stood 26 pixels apart, the view, the frame and its
        // minimum size would each have to be 26 taller.
        const int row = placeOf(id::MiniPrizeEdit).y() - placeOf(id::SetBoxPrizeEdit).y();
        QVERIFY(row > 0);
        // front() is the view's own rectangle, which Geometry() puts first.
        QCOMPARE(view.size(), numbers4.front().size() + QSize(0, row));
        QCOMPARE(application.Frame().size(), frame + QSize(0, row));
        // The minimum grows too, or the window could be made too small for the new row.
        QCOMPARE(application.Frame().minimumSize(), frame + QSize(0, row));
        for (const int control : above) {
            QCOMPARE(placeOf(control), places4[control]);
        }
        const auto panels3 = application.View().Panels();
        QCOMPARE(panels3[0].outline, panels4[0].outline);
        QCOMPARE(panels3[1].outline, panels4[1].outline);
        // Only the bottom edge of the third panel moves, by one row; its top and sides stay.
        QCOMPARE(panels3[2].outline, panels4[2].outline.adjusted(0, 0, 0, row));
        QVERIFY(placeOf(id::MiniAmountEdit).bottom() < panels3[2].outline.bottom());
        application.Frame().Action(id::GameNumbers4)->trigger();
        // Compares the view, every direct child and every panel at once, hidden controls included.
        QCOMPARE(application.Geometry(), numbers4);
        QCOMPARE(application.Frame().size(), frame);
        QVERIFY(!application.Shown(id::MiniPrizeEdit));
    }

    void theFormsControlsNeitherOverlapNorLeaveTheirPanels_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("playType");
        QTest::newRow("ナンバーズ4") << id::GameNumbers4 << id::StraightRadio;
        QTest::newRow("ナンバーズ3") << id::GameNumbers3 << id::StraightRadio;
        // ミニ gets a row of its own because the play type can change which controls are shown or
        // enabled.
        QTest::newRow("ナンバーズ3 ミニ") << id::GameNumbers3 << id::MiniRadio;
    }

    // Group boxes hold controls; everything else stands apart, inside a
    // painted panel or its header strip.
    void theFormsControlsNeitherOverlapNorLeaveTheirPanels()
    {
        QFETCH(int, game);
        QFETCH(int, playType);
        GameApplication application;
        application.Frame().Action(game)->trigger();
        Click(application.View(), playType);
        QList<const QWidget*> controls;
        for (const QWidget* control : application.View().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden controls may share a place with visible ones, as the exclusion classes of the
            // two games share rows, so they are left out.
            if (control->isVisibleTo(&application.View()) &&
                qobject_cast<const QGroupBox*>(control) == nullptr) {
                controls.append(control);
            }
        }
        // Names a control in a failure by its id and class.
        const auto name = [](const QWidget* control) {
            return QString::number(ControlIdOf(*control)) + QLatin1Char(' ') +
                   QString::fromLatin1(control->metaObject()->className());
        };
        const auto panels = application.View().Panels();
        for (qsizetype k = 0; k < controls.size(); ++k) {
            const QRect place = controls[k]->geometry();
            // united() gives the smallest rectangle around outline and strip, so a control that
            // crosses the line between the two still counts as inside.
            QVERIFY2(std::ranges::any_of(panels,
                                         [&place](const CKestrunView::Panel& panel) {
                                             return panel.outline.united(panel.headerStrip).contains(place);
                                         }),
                     qPrintable(name(controls[k])));
            // Starting at k + 1 compares each pair once: for three controls 0/1, 0/2 and 1/2.
            for (qsizetype other = k + 1; other < controls.size(); ++other) {
                QVERIFY2(!place.intersects(controls[other]->geometry()),
                         qPrintable(name(controls[k]) + QStringLiteral(" / ") + name(controls[other])));
            }
        }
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
        // The file name is queued first, since SaveAs asks for it while it runs.
        application.prompter.fileNames.push_back(path);
        QVERIFY(application.app.Documents().SaveAs());
        // The plan has just been saved, so this switch needs no answer about unsaved changes.
        application.Frame().Action(id::GameNumbers4)->trigger();
        QCOMPARE(application.app.Document().Game(), Game::Numbers4);
        // Opening the file has to bring back more than the lines: the game, the play type, the
        // menu tick, the form and the stored setting.
        QVERIFY(application.app.Documents().OpenDocumentFile(path));
        QCOMPARE(application.app.Document().Game(), Game::Numbers3);
        QCOMPARE(application.app.Document().PlayType(), PlayType::Mini);
        QVERIFY(application.Ticked(id::GameNumbers3));
        QVERIFY(application.Shown(id::MiniRadio));
        QVERIFY(Control<QAbstractButton>(application.View(), id::MiniRadio)->isChecked());
        QCOMPARE(SettingsStore(application.folder.SettingsPath()).ReadGame(), Game::Numbers3);
    }

    // A ナンバーズ3 plan is judged from its own game's history: both games
    // hold draw 7000, with other numbers and prizes, and the plan takes
    // ナンバーズ3's number and its ミニ prize.
    void aNumbers3PlanIsJudgedFromItsOwnGamesHistory()
    {
        GameApplication application;
        // The two lists differ in length as well as in values: ナンバーズ3 has a fifth prize, the 8400
        // that is expected below as the ミニ prize.
        StoreDraw(application.app.Session().History(Game::Numbers4), "0412", {900000, 37500, 468700, 18700});
        StoreDraw(application.app.Session().History(Game::Numbers3), "412",
                  {84700, 14100, 49400, 7000, 8400});
        application.CreateFullMiniPlan();
        QVERIFY(application.WaitForStatus(Utf8("パターン作成終了")));
        CKestrunDoc& doc = application.app.Document();
        // Only the draw number is given. The winning number and the prize must then come from the
        // history when the plan is judged.
        doc.SetDrawNumber("7000");
        Click(application.View(), id::JudgeButton);
        QVERIFY(application.WaitForStatus(Utf8("結果判定終了")));
        QCOMPARE(doc.WinningNumber(), std::string("412"));
        QCOMPARE(doc.MiniPrize(), std::string("8,400"));
        QCOMPARE(doc.MiniWins(), 1);
        QVERIFY(application.Messages().isEmpty());
        application.Frame().UpdateCommandStates();
        QVERIFY(application.Frame().Action(id::ResultDownload)->isEnabled());
    }

private:
    // Stores draw 7000 in the given history. The prizes are written by index in the order given,
    // and those beyond the list are left untouched.
    static void StoreDraw(HistoryStore& store, const std::string& winningNumber,
                          std::vector<std::int64_t> prizes)
    {
        // The changes are made inside the callback on the state that Write hands over; returning
        // an empty expected reports success.
        const auto written = store.Write([&](HistoryState& state) -> std::expected<void, SjisMessage> {
            state.database.InsertDraw("7000", winningNumber);
            DrawDetails& details = state.details.At("7000");
            for (std::size_t k = 0; k < prizes.size(); ++k) {
                details.prizes[k] = prizes[k];
            }
            return {};
        });
        // A failed check here leaves only this helper: the calling test is marked as failed but
        // still runs on.
        QVERIFY(written.has_value());
    }
};

} // namespace

KESTRUN_WINDOW_TEST(GameSwitchTest);

} // namespace kestrun

#include "GameSwitchTest.moc"
