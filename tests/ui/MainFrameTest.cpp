/*
 * Checks the main window from the outside: how it starts, its size and layout, its menus and
 * toolbar, the state and help texts of its commands, and how plans are opened, dropped and closed.
 * Most tests start a fresh application, call InitInstance and then work through the frame's
 * actions, found by command id, and compare the document, the status bar or the recorded messages.
 * Answers to message boxes are queued in the prompter before the step that asks. States that the
 * frame refreshes from the event loop are awaited with the QTRY macros or brought up to date with
 * UpdateCommandStates.
 */
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <vector>

#include "PlanSetup.h"
#include "TestApplication.h"
#include "WindowFixtures.h"
#include "WindowTestMain.h"
#include "database/HistoryImport.h"
#include "document/KestrunDoc.h"
#include "platform/DialogBuilder.h"
#include "platform/QtTranslations.h"
#include "resources/CommandStrings.h"
#include "resources/ResourceIds.h"
#include "ui/AboutDialog.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"

namespace kestrun {
namespace {

// The commands of a menu, with 0 for a separator and -1 for a submenu; the
// placeholder of an empty recent-file list is no command and is left out.
std::vector<int> CommandsOf(const CMainFrame& frame, const QMenu& menu)
{
    std::vector<int> commands;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            commands.push_back(0);
        } else if (action->menu() != nullptr) {
            commands.push_back(-1);
        } else {
            // The frame finds an action by id but not an id by action, so each id below 60000 is
            // tried. An action without an id matches none and adds nothing, which is how the
            // placeholder drops out.
            for (int id = 1; id < 60000; ++id) {
                if (frame.Action(id) == action) {
                    commands.push_back(id);
                }
            }
        }
    }
    return commands;
}

// The texts keep their "&" mnemonic marks and any tab with a shortcut, so expected values must
// contain them too.
QStringList TextsOf(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions) {
        texts.append(action->text());
    }
    return texts;
}

// Drags the file over the window and drops it where the window accepts it;
// returns whether it did.
bool Drop(QWidget& target, const QString& path)
{
    // Both events only point to this object. It may live on the stack because sendEvent returns
    // after the event has been handled.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    // A real drag sends no drop to a window that refused it on entering, so the drop is not sent
    // here either.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

class MainFrameTest final : public QObject
{
    Q_OBJECT

private slots:
    // The start without a file: no message appears and the plan is empty and unmodified, which is
    // the ground state the other tests build on.
    void startingWithoutArgumentsGivesAnUnmodifiedEmptyPlanInAFrameOfItsLeastSize()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        const CKestrunDoc& plan = application.app.Document();
        QVERIFY(!plan.IsModified());
        QVERIFY(plan.Lines().Empty());
        QCOMPARE(plan.StraightAmount(), std::string("0"));
        CMainFrame& frame = application.app.MainFrame();
        // "[*]" shows as "*" while the plan has unsaved changes.
        QCOMPARE(frame.windowTitle(), QStringLiteral("無題[*] - Kestrun"));
        QVERIFY(!frame.isWindowModified());
        // At most 800 × 600, the least that shows the form it holds; the
        // player may enlarge it.
        QVERIFY(frame.width() <= 800 && frame.height() <= 600);
        // The frame opens at exactly its minimum size, and so does the form inside it. A larger
        // start size would pass the 800 × 600 check but fail here.
        QCOMPARE(frame.size(), frame.minimumSize());
        QCOMPARE(frame.centralWidget()->size(), frame.centralWidget()->minimumSize());
        QVERIFY(frame.maximumWidth() > 2000 && frame.maximumHeight() > 2000);
        QVERIFY(frame.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(frame.StartDirectory(), QDir::currentPath());
        QVERIFY(application.prompter.messages.empty());
    }

    // Grown, the frame gives the room to the lines' box, whose results run
    // wide: what lies under it and the judging area keep to the bottom, the
    // grid stays, the panels follow. Another plan keeps the chosen size.
    void aLargerFrameGivesItsRoomToTheLinesBox()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        const CKestrunView& view = application.app.View();
        // Shown before resizing, because Qt holds back the resize event of a hidden widget until
        // it is shown, and the controls would not have moved yet.
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Looks up the control's geometry anew at each call, so the same helper serves for the
        // places before and after the resize.
        const auto place = [&view](int id) { return FindControl(view, id)->geometry(); };
        const QRect box = place(id::LinesTextBox);
        const QRect extract = place(id::ExtractButton);
        const QRect judge = place(id::JudgeButton);
        const QRect prize = place(id::SetBoxPrizeEdit);
        // The last of the grid's 40 cells. If it does not move, the grid has neither shifted nor
        // stretched.
        const QRect digit = place(id::FirstDigitCheck + 39);
        // The outlines before the resize, kept for comparison with those the view reports
        // afterwards.
        const auto panels = view.Panels();
        const QSize grown = frame.size() + QSize(300, 200);
        frame.resize(grown);
        // The added 300 × 200 goes to the box itself: its left and top edges stay, while the right
        // edge moves by 300 and the bottom edge by 200.
        QCOMPARE(place(id::LinesTextBox), box.adjusted(0, 0, 300, 200));
        QCOMPARE(place(id::ExtractButton), extract.translated(0, 200));
        QCOMPARE(place(id::JudgeButton), judge.translated(0, 200));
        QCOMPARE(place(id::SetBoxPrizeEdit), prize.translated(0, 200));
        QCOMPARE(place(id::FirstDigitCheck + 39), digit);
        // The first panel becomes 200 taller but no wider, the second grows both ways, and the
        // third moves down by 200 with its height unchanged and becomes 300 wider. Its header
        // strip must follow in the same way.
        QCOMPARE(view.Panels()[0].outline, panels[0].outline.adjusted(0, 0, 0, 200));
        QCOMPARE(view.Panels()[1].outline, panels[1].outline.adjusted(0, 0, 300, 200));
        QCOMPARE(view.Panels()[2].outline, panels[2].outline.adjusted(0, 200, 300, 200));
        QCOMPARE(view.Panels()[2].headerStrip, panels[2].headerStrip.adjusted(0, 200, 300, 200));
        frame.Action(id::FileNew)->trigger();
        // A new plan must not set the frame back to its least size.
        QCOMPARE(frame.size(), grown);
    }

    // The path given at the start is opened before InitInstance returns, so document and title can
    // be checked without waiting.
    void startingWithASavedPlanOpensIt()
    {
        TestApplication application;
        const QString path = application.folder.SavePlan("start.krn", "5678");
        QVERIFY(application.app.InitInstance({path}));
        QCOMPARE(application.app.Document().DrawNumber(), std::string("5678"));
        QCOMPARE(application.app.MainFrame().windowTitle(), QStringLiteral("start.krn[*] - Kestrun"));
    }

    // InitInstance reports the failure by returning false after one message. The document still
    // exists then and is empty, so it can be read.
    void startingWithAnUnreadablePlanShowsTheMessageAndEnds()
    {
        TestApplication application;
        const QString path = application.folder.WriteFile("bad.krn", QByteArray("\xff\xff", 2));
        QVERIFY(!application.app.InitInstance({path}));
        QCOMPARE(application.prompter.messages.size(), 1u);
        QCOMPARE(application.prompter.messages[0].text, QStringLiteral("予期しないファイル形式です。"));
        QVERIFY(application.app.Document().Lines().Empty());
    }

    void theMenuBarHoldsMenu128()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        const QList<QAction*> popups = frame.menuBar()->actions();
        QCOMPARE(TextsOf(popups),
                 (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                              QStringLiteral("ゲーム(&G)"), QStringLiteral("データベース(&B)"),
                              QStringLiteral("ダウンロード(&D)"), QStringLiteral("設定(&O)"),
                              QStringLiteral("ヘルプ(&H)")}));
        // The pop-ups are taken by position from here on, which is sound because their titles and
        // order were compared just before.
        const std::vector<int> file = CommandsOf(frame, *popups[0]->menu());
        // The two -1 entries are submenus. The four recent-file entries are listed even while
        // hidden, since actions() returns hidden actions too.
        const std::vector<int> expectedFile = {id::FileNew,
                                               id::FileOpen,
                                               id::FileSave,
                                               id::FileSaveAs,
                                               0,
                                               -1,
                                               -1,
                                               0,
                                               id::FirstRecentFile,
                                               id::FirstRecentFile + 1,
                                               id::FirstRecentFile + 2,
                                               id::FirstRecentFile + 3,
                                               0,
                                               id::AppExit};
        QCOMPARE(file, expectedFile);
        // Position 5 follows the four file commands and the separator, so it is the first of the
        // two submenus.
        QMenu* print = popups[0]->menu()->actions()[5]->menu();
        QCOMPARE(CommandsOf(frame, *print), (std::vector<int>{id::MarkSheetPrint, id::MarkSheetPreview,
                                                              id::LinesPrint, id::ResultPrint}));
        QCOMPARE(CommandsOf(frame, *popups[1]->menu()), (std::vector<int>{id::EditUndo, id::EditRedo}));
        QCOMPARE(frame.Action(id::EditUndo)->text(), QStringLiteral("元に戻す(&U)\tCtrl+Z"));
        QCOMPARE(frame.Action(id::EditRedo)->text(), QStringLiteral("やり直し(&R)\tCtrl+Y"));
        QCOMPARE(CommandsOf(frame, *popups[2]->menu()),
                 (std::vector<int>{id::GameNumbers4, id::GameNumbers3}));
        QCOMPARE(frame.Action(id::GameNumbers3)->text(), QStringLiteral("ナンバーズ3(&3)"));
        QCOMPARE(CommandsOf(frame, *popups[3]->menu()),
                 (std::vector<int>{id::DataBaseManagement, id::HistoryImport, id::HistoryExport,
                                   id::DataAnalysis, id::NumberPrediction, id::PatternPrediction,
                                   id::PredictionExtract, id::BackTest, id::PayoutTrends, 0, id::LedgerAdd,
                                   id::Ledger, 0, id::LineFilter}));
        QCOMPARE(frame.Action(id::LineFilter)->text(), QStringLiteral("フィルター(&F)..."));
        QCOMPARE(frame.Action(id::AppAbout)->text(), QStringLiteral("バージョン情報 Kestrun(&A)..."));
        QCOMPARE(frame.Action(id::FileNew)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(frame.Action(id::FileOpen)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(frame.Action(id::FileSave)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(frame.Action(id::EditUndo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(frame.Action(id::EditRedo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    }

    void theToolbarHoldsItsButtonsInOrderWithPromptsAndTooltips()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        const auto* toolBar = frame.findChild<QToolBar*>();
        QVERIFY(toolBar != nullptr);
        // One entry for each toolbar action, in order. The expected ids are written as plain
        // numbers, so a changed id constant fails here too.
        std::vector<int> buttons;
        for (QAction* action : toolBar->actions()) {
            // Starts as 0 and is replaced when an id matches. Separators and the label keep the 0,
            // which is why the expected list ends in two zeros: the separator and the game's name.
            buttons.push_back(0);
            for (const int id :
                 {id::FileNew, id::FileOpen, id::FileSave, id::DataBaseManagement, id::DataAnalysis,
                  id::NumberPrediction, id::PatternPrediction, id::PredictionExtract, id::LineFilter,
                  id::LedgerAdd, id::Ledger, id::ResultDownload, id::MarkSheetPrint, id::AppAbout}) {
                if (frame.Action(id) == action) {
                    buttons.back() = id;
                    QVERIFY(!action->icon().isNull());
                }
            }
        }
        // After the buttons, a separator and the current game's name.
        QCOMPARE(buttons, (std::vector<int>{57600, 57601, 57603, 0, 153, 150, 160, 154,   157, 32800,
                                            0,     32810, 32813, 0, 136, 0,   130, 57664, 0,   0}));
        // The label was added as a widget, so it can only be reached through the action that
        // stands for it. The cast gives null if the last entry is something else.
        const auto* game = qobject_cast<QLabel*>(toolBar->widgetForAction(toolBar->actions().back()));
        QVERIFY(game != nullptr);
        QCOMPARE(game->text(), QStringLiteral("ナンバーズ4"));
        // The tooltip and the status tip are separate texts: the same command may word them
        // differently, as the data analysis does below.
        QCOMPARE(frame.Action(id::Ledger)->toolTip(), QStringLiteral("購入記録"));
        QCOMPARE(frame.Action(id::DataAnalysis)->statusTip(), QStringLiteral("データ分析"));
        QCOMPARE(frame.Action(id::DataAnalysis)->toolTip(), QStringLiteral("データの分析"));
        QCOMPARE(frame.Action(id::FileSaveAs)->toolTip(), QStringLiteral("名前をつけて保存"));
        QCOMPARE(frame.Action(id::AppAbout)->statusTip(),
                 QStringLiteral("プログラム情報、バージョン、著作権を表示します。"));
    }

    void aHighlightedCommandShowsItsPromptInPlaceOfTheIdleText()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Sends the status tip as pointing at the menu item would, without needing an open menu.
        frame.Action(id::FileOpen)->showStatusText(&frame);
        QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("既存のファイルを開く"));
        // A temporary message covers the ordinary widgets of a status bar until it is cleared, so
        // the idle pane must disappear and then return.
        QVERIFY(!frame.IdlePane().isVisible());
        frame.statusBar()->clearMessage();
        QVERIFY(frame.IdlePane().isVisible());
    }

    void saveIsEnabledOnlyWhileModifiedAndLaterWindowsStayDisabled()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        QVERIFY(!frame.Action(id::FileSave)->isEnabled());
        // These need neither lines nor an analysis, so they are available from the start.
        for (const int id :
             {id::FileNew, id::FileOpen, id::FileSaveAs, id::AppExit, id::AppAbout, id::ResultDownload,
              id::DataBaseManagement, id::DataAnalysis, id::PrintSetting}) {
            QVERIFY2(frame.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        // These stay greyed because a new plan has no lines, no judged result, no analysis and
        // nothing to undo or redo. The id is printed on a failure, since the loop hides which
        // command it was.
        for (const int id :
             {id::MarkSheetPrint, id::MarkSheetPreview, id::PatternPrediction, id::PredictionExtract,
              id::NumberPrediction, id::ResultPrint, id::LinesTextOutput, id::ResultTextOutput,
              id::LinesPrint, id::EditUndo, id::EditRedo}) {
            QVERIFY2(!frame.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        application.app.Document().SetModifiedFlag();
        // The frame refreshes its commands from the event loop, not inside SetModifiedFlag, so the
        // check has to wait.
        QTRY_VERIFY(frame.Action(id::FileSave)->isEnabled());
        QVERIFY(frame.isWindowModified());
    }

    // A greyed command says what a player must do first, in its status tip
    // and tooltip; once it can run, it shows its own again.
    void aGreyedCommandSaysWhy()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        // True only when the command is greyed and both of its texts give the reason. An enabled
        // command with the right text fails as well.
        const auto says = [&frame](int id, const QString& reason) {
            const QAction& action = *frame.Action(id);
            return !action.isEnabled() && action.statusTip() == reason && action.toolTip() == reason;
        };
        for (const int id : {id::NumberPrediction, id::PatternPrediction, id::PredictionExtract}) {
            QVERIFY2(says(id, QStringLiteral("先に「データ分析」で分析してください。")),
                     qPrintable(QString::number(id)));
        }
        for (const int id : {id::LineFilter, id::LedgerAdd, id::MarkSheetPrint, id::MarkSheetPreview,
                             id::LinesTextOutput, id::LinesPrint}) {
            QVERIFY2(says(id, QStringLiteral("買い目がありません。")), qPrintable(QString::number(id)));
        }
        QVERIFY(says(id::ResultTextOutput, QStringLiteral("先に結果判定してください。")));
        // The pointer over the greyed item in its menu shows the reason in
        // the status bar.
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QAction* pattern = frame.Action(id::PatternPrediction);
        // The menu is searched for by the action it holds, not by its position in the menu bar.
        QMenu* database = nullptr;
        for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>()) {
            database = menu->actions().contains(pattern) ? menu : database;
        }
        QVERIFY(database != nullptr);
        database->popup(frame.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(database));
        // Moves the pointer to the middle of the greyed item. The message arrives through events,
        // so it is awaited.
        QTest::mouseMove(database, database->actionGeometry(pattern).center());
        QTRY_COMPARE(frame.statusBar()->currentMessage(),
                     QStringLiteral("先に「データ分析」で分析してください。"));
        // An open pop-up takes the mouse and keyboard input, so it is closed before the test goes
        // on.
        database->hide();

        // Marks an analysis as available without running one, which is all that the prediction
        // commands wait for. The states are then updated by hand.
        application.app.Session().SetAnalysisAvailable(true);
        frame.UpdateCommandStates();
        QAction& prediction = *frame.Action(id::NumberPrediction);
        QVERIFY(prediction.isEnabled());
        // The command's own texts come from the string table, so this part follows a rewording
        // there. The check for a value must come before the accesses below.
        const auto own = FindCommandString(id::NumberPrediction);
        QVERIFY(own.has_value());
        QCOMPARE(prediction.statusTip(), QString::fromUtf8(own->prompt));
        QCOMPARE(prediction.toolTip(), QString::fromUtf8(own->tooltip));
        // A single line in the plan is enough to enable the filter and bring back its own tooltip.
        AppendLine(application.app.Document(), NumberPattern{{1, 2, 3, 4}});
        frame.UpdateCommandStates();
        QVERIFY(frame.Action(id::LineFilter)->isEnabled());
        QCOMPARE(frame.Action(id::LineFilter)->toolTip(), QStringLiteral("フィルター"));
    }

    // Without a history the status bar says where to get one; with one, and
    // as soon as one is taken in, it is ready.
    void aFirstStartWithoutAHistorySaysWhereToGetOne()
    {
        TestApplication application;
        // Set up before InitInstance, so the start finds the data folder of this test and no
        // history in it. It has to live until the test ends.
        const UserDataFolder data(application.folder.folder.PathOf("data"));
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        QTRY_COMPARE(
            frame.IdlePane().text(),
            QStringLiteral("履歴がありません。「データベース」の「管理」か「インポート」で取り込めます。"));
        // One row under the header is enough for a history. The import goes straight to the
        // history and not through the menu, so the idle text must follow the data by itself.
        QVERIFY(ImportHistory(application.app.Session().History(), "draw_no,winning_number\n1,1149\n"));
        QTRY_COMPARE(frame.IdlePane().text(), QStringLiteral("レディ"));
        // Each game's history is its own: playing ナンバーズ3 asks for its one.
        frame.Action(id::GameNumbers3)->trigger();
        QTRY_COMPARE(
            frame.IdlePane().text(),
            QStringLiteral(
                "ナンバーズ3の履歴がありません。「データベース」の「管理」か「インポート」で取り込めます。"));
        // The row has a winning number of three digits, as this game needs, and goes to this
        // game's own history. The import above did not count for it.
        QVERIFY(ImportHistory(application.app.Session().History(Game::Numbers3),
                              "draw_no,winning_number\n1,191\n"));
        QTRY_COMPARE(frame.IdlePane().text(), QStringLiteral("レディ"));
    }

    // Every item of a menu has its own mnemonic, the program's own items too.
    void eachMenusMnemonicsAreUnique()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>()) {
            // Started anew for each menu: the same letter may serve in two menus, but not twice in
            // one.
            QSet<QChar> seen;
            for (const QAction* action : menu->actions()) {
                const QString text = action->text();
                const qsizetype amp = text.indexOf(QLatin1Char('&'));
                // Recent-file entries begin with "&" and their number. They are skipped together
                // with separators and entries without a text.
                if (action->isSeparator() || text.isEmpty() || text.startsWith(QLatin1Char('&'))) {
                    continue; // the recent files number themselves
                }
                // A visible item must have a mnemonic. Hidden items and the recent-file
                // placeholder may go without one.
                QVERIFY2(amp >= 0 || !action->isVisible() || text == QStringLiteral("最近使ったファイル"),
                         qPrintable(text));
                if (amp >= 0) {
                    // The letter after the "&" is the key: "フィルター(&F)..." gives F. It is put in
                    // upper case because the keys do not distinguish case, so "&f" and "&F" would
                    // clash.
                    const QChar key = text.at(amp + 1).toUpper();
                    QVERIFY2(!seen.contains(key), qPrintable(menu->title() + QLatin1Char(' ') + text));
                    seen.insert(key);
                }
            }
        }
        // The loop above lets a hidden item pass without a mnemonic. These four are checked by
        // name, whether they are visible or not.
        for (const int id : {id::HistoryImport, id::HistoryExport, id::LineFilter, id::BackTest}) {
            QVERIFY2(frame.Action(id)->text().contains(QLatin1Char('&')),
                     qPrintable(frame.Action(id)->text()));
        }
    }

    void openingAPlanListsItAmongTheRecentFiles()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        const QString path = application.folder.SavePlan("listed.krn", "1");
        // Opened through the same document list that the application uses, so the recent files are
        // updated without a file dialog.
        QVERIFY(application.app.Documents().OpenDocumentFile(path));
        QAction* first = application.app.MainFrame().Action(id::FirstRecentFile);
        QVERIFY(first->isVisible());
        // The entry is "&1", a space and the full path in the platform's own separators. The "&"
        // makes the number the mnemonic.
        QCOMPARE(first->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(path));
        // Only one plan was opened, so the second place stays hidden.
        QVERIFY(!application.app.MainFrame().Action(id::FirstRecentFile + 1)->isVisible());
    }

    void droppingAPlanAsksAboutTheModifiedOneAndOpensIt()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        application.app.Document().SetModifiedFlag();
        // The answer is queued before the drop, because the question is asked while the drop event
        // is being handled. No gives up the changes and lets the new plan open.
        application.prompter.answers.push_back(MessageAnswer::No);
        QVERIFY(Drop(application.app.MainFrame(), application.folder.SavePlan("dropped.krn", "777")));
        QCOMPARE(application.prompter.messages.size(), 1u);
        QCOMPARE(application.app.Document().DrawNumber(), std::string("777"));

        // A file of another type must be refused, and the plan opened before it must stay.
        QVERIFY(!Drop(application.app.MainFrame(), application.folder.WriteFile("notes.txt", "text")));
        QCOMPARE(application.app.Document().DrawNumber(), std::string("777"));
    }

    void closingAsksToSaveTheModifiedPlan()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        frame.show();
        application.app.Document().SetModifiedFlag();
        // One answer for each attempt to close, used in this order: Cancel keeps the window open,
        // No closes it without saving. Two recorded messages show that the second attempt asked
        // again.
        application.prompter.answers = {MessageAnswer::Cancel, MessageAnswer::No};
        QVERIFY(!frame.close());
        QVERIFY(frame.isVisible());
        QVERIFY(frame.close());
        QCOMPARE(application.prompter.messages.size(), 2u);
    }

    // The translator is asked directly, by context and source text, so neither an application nor
    // an open dialog is needed.
    void qtsOwnDialogsSpeakJapanese()
    {
        const std::unique_ptr<QTranslator> translations = JapaneseQtTranslations();
        // Checked first, because the lines below go through the pointer.
        QVERIFY(translations != nullptr);
        QCOMPARE(translations->translate("QFileDialog", "Save As"), QStringLiteral("名前を付けて保存"));
        QCOMPARE(translations->translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    }

    void theAboutBoxShowsTheVersionOnLightYellow()
    {
        AboutDialog about(nullptr);
        QCOMPARE(about.windowTitle(), QStringLiteral("バージョン情報 Kestrun"));
        QCOMPARE(about.palette().color(QPalette::Window), QColor(255, 255, 153));
        // The label with the picture is found by the frame's own id. A missing image resource
        // would leave its pixmap null.
        QVERIFY(!Control<QLabel>(about, id::MainFrame)->pixmap().isNull());
        QStringList texts;
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        // The version line must match a label's whole text, so it has to be changed here with each
        // new version.
        QVERIFY(texts.contains(QStringLiteral("Kestrun Version 3.5.2")));
        auto* ok = Control<QPushButton>(about, id::Ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        about.show();
        // The click is handled at once, so the result can be read straight after it. The dialog
        // was only shown, not executed, and so nothing blocks the test.
        ok->click();
        QCOMPARE(about.result(), static_cast<int>(QDialog::Accepted));
    }
};

} // namespace

KESTRUN_WINDOW_TEST(MainFrameTest);

} // namespace kestrun

#include "MainFrameTest.moc"
