/*
 * Runs the real application inside a Qt test and works it the way a user would, then checks the
 * form's controls, the document behind them and the files written. A local Application fixture
 * starts the program with its view, and the tests click and type through its helpers by control
 * id. Creation, extraction, judging and downloads end through the event loop, so a test waits for
 * a status text before it reads results. Answers to dialogs, file names and server addresses have
 * to be in place before the command that uses them, because a modal dialog holds the test until it
 * closes.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <thread>

#include "ModalDialog.h"
#include "MonthPageBuilder.h"
#include "OperatorSite.h"
#include "PlanSetup.h"
#include "ResultsServer.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "core/text/Sjis.h"
#include "database/DataBaseLocation.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "document/DocumentFile.h"
#include "platform/DialogBuilder.h"
#include "platform/DocumentManager.h"
#include "platform/FileFilter.h"
#include "platform/SjisText.h"
#include "platform/UpDownControl.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/ResultsServerDialog.h"

namespace kestrun {
namespace {

// A long creation is waited for this long at most.
constexpr int kJobTimeout = 60000;

// The order is the digit position, 0 for thousands to 3 for ones, so an index here matches the
// position in a list of typed texts. Changing it would put axis digits in the wrong edits.
constexpr std::array kAxisEdits{id::axis::ThousandsEdit, id::axis::HundredsEdit, id::axis::TensEdit,
                                id::axis::OnesEdit};

// The application with its view in the frame, as the program starts it.
struct Application : TestApplication {
    // The base class with its temporary folder is built first, then the members, then this body.
    // The data folder is therefore in place by the time the program starts and opens its history.
    Application()
    {
        // The view pointer is taken after the start, since the fixture relies on the start to have
        // made it. The helpers below dereference it without a check.
        app.InitInstance({});
        view = &app.View();
    }

    // A history of its own: judging keeps what it downloads.
    const UserDataFolder userData{folder.folder.PathOf("data")};

    QString Text(int id) const { return Control<QLineEdit>(*view, id)->text(); }
    QString Lines() const { return Control<QPlainTextEdit>(*view, id::LinesTextBox)->toPlainText(); }
    QAbstractButton& Button(int id) const { return *Control<QAbstractButton>(*view, id); }
    // QWidget::isEnabled also answers false when a parent is disabled, so this tells whether the
    // user could use the control, not just how its own flag was set.
    bool Enabled(int id) const { return FindControl(*view, id)->isEnabled(); }
    // QAbstractButton::click does nothing on a disabled button. A test that clicks too early, such
    // as a K-reduction box before its play type is chosen, gets no error here, just a missing
    // effect later.
    void Click(int id) const { Button(id).click(); }
    // The forty digit buttons have consecutive ids, ten to a position: Tick(2, 3) clicks
    // FirstDigitCheck + 23. A click toggles, so a second Tick of the same digit takes it away
    // again.
    void Tick(int position, int digit) const { Click(id::FirstDigitCheck + position * 10 + digit); }
    void TickAll() const
    {
        // This toggles the cells rather than setting them, so it fills the grid only when no digit
        // was ticked before the call.
        for (int cell = 0; cell < 40; ++cell) {
            Click(id::FirstDigitCheck + cell);
        }
    }
    // Replaces the text as a user would. QLineEdit::clear changes the text without the textEdited
    // signal, and the keys that follow raise it one by one, so a check made per key runs on the
    // partial texts too. An empty text sends no key and leaves the field just cleared.
    void Type(int id, const QString& text) const
    {
        auto* edit = Control<QLineEdit>(*view, id);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Each character committed as an input method commits it, full-width
    // ones included.
    void TypeThroughTheInputMethod(int id, const QString& text) const
    {
        auto* edit = Control<QLineEdit>(*view, id);
        edit->clear();
        // One event per character, sent synchronously, lets the field react to a character before
        // the next arrives. A whole string in a single commit would be checked once, as a paste
        // is, and would not show which character was refused.
        for (const QChar character : text) {
            QInputMethodEvent commit;
            commit.setCommitString(character);
            QApplication::sendEvent(edit, &commit);
        }
    }
    bool WaitForStatus(const QString& status) const
    {
        // Both conditions are needed. The status of an earlier job may be the same text, as when
        // patterns are created twice, and would match at once if the pending flag were not looked
        // at. qWaitFor runs the event loop while it waits, which lets the job's completion reach
        // the view. The answer is false after the timeout.
        return QTest::qWaitFor([&] { return !view->IsJobPending() && Status() == status; }, kJobTimeout);
    }
    bool WaitForJob() const { return WaitForStatus(Utf8("パターン作成終了")); }
    // Types the winning number and judges; true once the judging has ended.
    bool Judge(const QString& winningNumber) const
    {
        // A refused winning number starts no job, and this would then wait out the full timeout
        // before it answers false. Tests of refusals click the button themselves for that reason.
        Type(id::WinningNumberEdit, winningNumber);
        Click(id::JudgeButton);
        return WaitForStatus(Utf8("結果判定終了"));
    }
    // Starts box creation with K-reduction on the full grid and returns once
    // the job has reached the reduction (progress 30), still running.
    void StartFullGridKReduction() const
    {
        TickAll();
        // The play type comes first: the K-reduction box is disabled until Box is chosen, and a
        // click on it before that would be lost.
        Click(id::BoxRadio);
        Click(id::KReductionBoxCheck);
        Click(id::CreatePatternsButton);
        constexpr int kReductionProgress = 30;
        // The loop yields the processor but runs no event loop, so a completion queued for the
        // view stays unhandled and the caller still finds the job pending. The pending test ends
        // the loop when creation was refused and no progress would come.
        while (view->IsJobPending() && view->JobProgress() < kReductionProgress) {
            std::this_thread::yield();
        }
    }
    // Creates the 10 lines 0000..0009 (ones 0..9, the rest 0).
    void CreateTenLines() const
    {
        // Needs an empty grid, because the ticks toggle. One digit in three positions and ten in
        // the last give 1 × 1 × 1 × 10 = 10 lines, in ascending order, so line n holds the number
        // n - 1.
        for (int position = 0; position < 3; ++position) {
            Tick(position, 0);
        }
        for (int digit = 0; digit < 10; ++digit) {
            Tick(3, digit);
        }
        Click(id::CreatePatternsButton);
        // QVERIFY returns from the function it stands in. Here a failure is recorded and this
        // helper ends, but the calling test goes on with whatever lines there are.
        QVERIFY(WaitForJob());
    }
    // The line numbers in the text box.
    QStringList Numbers() const
    {
        QStringList numbers;
        // From "00003:   [ 0003 ]" the text after the bracket is " 0003 ]", the part before the
        // closing one " 0003 ", and trimming leaves "0003". A line with no bracket would still add
        // an empty entry, so the size of the list is the number of non-empty lines.
        for (const QString& line : Lines().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            numbers.append(line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0).trimmed());
        }
        return numbers;
    }
    QString Status() const { return Text(id::StatusEdit); }
    // Answers the axis-digit dialog the next command opens: keeps the texts
    // it opened with, types the four given and presses "抽出開始" or
    // "キャンセル".
    void AnswerAxisDialog(const QStringList& typed, bool accept)
    {
        // The handler runs later, once the dialog is open, so this must be called before the click
        // that opens it. The list and the flag are captured by value because the caller's
        // temporaries are gone by then, while the results go into members of this object, which
        // must outlive the dialog.
        AnswerModalDialog(*view, [this, typed, accept](QDialog& dialog) {
            axisDialogTitle = dialog.windowTitle();
            axisDialogTexts.clear();
            axisEditsEnabled.clear();
            for (qsizetype position = 0; position < 4; ++position) {
                auto* edit = Control<QLineEdit>(dialog, kAxisEdits[static_cast<std::size_t>(position)]);
                // The opening text and the enabled state are read before the edit is cleared and
                // typed into. In the other order the remembered axis could not be told from the
                // typed one.
                axisDialogTexts.append(edit->text());
                axisEditsEnabled.push_back(edit->isEnabled());
                edit->clear();
                QTest::keyClicks(edit, typed[position]);
            }
            Control<QAbstractButton>(dialog, accept ? id::Ok : id::Cancel)->click();
            // A refusal keeps the dialog open with what was typed.
            textsAfterRefusal.clear();
            // The click handled above has already run the dialog's own checks, so a dialog still
            // visible at this point has refused the input. An accepted or cancelled one is hidden
            // and leaves the list empty.
            if (dialog.isVisible()) {
                for (const int id : kAxisEdits) {
                    textsAfterRefusal.append(Control<QLineEdit>(dialog, id)->text());
                }
                // Without this the refused dialog would stay modal and the click that opened it
                // would not return to the test.
                dialog.reject();
            }
        });
    }
    QStringList Messages() const
    {
        // Gives the texts as one list, so a comparison with the expected list also catches a
        // message too many or one in the wrong order.
        QStringList texts;
        for (const auto& message : prompter.messages) {
            texts.append(message.text);
        }
        return texts;
    }
    int TickedIn(int position) const
    {
        int ticked = 0;
        for (int digit = 0; digit < 10; ++digit) {
            // Counts by id in one column: position 2 covers FirstDigitCheck + 20 to
            // FirstDigitCheck + 29.
            ticked += Button(id::FirstDigitCheck + position * 10 + digit).isChecked() ? 1 : 0;
        }
        return ticked;
    }

    // Belongs to the application, not to this fixture, and is null until the constructor body has
    // run.
    CKestrunView* view = nullptr;
    QString axisDialogTitle;
    // Written by the dialog handler alone. When a command opens no dialog, these members keep what
    // an earlier dialog left, so a test that opens two has to clear them in between.
    QStringList axisDialogTexts;
    std::vector<bool> axisEditsEnabled;
    QStringList textsAfterRefusal;
};

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot without the ending then runs once for a row, with a fresh Application. Q_OBJECT in
// a source file needs the moc output included at the end.
class MainViewTest final : public QObject
{
    Q_OBJECT

private slots:
    void setUpShowsAnEmptyPlan()
    {
        Application form;
        QCOMPARE(form.Status(), Utf8("数字を選択してください"));
        QVERIFY(form.Button(id::LinesDisplayRadio).isChecked());
        // Judging needs lines, and a new plan has none.
        QVERIFY(!form.Enabled(id::JudgeButton));
        QCOMPARE(form.Text(id::ExtractCountEdit), QStringLiteral("1"));
        QCOMPARE(form.Text(id::DeleteLineEdit), QStringLiteral("1"));
        QCOMPARE(form.Text(id::TotalAmountEdit), QStringLiteral("0"));
        // The random count is limited to one digit. The extraction limit equals the number of
        // lines a full grid of four positions can give, 10 × 10 × 10 × 10.
        QCOMPARE(Control<UpDownControl>(*form.view, id::RandomOnesUpDown)->Maximum(), 9);
        QCOMPARE(Control<UpDownControl>(*form.view, id::ExtractCountUpDown)->Maximum(), 10000);
        QVERIFY(form.Button(id::StraightRadio).isChecked());
        // Straight is chosen at the start, so the box reduction is greyed and the exclusion of All
        // numbers is open. Box and Set turn this round.
        QVERIFY(!form.Enabled(id::KReductionBoxCheck));
        QVERIFY(form.Enabled(id::ExcludeAllCheck));
    }

    void theFormFillsTheShrunkFrameInItsColours()
    {
        Application form;
        CMainFrame& frame = form.app.MainFrame();
        frame.show();
        // The sizes below are meant as the user sees them, so the window has to be on screen and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(frame.width() < 800 && frame.height() < 600);
        // Equal sizes mean the view takes up the whole central area, with no strip of frame beside
        // it.
        QCOMPARE(frame.centralWidget()->size(), form.view->size());

        const QImage image = form.view->grab().toImage();
        // The points are view coordinates used directly as image pixels. That holds at a device
        // pixel ratio of 1; on a scaled screen the grabbed image would have more pixels than the
        // view has units.
        const auto colourAt = [&image](QPoint point) { return QColor(image.pixel(point)); };
        const QColor background(255, 204, 102);
        const QColor panel(255, 255, 153);
        const QColor header(204, 255, 153);
        QCOMPARE(colourAt(QPoint(5, 200)), background);         // left of the first panel
        QCOMPARE(colourAt(QPoint(542, 200)), background);       // between the upper panels
        QCOMPARE(colourAt(QPoint(12, 200)), QColor(Qt::black)); // the panel's outline
        QCOMPARE(colourAt(QPoint(300, 18)), header);
        QCOMPARE(colourAt(QPoint(620, 350)), header);
        // Option boxes, radios and read-only fields lie on the panel colour,
        // at their right end, clear of their texts.
        for (const int id : {id::KReductionBoxCheck, id::ExcludeAllCheck, id::SetRadio, id::AddModeCheck}) {
            const QRect box = FindControl(*form.view, id)->geometry();
            // The sample lies one pixel inside the right edge at half height, where the option
            // texts do not reach. The control's id is printed on failure, because the loop would
            // otherwise hide which one was wrong.
            QVERIFY2(colourAt(QPoint(box.right() - 1, box.center().y())) == panel,
                     qPrintable(QString::number(id)));
        }
        const QRect status = FindControl(*form.view, id::StatusEdit)->geometry();
        QCOMPARE(colourAt(QPoint(status.right() - 3, status.bottom() - 3)), panel);
        // The editable fields keep the platform's colour.
        const QRect prize = FindControl(*form.view, id::StraightPrizeEdit)->geometry();
        // Checked as different from the panel and not as a certain colour, since the platform's
        // theme decides what an editable field looks like.
        QVERIFY(colourAt(QPoint(prize.right() - 3, prize.center().y())) != panel);
    }

    void aTickedDigitStandsOutFromAnUntickedOne()
    {
        Application form;
        form.Tick(0, 3);
        // In greyscale the check is about brightness, so a difference in hue alone does not pass.
        // It has to hold for a user who cannot tell the colours apart.
        const QImage image = form.view->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        // The mean grey of a button's inside, clear of its frame.
        const auto meanGrey = [&](int id) {
            const QRect inside = FindControl(*form.view, id)->geometry().adjusted(3, 3, -3, -3);
            long sum = 0;
            // QRect::bottom and right are the last pixels inside the rectangle, so the loops
            // include them. They visit exactly width × height pixels, which is the divisor below.
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    sum += qGray(image.pixel(x, y));
                }
            }
            return sum / (inside.width() * inside.height());
        };
        // The two buttons are neighbours in the same column, with digits 3 and 4, so they differ
        // in the tick and in the digit drawn on them.
        const long ticked = meanGrey(id::FirstDigitCheck + 3);
        const long unticked = meanGrey(id::FirstDigitCheck + 4);
        // A lower grey is darker. The ticked button must be darker by more than 60 of 255 levels:
        // means of 140 and 201 pass, 140 and 200 do not.
        QVERIFY2(unticked - ticked > 60, qPrintable(QStringLiteral("%1 / %2").arg(ticked).arg(unticked)));
    }

    void labelsStayInsideTheirPanelsAndClearOfTheirNeighbours_data()
    {
        QTest::addColumn<int>("game");
        // Both games are run because switching the game can change the labels that the form shows.
        QTest::newRow("ナンバーズ4") << id::GameNumbers4;
        QTest::newRow("ナンバーズ3") << id::GameNumbers3;
    }

    void labelsStayInsideTheirPanelsAndClearOfTheirNeighbours()
    {
        QFETCH(int, game);
        Application form;
        form.app.MainFrame().Action(game)->trigger();
        // The panels' right outlines, as painted.
        const std::array outlines{539, 694};
        // Direct children alone are visited, as their geometry is in the view's own coordinates
        // and can be compared with the outlines. Labels nested in another control would have a
        // different origin.
        for (const QLabel* label : form.view->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect box = label->geometry();
            const QString where = label->text() + QStringLiteral(" at ") + QString::number(box.x());
            for (const int outline : outlines) {
                // A label must lie wholly on one side of an outline. A box from 530 to 560 would
                // cross the one at 539: its left is not beyond the line and its right is not
                // before it.
                QVERIFY2(box.left() > outline || box.right() < outline, qPrintable(where));
            }
            const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
            // The width test is for left-aligned labels with a text. Two pixels of the box are
            // kept free, so a text 98 wide fits a box of 100 and one of 99 does not.
            if (label->alignment().testFlag(Qt::AlignLeft) && textWidth > 0) {
                QVERIFY2(textWidth <= box.width() - 2, qPrintable(where));
            }
        }
    }

    void creationNeedsADigitInEveryPosition()
    {
        Application form;
        form.Tick(0, 1);
        form.Tick(1, 2);
        form.Tick(2, 3);
        // The fourth position is still empty, and the product of the choices would be zero lines.
        // The command refuses with a message and starts no job.
        form.Click(id::CreatePatternsButton);
        QCOMPARE(form.Messages(), QStringList{Utf8("数字が正しく選択されていません。")});
        QCOMPARE(form.prompter.messages.front().icon, MessageIcon::None);
        QVERIFY(!form.view->IsJobPending());
        QCOMPARE(form.Status(), Utf8("数字を選択してください"));
        // The grid reached the plan all the same.
        QVERIFY(form.app.Document().DigitGrid().IsSelected(2, 3));
    }

    void fullGridStraightCreatesEveryNumberInOrder()
    {
        Application form;
        form.TickAll();
        form.Click(id::CreatePatternsButton);
        // Read straight after the click, before the event loop runs again. The job's completion
        // cannot have been handled yet, so the buttons must show the running state however fast
        // the job is.
        QVERIFY(!form.Enabled(id::CreatePatternsButton));
        QVERIFY(!form.Enabled(id::AxisExtractButton));
        QVERIFY(form.WaitForJob());
        // Ten digits in four positions give 10000 numbers. Straight without options takes none
        // away, so both counts are the same.
        QCOMPARE(form.Text(id::CountBeforeReductionEdit), QStringLiteral("10000"));
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("10000"));
        const QStringList lines = form.Lines().split(QStringLiteral("\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10000);
        // The first and last lines show the order: the thousands digit changes slowest, from 0000
        // up to 9999.
        QVERIFY(lines.front().contains(QStringLiteral("[ 0000 ]")));
        QVERIFY(lines.back().contains(QStringLiteral("[ 9999 ]")));
        for (const int button : {id::CreatePatternsButton, id::PatternResetButton, id::JudgeButton,
                                 id::ExtractButton, id::DeleteLineButton, id::AxisExtractButton}) {
            QVERIFY(form.Enabled(button));
        }
        // A finished creation is a change to the plan, and with it Save becomes available.
        QVERIFY(form.app.Document().IsModified());
        QVERIFY(form.app.MainFrame().Action(id::FileSave)->isEnabled());
    }

    void boxWithKReductionKeepsOnePerGroup()
    {
        Application form;
        form.TickAll();
        form.Click(id::BoxRadio);
        form.Click(id::KReductionBoxCheck);
        form.Click(id::CreatePatternsButton);
        QVERIFY(form.WaitForJob());
        // The ten numbers of four equal digits, 0000 to 9999, are excluded for box play before the
        // count is taken: 10000 - 10 = 9990.
        QCOMPARE(form.Text(id::CountBeforeReductionEdit), QStringLiteral("9990"));
        // One line is kept for a set of digits whatever their order. Four digits chosen from ten
        // with repetition give 715 groups, and without the ten groups of one repeated digit 705
        // remain.
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("705"));
        // The forced exclusion of All numbers shows on the form.
        QVERIFY(form.Button(id::ExcludeAllCheck).isChecked());
    }

    void stopDuringKReductionLeavesNoLines()
    {
        Application form;
        form.StartFullGridKReduction();
        // The states are refreshed by hand here, since the test reads the actions without opening
        // the menus or letting the program idle.
        form.app.MainFrame().UpdateCommandStates();
        // Nothing may read or replace the lines while the job writes them.
        for (const int command : {id::FileNew, id::FileOpen, id::FileSaveAs, id::LinesTextOutput}) {
            QVERIFY2(!form.app.MainFrame().Action(command)->isEnabled(),
                     qPrintable(QString::number(command)));
        }
        form.Click(id::StopButton);
        // A stopped job reports the same status as a finished one, so the usual wait serves. The
        // difference shows in the lines and in the count below.
        QVERIFY(form.WaitForJob());
        form.app.MainFrame().UpdateCommandStates();
        QVERIFY(form.app.MainFrame().Action(id::FileNew)->isEnabled());
        // No half-reduced list may stay behind: a stop in the reduction leaves the document and
        // the text box empty, and the count goes to 0.
        QVERIFY(form.app.Document().Lines().Empty());
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("0"));
        QVERIFY(form.Lines().isEmpty());
        QVERIFY(form.Enabled(id::CreatePatternsButton));
    }

    void closingDuringAJobStopsItBeforeSaving()
    {
        Application form;
        const QString path = form.folder.PathOf("closing.krn");
        // Both answers are queued before the close, which asks whether to save and, for a plan
        // with no path yet, under which name.
        form.prompter.answers = {MessageAnswer::Yes};
        form.prompter.fileNames = {path};
        form.app.MainFrame().show();
        form.StartFullGridKReduction();
        // The close is handled inside this call, so the job must be stopped, its completion taken
        // in and the plan saved by the time it returns. The checks below follow without waiting.
        QVERIFY(form.app.MainFrame().close());
        QVERIFY(!form.view->IsJobPending());
        // The stopped job's completion was handled before the plan was saved.
        QCOMPARE(form.Status(), Utf8("パターン作成終了"));
        CKestrunDoc saved;
        QVERIFY(OpenDocument(saved, path.toStdString()).has_value());
        // The saved plan is compared with the one in memory and not with a fixed number, so the
        // test says that the two agree wherever in the job the stop fell.
        QCOMPARE(saved.Lines().Size(), form.app.Document().Lines().Size());
        QVERIFY(saved.LinesText() == form.app.Document().LinesText());
    }

    void addModeAppendsAndSumsTheCounts()
    {
        Application form;
        for (int position = 0; position < 4; ++position) {
            form.Tick(position, position);
        }
        form.Click(id::CreatePatternsButton);
        QVERIFY(form.WaitForJob());
        form.Click(id::AddModeCheck);
        // The grid is unchanged, so the second run makes the same line again. Add mode appends it
        // without looking for duplicates, and the counts go from 1 to 1 + 1 = 2.
        form.Click(id::CreatePatternsButton);
        QVERIFY(form.WaitForJob());
        QCOMPARE(form.Text(id::CountBeforeReductionEdit), QStringLiteral("2"));
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("2"));
        QCOMPARE(form.Lines().count(QStringLiteral("[ 0123 ]")), 2);
    }

    void playTypeSetsTheOptionEnabling_data()
    {
        QTest::addColumn<int>("radio");
        QTest::addColumn<bool>("boxK");
        QTest::addColumn<bool>("setK");
        QTest::addColumn<bool>("all");
        // The three columns after the radio are the expected enabling of the box reduction, the
        // set reduction and the exclusion of All numbers. Exactly one of them is open for each
        // play type.
        QTest::newRow("straight") << int{id::StraightRadio} << false << false << true;
        QTest::newRow("box") << int{id::BoxRadio} << true << false << false;
        QTest::newRow("set") << int{id::SetRadio} << false << true << false;
    }

    void playTypeSetsTheOptionEnabling()
    {
        QFETCH(int, radio);
        QFETCH(bool, boxK);
        QFETCH(bool, setK);
        QFETCH(bool, all);
        Application form;
        // Ticked while Straight is still chosen, as the box is greyed for the other play types and
        // the click would have no effect.
        form.Click(id::ExcludeAllCheck);
        // Set is chosen first, so that the straight row is a real change of play type. A click on
        // a radio that is already checked switches nothing.
        form.Click(id::SetRadio);
        form.Click(radio);
        QCOMPARE(form.Enabled(id::KReductionBoxCheck), boxK);
        QCOMPARE(form.Enabled(id::KReductionSetCheck), setK);
        QCOMPARE(form.Enabled(id::ExcludeAllCheck), all);
        // The ticks themselves stay.
        QVERIFY(form.Button(id::ExcludeAllCheck).isChecked());
    }

    void openingABoxPlanShowsItsOptions()
    {
        Application form;
        CKestrunDoc plan;
        plan.SetPlayType(PlayType::Box);
        // The lambda edits the plan's current options in place, so the three calls add up instead
        // of the last one replacing the others.
        EditReductionOptions(plan, [&](ReductionOptions& options) { options.kReductionBox = true; });
        EditReductionOptions(plan,
                             [&](ReductionOptions& options) { options.exclusions.excludeTriple = true; });
        EditReductionOptions(plan,
                             [&](ReductionOptions& options) { options.exclusions.excludeSingle = true; });
        plan.SetDrawNumber("6001");
        const QString path = form.folder.PathOf("box.krn");
        QVERIFY(SaveDocument(plan, path.toStdString()));
        // Opened through the document manager, the same way a user's plan comes in, so the form
        // has to be filled from the document and not from clicks.
        QVERIFY(form.app.Documents().OpenDocumentFile(path));
        QVERIFY(form.Button(id::BoxRadio).isChecked());
        QVERIFY(form.Enabled(id::KReductionBoxCheck));
        QVERIFY(!form.Enabled(id::KReductionSetCheck));
        QVERIFY(!form.Enabled(id::ExcludeAllCheck));
        QVERIFY(form.Button(id::KReductionBoxCheck).isChecked());
        QVERIFY(form.Button(id::ExcludeTripleCheck).isChecked());
        QVERIFY(form.Button(id::ExcludeSingleCheck).isChecked());
        // An option that was not set has to stay unticked. This catches a form that ticks the
        // exclusions as a group.
        QVERIFY(!form.Button(id::ExcludeDoubleCheck).isChecked());
        QCOMPARE(form.Text(id::DrawNumberEdit), QStringLiteral("6001"));
    }

    void createdPlanReopensWithTheSameForm()
    {
        Application form;
        for (int position = 0; position < 4; ++position) {
            // Two digits in each of four positions give 2 × 2 × 2 × 2 = 16 lines, the count
            // expected after reopening.
            form.Tick(position, 7);
            form.Tick(position, 1);
        }
        form.Click(id::CreatePatternsButton);
        QVERIFY(form.WaitForJob());
        const QString shown = form.Lines();
        const QString path = form.folder.PathOf("plan.krn");
        form.prompter.fileNames.push_back(path);
        QVERIFY(form.app.Documents().SaveAs());
        // The new document empties the form in between. Without it the checks after opening could
        // pass on what was still shown from before.
        QVERIFY(form.app.Documents().NewDocument());
        QVERIFY(form.Lines().isEmpty());
        QVERIFY(form.app.Documents().OpenDocumentFile(path));
        QCOMPARE(form.Lines(), shown);
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("16"));
        // Offset 17 is position 1, digit 7, one of the ticked cells.
        QVERIFY(form.Button(id::FirstDigitCheck + 17).isChecked());
        QVERIFY(form.Enabled(id::JudgeButton));
    }

    void fifthWinningDigitIsRefused()
    {
        Application form;
        form.Type(id::WinningNumberEdit, QStringLiteral("1234"));
        QVERIFY(form.prompter.messages.empty());
        QCOMPARE(form.app.Document().WinningNumber(), std::string("1234"));
        // The key is sent without clearing, so it reaches the field as the fifth digit after 1234.
        QTest::keyClicks(Control<QLineEdit>(*form.view, id::WinningNumberEdit), QStringLiteral("5"));
        QCOMPARE(form.Messages(),
                 QStringList{Utf8("数字が正しく入力されていません。\n当選番号: 0000〜9999")});
        QCOMPARE(form.prompter.messages.front().icon, MessageIcon::Warning);
        // The refusal empties the field, but the document keeps the last number that was accepted,
        // as the next check shows.
        QVERIFY(form.Text(id::WinningNumberEdit).isEmpty());
        QCOMPARE(form.app.Document().WinningNumber(), std::string("1234"));
    }

    void drawNumberEditEnablesSave()
    {
        Application form;
        // A new plan has nothing to save. One edit of the draw number is enough to mark it as
        // modified and to open the command.
        QVERIFY(!form.app.MainFrame().Action(id::FileSave)->isEnabled());
        form.Type(id::DrawNumberEdit, QStringLiteral("6123"));
        QCOMPARE(form.app.Document().DrawNumber(), std::string("6123"));
        QVERIFY(form.app.MainFrame().Action(id::FileSave)->isEnabled());
    }

    void randomSelectionReachesTheCount_data()
    {
        QTest::addColumn<int>("count");
        // Three digits are ticked beforehand, so the rows ask for fewer, the same number and more.
        QTest::newRow("fewer") << 1;
        QTest::newRow("same") << 3;
        QTest::newRow("more") << 5;
    }

    void randomSelectionReachesTheCount()
    {
        QFETCH(int, count);
        Application form;
        const int ticked[] = {2, 5, 8};
        for (const int digit : ticked) {
            form.Tick(0, digit);
        }
        form.Tick(1, 4);
        form.Type(id::RandomThousandsCountEdit, QString::number(count));
        form.Click(id::RandomThousandsButton);
        QCOMPARE(form.TickedIn(0), count);
        int kept = 0;
        for (const int digit : ticked) {
            kept += form.Button(id::FirstDigitCheck + digit).isChecked() ? 1 : 0;
        }
        // Digits already ticked are kept as far as the count allows. With a count of 1, one of the
        // three stays; with 5, all three stay and two others are added. Which ones is random, so
        // just the numbers are checked.
        QCOMPARE(kept, std::min(count, 3));
        // The button of the thousands must leave the digit of the next column alone.
        QCOMPARE(form.TickedIn(1), 1);
    }

    void zeroCountEmptiesTheColumn()
    {
        Application form;
        form.TickAll();
        form.Type(id::RandomTensCountEdit, QStringLiteral("0"));
        form.Click(id::RandomTensButton);
        // Zero is a valid count and clears the column, which then makes creation refuse as it does
        // for a position that was never ticked.
        QCOMPARE(form.TickedIn(2), 0);
        form.Click(id::CreatePatternsButton);
        QCOMPARE(form.Messages(), QStringList{Utf8("数字が正しく選択されていません。")});
    }

    void displayChoiceSwitchesTexts()
    {
        Application form;
        form.app.Document().SetResultText("result");
        for (int position = 0; position < 4; ++position) {
            form.Tick(position, 0);
        }
        form.Click(id::CreatePatternsButton);
        QVERIFY(form.WaitForJob());
        // Set again after the creation, so the check does not depend on whether creating lines
        // keeps an older result text. The view is not told of it; it reads the document when the
        // display is switched.
        form.app.Document().SetResultText("result");
        const QString lines = form.Lines();
        form.Click(id::ResultDisplayRadio);
        QCOMPARE(form.Lines(), QStringLiteral("result"));
        form.Click(id::LinesDisplayRadio);
        QCOMPARE(form.Lines(), lines);
        QVERIFY(lines.contains(QStringLiteral("[ 0000 ]")));
    }

    void patternResetClearsThePlan()
    {
        Application form;
        form.TickAll();
        form.Click(id::SetRadio);
        form.Click(id::ExcludeSingleCheck);
        form.Click(id::CreatePatternsButton);
        QVERIFY(form.WaitForJob());
        form.Type(id::DrawNumberEdit, QStringLiteral("6200"));
        form.Click(id::PatternResetButton);
        const CKestrunDoc& doc = form.app.Document();
        QVERIFY(doc.Lines().Empty());
        // Compared with a grid built by default, which covers the forty cells at once. The form is
        // checked separately below, as it holds its own ticks.
        QCOMPARE(doc.DigitGrid(), DigitGrid{});
        QCOMPARE(doc.PlayType(), PlayType::Straight);
        QCOMPARE(form.TickedIn(3), 0);
        QVERIFY(form.Button(id::StraightRadio).isChecked());
        QVERIFY(!form.Button(id::ExcludeSingleCheck).isChecked());
        QVERIFY(form.Enabled(id::ExcludeAllCheck));
        QVERIFY(!form.Enabled(id::JudgeButton));
        QCOMPARE(form.Text(id::CountBeforeReductionEdit), QStringLiteral("0"));
        QCOMPARE(form.Status(), Utf8("数字を選択してください"));
        // The draw number survives the pattern reset, although the lines, the options and the play
        // type do not.
        QCOMPARE(form.Text(id::DrawNumberEdit), QStringLiteral("6200"));
        QVERIFY(form.Lines().isEmpty());
    }

    void lineCommandsCheckTheirInput_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString noLines = Utf8("パターンを作成してください。");
        const QString badNumber = Utf8("入力された数値は正しくありません。\n");
        const int count = id::ExtractCountEdit;
        const int extract = id::ExtractButton;
        const int line = id::DeleteLineEdit;
        const int remove = id::DeleteLineButton;
        QTest::newRow("extract, no lines") << count << extract << false << "3" << noLines;
        // With ten lines the count must be at least 1 and below ten, so the message names 1 to 9.
        // Zero falls below this range, while ten gets a message of its own in the next row.
        QTest::newRow("extract zero") << count << extract << true << "0" << badNumber + Utf8("口数: 1〜9");
        QTest::newRow("extract all lines") << count << extract << true << "10"
                                           << Utf8("作成されたパターン数より少ない口数を入力してください。");
        QTest::newRow("delete, no lines") << line << remove << false << "1" << noLines;
        QTest::newRow("delete line 0")
            << line << remove << true << "0" << badNumber + Utf8("削除する番号: 1〜10");
        QTest::newRow("delete past the end")
            << line << remove << true << "11" << badNumber + Utf8("削除する番号: 1〜10");
        // An empty field is not an integer, and that is found before the lines are counted. The
        // range in this message is therefore the field's general one and not 1 to 9.
        QTest::newRow("extract count empty")
            << count << extract << true << "" << Utf8("整数を入力してください。\n口数: 1〜10,000");
    }

    // A refused extraction or deletion warns and leaves the lines as shown.
    void lineCommandsCheckTheirInput()
    {
        QFETCH(int, edit);
        QFETCH(int, button);
        QFETCH(bool, withLines);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Application form;
        if (withLines) {
            form.CreateTenLines();
        }
        const QString shown = form.Lines();
        form.Type(edit, value);
        form.Click(button);
        QCOMPARE(form.Messages(), QStringList{message});
        QCOMPARE(form.prompter.messages.front().icon, MessageIcon::Warning);
        // The refusal comes before a job is started, so the lines can be compared without waiting.
        QVERIFY(!form.view->IsJobPending());
        QCOMPARE(form.Lines(), shown);
        QCOMPARE(form.Numbers().size(), withLines ? 10 : 0);
    }

    void extractionKeepsDistinctLines_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("keepsOrder");
        // Of ten lines, six take the path that removes lines and leaves the rest in their order.
        // Five take the path that draws lines, whose order is left open.
        QTest::newRow("remove mode") << 6 << true;
        QTest::newRow("draw mode") << 5 << false;
    }

    void extractionKeepsDistinctLines()
    {
        QFETCH(int, count);
        QFETCH(bool, keepsOrder);
        Application form;
        form.CreateTenLines();
        form.Type(id::ExtractCountEdit, QString::number(count));
        form.Click(id::ExtractButton);
        QVERIFY(!form.Enabled(id::ExtractButton));
        QVERIFY(form.WaitForStatus(Utf8("%1口抽出完了").arg(count)));
        QStringList numbers = form.Numbers();
        QCOMPARE(numbers.size(), count);
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QString::number(count));
        // The numbers have four digits each, so sorting them as texts is sorting them by value.
        // The lines were created in ascending order, which makes the sorted list the original
        // order as well.
        QStringList sorted = numbers;
        sorted.sort();
        // removeDuplicates returns how many entries it took out, so 0 means that no line was drawn
        // twice.
        QCOMPARE(sorted.removeDuplicates(), 0);
        if (keepsOrder) {
            QCOMPARE(numbers, sorted);
        }
        QVERIFY(form.Enabled(id::ExtractButton));
        QVERIFY(form.Button(id::LinesDisplayRadio).isChecked());
    }

    void focusReturnsToThePressedButtonAfterItsJob()
    {
        Application form;
        form.app.MainFrame().show();
        form.app.MainFrame().activateWindow();
        // Qt reports no focus widget while the application has no active window, so the test needs
        // the window active and not just visible.
        QVERIFY(QTest::qWaitForWindowActive(&form.app.MainFrame()));
        form.CreateTenLines();
        QWidget* extract = FindControl(*form.view, id::ExtractButton);
        extract->setFocus();
        // The key presses the focused button. The button is then disabled for the job, and Qt
        // moves the focus away from a widget that is disabled, so the view has to give it back
        // afterwards. The count is the 1 the field starts with.
        QTest::keyClick(extract, Qt::Key_Space);
        QVERIFY(form.WaitForStatus(Utf8("1口抽出完了")));
        QCOMPARE(QApplication::focusWidget(), extract);
    }

    // The grid is four tab stops; the arrows move as it is laid out and
    // Space ticks the focused digit.
    void theDigitGridWorksByKeyboard()
    {
        Application form;
        form.app.MainFrame().show();
        form.app.MainFrame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form.app.MainFrame()));
        const auto cell = [&form](int position, int digit) {
            return FindControl(*form.view, id::FirstDigitCheck + position * 10 + digit);
        };
        // The key goes to the widget that has the focus at that moment, so a sequence of calls
        // follows the focus from cell to cell as a real keyboard would.
        const auto key = [](int pressed, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(pressed), modifiers);
        };
        cell(0, 0)->setFocus();
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), cell(0, 2));
        key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), cell(1, 2));
        key(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), cell(1, 1));
        key(Qt::Key_Space);
        // Offset 11 is position 1, digit 1, the cell reached by going down twice, right once and
        // up once.
        QVERIFY(form.Button(id::FirstDigitCheck + 11).isChecked());
        // The edges hold.
        for (int k = 0; k < 5; ++k) {
            key(Qt::Key_Left);
        }
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        // Five steps left from column 1 and two up from digit 1 are more than there is room for.
        // The focus stops at the first cell and does not wrap to the far side.
        QCOMPARE(QApplication::focusWidget(), cell(0, 0));
        // Tab leaves the column for the next one, at the digit last focused
        // there, and Shift+Tab comes back to this one's.
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cell(1, 1));
        key(Qt::Key_Tab);
        // Column 2 has not had the focus yet, so Tab enters it at digit 0.
        QCOMPARE(QApplication::focusWidget(), cell(2, 0));
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), cell(0, 0));
        int tabStops = 0;
        for (int k = 0; k < 40; ++k) {
            // StrongFocus includes Tab, the weaker policies a cell may have otherwise do not. One
            // such cell in a column gives the four stops.
            tabStops += cell(k / 10, k % 10)->focusPolicy() == Qt::StrongFocus ? 1 : 0;
        }
        QCOMPARE(tabStops, 4);
    }

    // "数字を選択してください" stays while a position has no digit, goes once
    // every position has one, and an opened plan with lines has none.
    void thePromptToPickDigitsGoesOnceEveryPositionHasOne()
    {
        Application form;
        const QString prompt = Utf8("数字を選択してください");
        QCOMPARE(form.Status(), prompt);
        for (int position = 0; position < 3; ++position) {
            form.Tick(position, 5);
        }
        QCOMPARE(form.Status(), prompt);
        form.Tick(3, 5);
        QCOMPARE(form.Status(), QString());
        // The second click unticks the digit, so the last position is empty again and the prompt
        // must come back.
        form.Tick(3, 5);
        QCOMPARE(form.Status(), prompt);

        const QString plan = form.folder.SavePlan("opened.krn", "7000");
        // An opened plan replaces the grid that was just incomplete, and the status has to follow
        // the plan and not the earlier ticks.
        QVERIFY(form.app.Documents().OpenDocumentFile(plan));
        QCOMPARE(form.Status(), QString());
    }

    // A typed amount gets its separators when the field is left; a random
    // count takes one digit, as ランダム checks it.
    void typedFieldsReadAsTheyWillBeUsed()
    {
        Application form;
        form.app.MainFrame().show();
        form.app.MainFrame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form.app.MainFrame()));
        auto* prize = Control<QLineEdit>(*form.view, id::StraightPrizeEdit);
        prize->setFocus();
        QTest::keyClicks(prize, QStringLiteral("905900"));
        QCOMPARE(prize->text(), QStringLiteral("905900"));
        // Moving the focus to the next field is what ends the edit. Separators put in while typing
        // would shift the text under the cursor.
        FindControl(*form.view, id::BoxPrizeEdit)->setFocus();
        QCOMPARE(prize->text(), QStringLiteral("905,900"));
        QCOMPARE(form.app.Document().StraightPrize(), std::string("905,900"));
        auto* count = Control<QLineEdit>(*form.view, id::RandomThousandsCountEdit);
        count->clear();
        QTest::keyClicks(count, QStringLiteral("10"));
        // The field takes the 1 and drops the 0. The value is shortened as it is typed, so no
        // count above 9 reaches the button's check.
        QCOMPARE(count->text(), QStringLiteral("1"));
        QCOMPARE(Control<QPlainTextEdit>(*form.view, id::LinesTextBox)->lineWrapMode(),
                 QPlainTextEdit::NoWrap);
    }

    void deletionRenumbersTheLines()
    {
        Application form;
        form.CreateTenLines();
        form.Type(id::StraightPrizeEdit, QStringLiteral("900000"));
        form.Type(id::DeleteLineEdit, QStringLiteral("3"));
        form.Click(id::DeleteLineButton);
        // Checked without a wait: deletion runs within the click and needs no job.
        QCOMPARE(form.Status(), Utf8("3番を削除しました"));
        QCOMPARE(form.Numbers().size(), 9);
        QVERIFY(!form.Numbers().contains(QStringLiteral("0002")));
        QVERIFY(form.Lines().contains(QStringLiteral("00003:   [ 0003 ]")));
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("9"));
        QVERIFY(form.prompter.messages.empty());
    }

    void judgingResetClearsPrizesAndShowsTheResult()
    {
        Application form;
        CKestrunDoc& doc = form.app.Document();
        doc.SetPrize(0, "900000");
        doc.SetWins(0, 1);
        doc.SetAmount(0, "900,000");
        doc.SetTotalAmount("900,000");
        doc.SetWinningNumber("1234");
        doc.SetDrawNumber("6300");
        // The values were put straight into the document, which does not tell the form. This call
        // fills the controls from it, and the next check shows that there is something to clear.
        form.view->OnInitialUpdate();
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("900,000"));
        form.Click(id::JudgingResetButton);
        QVERIFY(form.Text(id::StraightPrizeEdit).isEmpty());
        QCOMPARE(form.Text(id::StraightWinsEdit), QStringLiteral("0"));
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("0"));
        QCOMPARE(form.Text(id::TotalAmountEdit), QStringLiteral("0"));
        QVERIFY(form.Text(id::WinningNumberEdit).isEmpty());
        // The draw number stays, as it does on a pattern reset; the winning number belongs to the
        // judging and goes.
        QCOMPARE(form.Text(id::DrawNumberEdit), QStringLiteral("6300"));
        QVERIFY(form.Button(id::ResultDisplayRadio).isChecked());
        QVERIFY(doc.IsModified());
    }

    void judgingShowsHitsAndAmounts()
    {
        Application form;
        form.CreateTenLines();
        form.Type(id::StraightPrizeEdit, QStringLiteral("1,000"));
        form.Type(id::DrawNumberEdit, QStringLiteral("6400"));
        // The winning number is filled in, so the judging uses it and asks no server. With none
        // set up, a download would have ended in a message.
        QVERIFY(form.Judge(QStringLiteral("0003")));
        QVERIFY(form.prompter.messages.empty());
        QCOMPARE(form.Text(id::StraightWinsEdit), QStringLiteral("1"));
        QCOMPARE(form.Text(id::BoxWinsEdit), QStringLiteral("0"));
        QCOMPARE(form.Text(id::StraightPrizeEdit), QStringLiteral("1,000"));
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("1,000"));
        QCOMPARE(form.Text(id::TotalAmountEdit), QStringLiteral("1,000"));
        QVERIFY(form.Button(id::ResultDisplayRadio).isChecked());
        const QString result = form.Lines();
        QVERIFY(result.contains(Utf8("<ストレート>\n00004:   [ 0003 ]")));
        // The other three kinds of hit have no line and say so.
        QCOMPARE(result.count(Utf8("なし")), 3);
        QVERIFY(form.Enabled(id::JudgeButton));
        QVERIFY(form.Enabled(id::CreatePatternsButton));
        const CKestrunDoc& doc = form.app.Document();
        // One hit kind is kept for a line, those without a hit included.
        QCOMPARE(doc.HitKinds().size(), std::size_t{10});
        QCOMPARE(doc.WinningNumber(), std::string("0003"));
        QCOMPARE(doc.DrawNumber(), std::string("6400"));
        QCOMPARE(doc.StraightPrize(), std::string("1,000"));
        QVERIFY(doc.IsModified());
    }

    void judgedPlanReopensWithItsResult()
    {
        Application form;
        form.CreateTenLines();
        form.Type(id::StraightPrizeEdit, QStringLiteral("300000"));
        QVERIFY(form.Judge(QStringLiteral("0007")));
        const QString result = form.Lines();
        const QString path = form.folder.PathOf("judged.krn");
        form.prompter.fileNames.push_back(path);
        QVERIFY(form.app.Documents().SaveAs());
        QVERIFY(form.app.Documents().NewDocument());
        QVERIFY(form.app.Documents().OpenDocumentFile(path));
        // The one straight hit at 300000 gives 300,000. The amount comes back from the saved plan,
        // as nothing is judged again here.
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("300,000"));
        QCOMPARE(form.Text(id::StraightWinsEdit), QStringLiteral("1"));
        QCOMPARE(form.Text(id::WinningNumberEdit), QStringLiteral("0007"));
        form.Click(id::ResultDisplayRadio);
        QCOMPARE(form.Lines(), result);
    }

    void judgingRefusesABadWinningNumber_data()
    {
        QTest::addColumn<QString>("winning");
        QTest::newRow("three digits") << "123";
        // There is no draw number either, so the judging has nothing to download by and must
        // refuse. With a draw number an empty winning number is accepted and fetched.
        QTest::newRow("empty") << "";
    }

    void judgingRefusesABadWinningNumber()
    {
        QFETCH(QString, winning);
        Application form;
        form.CreateTenLines();
        form.Type(id::WinningNumberEdit, winning);
        form.Click(id::JudgeButton);
        QCOMPARE(form.Messages(),
                 QStringList{Utf8("数字が正しく入力されていません。\n当選番号: 0000〜9999")});
        QCOMPARE(form.prompter.messages.front().icon, MessageIcon::Warning);
        QVERIFY(!form.view->IsJobPending());
        QVERIFY(form.app.Document().HitKinds().empty());
        // The status is still the one of the creation, which shows that the judging did not begin.
        QCOMPARE(form.Status(), Utf8("パターン作成終了"));
    }

    void prizeFieldsAreChecked_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("refused");
        // The limit itself is accepted, separators included. They are not counted as digits.
        QTest::newRow("straight limit") << id::StraightPrizeEdit << "400,000,000"
                                        << "400,000,000" << false;
        // A key that makes the prize wrong is refused, and the field shows the
        // prize typed before it again: nothing typed is lost.
        QTest::newRow("straight over") << id::StraightPrizeEdit << "400000001"
                                       << "40000000" << true;
        QTest::newRow("box limit") << id::BoxPrizeEdit << "150000000"
                                   << "150000000" << false;
        // The first eight digits make 15,000,000 and pass. The ninth would make 150,000,001, one
        // above the limit, so it is taken back and the eight stay.
        QTest::newRow("box over") << id::BoxPrizeEdit << "150000001"
                                  << "15000000" << true;
        QTest::newRow("set-box over") << id::SetBoxPrizeEdit << "400000001"
                                      << "40000000" << true;
        QTest::newRow("letter") << id::SetStraightPrizeEdit << "12a"
                                << "12" << true;
        // The text before the wrong key comes back with its separators, not as bare digits.
        QTest::newRow("letter after a whole prize") << id::StraightPrizeEdit << "1,008,000a"
                                                    << "1,008,000" << true;
        // The sign is refused as it is typed; the digit after it stays.
        QTest::newRow("sign") << id::SetStraightPrizeEdit << "-5"
                              << "5" << true;
        // An IME in full-width mode: digits and commas are taken as ASCII.
        QTest::newRow("full-width") << id::BoxPrizeEdit << Utf8("１，２３４") << "1,234" << false;
    }

    void prizeFieldsAreChecked()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        Application form;
        form.TypeThroughTheInputMethod(field, typed);
        QCOMPARE(form.Text(field), kept);
        // The refusal names the field and its range on a second line.
        const std::map<int, const char*> ranges = {
            {id::StraightPrizeEdit, "ストレートの賞金: 0〜400,000,000"},
            {id::BoxPrizeEdit, "ボックスの賞金: 0〜150,000,000"},
            {id::SetStraightPrizeEdit, "セットストレートの賞金: 0〜400,000,000"},
            {id::SetBoxPrizeEdit, "セットボックスの賞金: 0〜400,000,000"},
        };
        // One refused key gives one message. For "-5" the sign is refused and the 5 is then taken,
        // so the list still has a single entry.
        const QStringList expected =
            refused ? QStringList{Utf8("入力された数値は正しくありません。\n") + Utf8(ranges.at(field))}
                    : QStringList{};
        QCOMPARE(form.Messages(), expected);
        const CKestrunDoc& doc = form.app.Document();
        // Just one of the four prizes was typed, so joining them gives that prize. An entry that
        // landed in a second field as well would make the text longer.
        QCOMPARE(FromSjis(doc.StraightPrize() + doc.BoxPrize() + doc.SetStraightPrize() + doc.SetBoxPrize()),
                 kept);
        // There are no hits, so a prize alone adds nothing to the total.
        QCOMPARE(form.Text(id::TotalAmountEdit), QStringLiteral("0"));
    }

    void prizeEditsRecomputeTheAmounts()
    {
        Application form;
        CKestrunDoc& doc = form.app.Document();
        // The index is the kind of hit: 0 straight, 1 box, 2 set-straight, 3 set-box. The same
        // order holds for the prizes.
        doc.SetWins(0, 3);
        doc.SetWins(1, 1);
        // A downloaded text: the program writes it, so it is not checked.
        doc.SetPrize(3, Sjis("該当なし"));
        form.view->OnInitialUpdate();
        form.Type(id::StraightPrizeEdit, QStringLiteral("300000"));
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("900,000"));
        // Three straight hits at 300,000 give 900,000. The set-box prize is a text and not a
        // number, and it adds nothing.
        QCOMPARE(form.Text(id::TotalAmountEdit), QStringLiteral("900,000"));
        form.Type(id::BoxPrizeEdit, QStringLiteral("999"));
        QCOMPARE(form.Text(id::BoxAmountEdit), QStringLiteral("999"));
        QCOMPARE(form.Text(id::TotalAmountEdit), QStringLiteral("900,999"));
        // The wrong key is refused; the prize typed before it stays.
        form.Type(id::BoxPrizeEdit, QStringLiteral("99x"));
        // Typing starts from an empty field, so 9 and 99 are accepted before the x. The amounts
        // follow the text that stays: 900,000 + 99 = 900,099.
        QCOMPARE(form.Text(id::BoxPrizeEdit), QStringLiteral("99"));
        QCOMPARE(form.Text(id::BoxAmountEdit), QStringLiteral("99"));
        QCOMPARE(form.Text(id::TotalAmountEdit), QStringLiteral("900,099"));
        QCOMPARE(form.Messages(),
                 QStringList{Utf8("入力された数値は正しくありません。\nボックスの賞金: 0〜150,000,000")});
        QCOMPARE(form.Text(id::SetBoxPrizeEdit), Utf8("該当なし"));
        QCOMPARE(doc.StraightAmount(), std::string("900,000"));
        QVERIFY(doc.IsModified());
    }

    void axisExtractionKeepsTheAxisNumber()
    {
        Application form;
        form.CreateTenLines();
        form.Type(id::ExtractCountEdit, QStringLiteral("9"));
        form.AnswerAxisDialog(Utf8List({"0", "0", "0", "5"}), true);
        form.Click(id::AxisExtractButton);
        // The dialog is modal and was answered within the click, so its title and texts are
        // already here. The extraction itself goes on as a job and is waited for.
        QCOMPARE(form.axisDialogTitle, Utf8("軸数字設定"));
        QCOMPARE(form.axisDialogTexts, Utf8List({"", "", "", ""}));
        QVERIFY(form.WaitForStatus(Utf8("9口抽出完了")));
        // Every other line matches three positions and goes before the axis
        // number itself, which matches four.
        const QStringList numbers = form.Numbers();
        QCOMPARE(numbers.size(), 9);
        QVERIFY(numbers.contains(QStringLiteral("0005")));
        QStringList sorted = numbers;
        sorted.sort();
        // Taking lines out by their matches leaves the others in their order.
        QCOMPARE(numbers, sorted);
        QCOMPARE(form.Text(id::CountAfterReductionEdit), QStringLiteral("9"));
        QVERIFY(form.Enabled(id::AxisExtractButton));
        QVERIFY(form.prompter.messages.empty());
    }

    // A ナンバーズ3 plan types its axis under 百 十 一; the 千 edit is greyed.
    void numbers3AxisExtractionReadsItsOwnPositions()
    {
        Application form;
        // The game is switched before the first tick. With three positions, 0 is now the hundreds
        // and 2 the ones, so the ticks below give 1 × 1 × 10 = 10 lines.
        form.app.MainFrame().Action(id::GameNumbers3)->trigger();
        form.Tick(0, 0);
        form.Tick(1, 0);
        for (int digit = 0; digit < 10; ++digit) {
            form.Tick(2, digit);
        }
        form.Click(id::CreatePatternsButton);
        QVERIFY(form.WaitForJob());
        form.Type(id::ExtractCountEdit, QStringLiteral("9"));
        // The first text belongs to the greyed edit. If the 9 were taken as an axis digit, the
        // extraction would refuse it, as 9 is not ticked in the first position.
        form.AnswerAxisDialog(Utf8List({"9", "0", "0", "5"}), true);
        form.Click(id::AxisExtractButton);
        QVERIFY(form.WaitForStatus(Utf8("9口抽出完了")));
        QCOMPARE(form.axisEditsEnabled, (std::vector<bool>{false, true, true, true}));
        // The line that matches all three positions is the last to go.
        const QStringList numbers = form.Numbers();
        QCOMPARE(numbers.size(), 9);
        QVERIFY(numbers.contains(QStringLiteral("0, 0, 5")));
        QVERIFY(form.prompter.messages.empty());
    }

    void axisExtractionChecksItsInput_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("axis");
        QTest::addColumn<QString>("message");
        // The count is checked before the dialog opens, so this row has a complete and valid axis
        // that is not looked at.
        QTest::newRow("count") << "10" << Utf8List({"0", "0", "0", "5"})
                               << Utf8("作成されたパターン数より少ない口数を入力してください。");
        QTest::newRow("missing") << "3" << Utf8List({"0", "0", "0", ""})
                                 << Utf8("軸数字を指定してください。");
        QTest::newRow("two digits") << "3" << Utf8List({"0", "0", "12", "0"})
                                    << Utf8("数字が正しく入力されていません。\n十の位の軸数字: 0〜9");
        // The thousands column holds just the digit 0. A 5 there is a proper digit, but no line
        // could match it.
        QTest::newRow("not ticked") << "3" << Utf8List({"5", "0", "0", "0"})
                                    << Utf8("パターン作成に使用していない数字は軸数字に指定できません。");
    }

    void axisExtractionChecksItsInput()
    {
        QFETCH(QString, count);
        QFETCH(QStringList, axis);
        QFETCH(QString, message);
        Application form;
        form.CreateTenLines();
        const QString shown = form.Lines();
        form.Type(id::ExtractCountEdit, count);
        form.AnswerAxisDialog(axis, true);
        form.Click(id::AxisExtractButton);
        QCOMPARE(form.Messages(), QStringList{message});
        QCOMPARE(form.prompter.messages.front().icon, MessageIcon::Warning);
        QVERIFY(!form.view->IsJobPending());
        QCOMPARE(form.Lines(), shown);
        // The axis checks refuse inside the dialog, which keeps every text.
        const bool dialogOpened = count != QStringLiteral("10");
        QCOMPARE(form.textsAfterRefusal, dialogOpened ? axis : QStringList{});
    }

    void cancelledAxisDialogChangesNothing()
    {
        Application form;
        form.CreateTenLines();
        const QString shown = form.Lines();
        // The dialog opens with the axis kept in the session. It is set here directly, so that the
        // 7 can be told from the 1 typed before the cancel.
        form.app.Session().SetAxisTexts({"0", "0", "0", "7"});
        form.Type(id::ExtractCountEdit, QStringLiteral("3"));
        form.AnswerAxisDialog(Utf8List({"0", "0", "0", "1"}), false);
        form.Click(id::AxisExtractButton);
        QCOMPARE(form.axisDialogTexts, Utf8List({"0", "0", "0", "7"}));
        QVERIFY(!form.view->IsJobPending());
        QCOMPARE(form.Lines(), shown);
        QVERIFY(form.prompter.messages.empty());
        // Cleared so that the second opening has to fill it anew. If no dialog came up, the texts
        // of the first one would pass the last check.
        form.axisDialogTexts.clear();
        form.AnswerAxisDialog(Utf8List({"0", "0", "0", "1"}), false);
        form.Click(id::AxisExtractButton);
        QCOMPARE(form.axisDialogTexts, Utf8List({"0", "0", "0", "7"}));
    }
    void reportsAreExportedOnlyWhenThereIsText()
    {
        Application form;
        CMainFrame& frame = form.app.MainFrame();
        frame.UpdateCommandStates();
        QVERIFY(!frame.Action(id::LinesTextOutput)->isEnabled());
        QVERIFY(!frame.Action(id::ResultTextOutput)->isEnabled());
        form.CreateTenLines();
        frame.UpdateCommandStates();
        QVERIFY(frame.Action(id::LinesTextOutput)->isEnabled());
        QVERIFY(!frame.Action(id::ResultTextOutput)->isEnabled());
        form.Type(id::DrawNumberEdit, QStringLiteral("6500"));
        // The name has no ending. The file is read back as lines.txt, so the export has to add the
        // ending of the chosen filter.
        form.prompter.fileNames.push_back(form.folder.PathOf("lines"));
        frame.Action(id::LinesTextOutput)->trigger();
        // Shift-JIS is listed first, and no filter is chosen for this export, so the file read
        // below is in that encoding.
        QCOMPARE(form.prompter.filters.back(),
                 Utf8("テキストファイル（Shift-JIS）(*.txt);;テキストファイル（UTF-8）(*.txt)"));
        QFile lines(form.folder.PathOf("lines.txt"));
        QVERIFY(lines.open(QIODevice::ReadOnly));
        const QString list = FromSjis(lines.readAll().toStdString());
        QVERIFY(list.startsWith(Utf8("\r\n第　6500　回　　ナンバーズ4　　購入パターンリスト\r\n")));
        // Ten lines for 2,000 yen, which is 200 yen a line.
        QVERIFY(list.contains(Utf8("購入パターン数：10口　　購入金額：2,000円\r\n")));
        QVERIFY(list.contains(Utf8("00010:   [ 0009 ]\r\n")));

        form.Type(id::BoxPrizeEdit, QStringLiteral("37,500"));
        QVERIFY(form.Judge(QStringLiteral("9999")));
        frame.UpdateCommandStates();
        QVERIFY(frame.Action(id::ResultTextOutput)->isEnabled());
        const QString resultPath = form.folder.PathOf("result.txt");
        form.prompter.fileNames.push_back(resultPath);
        frame.Action(id::ResultTextOutput)->trigger();
        QFile result(resultPath);
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QString report = FromSjis(result.readAll().toStdString());
        QVERIFY(report.contains(Utf8("当選数字：[ 9999 ]\r\n")));
        QVERIFY(report.contains(Utf8("　ボックス　　　　：37,500円　×　0口　＝　0円\r\n")));
        QCOMPARE(report.count(Utf8("なし\r\n")), 4);
        QVERIFY(form.prompter.messages.empty());

        // Saved as UTF-8: the same text, in UTF-8 with LF line ends.
        const QString utf8Path = form.folder.PathOf("result-utf8.txt");
        form.prompter.fileNames.push_back(utf8Path);
        // The two filters have the same ending, so the encoding can follow only from the filter
        // chosen and not from the file name.
        form.prompter.chosenFilters.push_back(Utf8("テキストファイル（UTF-8）(*.txt)"));
        frame.Action(id::ResultTextOutput)->trigger();
        QFile utf8(utf8Path);
        QVERIFY(utf8.open(QIODevice::ReadOnly));
        const QByteArray bytes = utf8.readAll();
        QVERIFY(!bytes.contains('\r'));
        // The expected text is made from the Shift-JIS report by changing the line ends.
        // QString(report) is a copy, as replace changes the string it is called on.
        QCOMPARE(QString::fromUtf8(bytes),
                 QString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void cancelledExportWritesNothing()
    {
        Application form;
        form.CreateTenLines();
        // No file name is queued, which the prompter gives back as a cancelled dialog. The filter
        // count below shows that the question was asked, so the missing file is due to the cancel.
        form.app.MainFrame().Action(id::LinesTextOutput)->trigger();
        QCOMPARE(form.prompter.filters.size(), std::size_t{1});
        QVERIFY(QDir(form.folder.PathOf("")).entryList({QStringLiteral("*.txt")}).isEmpty());
    }

    void contextMenuCopiesAndSelectsTheTextBox()
    {
        Application form;
        form.CreateTenLines();
        auto* textBox = Control<QPlainTextEdit>(*form.view, id::LinesTextBox);
        form.view->ContextAction(id::EditSelectAll)->trigger();
        // Just the sizes are compared: a text cursor marks line ends with a paragraph separator
        // character, the plain text with a line feed. The clipboard holds line feeds and can be
        // compared as a text.
        QCOMPARE(textBox->textCursor().selectedText().size(), textBox->toPlainText().size());
        form.view->ContextAction(id::EditCopy)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), textBox->toPlainText());
        QVERIFY(textBox->toPlainText().contains(QStringLiteral("[ 0009 ]")));
    }

    void contextMenuEnablesByTheTextBox_data()
    {
        QTest::addColumn<bool>("overTextBox");
        QTest::addColumn<bool>("selected");
        // The selection decides whether Copy is enabled, and the place of the mouse decides for
        // Select All.
        QTest::newRow("outside, nothing selected") << false << false;
        QTest::newRow("over the text box, text selected") << true << true;
    }

    void contextMenuEnablesByTheTextBox()
    {
        QFETCH(bool, overTextBox);
        QFETCH(bool, selected);
        Application form;
        form.CreateTenLines();
        form.app.MainFrame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.app.MainFrame()));
        auto* textBox = Control<QPlainTextEdit>(*form.view, id::LinesTextBox);
        if (selected) {
            textBox->selectAll();
        }
        const QPoint local = overTextBox ? textBox->geometry().center() : QPoint(4, 4);
        const QPoint global = form.view->mapToGlobal(local);
        // The event alone is not enough: the real cursor is moved as well, because the menu's rule
        // can be seen only where that works.
        QCursor::setPos(global);
        QStringList shown;
        std::array<bool, 2> enabled{};
        // The menu runs a loop of its own, so the code after sendEvent waits until it closes. The
        // timer is set beforehand and fires inside that loop, when the menu is the active popup.
        QTimer::singleShot(0, form.view, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            for (QAction* action : menu->actions()) {
                shown.append(action->text());
            }
            // The states are copied while the menu is open, since they belong to this opening and
            // are compared after it has closed.
            enabled = {form.view->ContextAction(id::EditCopy)->isEnabled(),
                       form.view->ContextAction(id::EditSelectAll)->isEnabled()};
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, global);
        QApplication::sendEvent(form.view, &event);
        // The empty text in the middle is the separator.
        QCOMPARE(shown, Utf8List({"コピー", "", "すべて選択"}));
        QCOMPARE(enabled[0], selected);
        // Where the platform cannot move the cursor the rule cannot be seen.
        if (QCursor::pos() == global) {
            QCOMPARE(enabled[1], overTextBox);
        }
    }

    void reportsPrintToTheChosenPrinter()
    {
        Application form;
        CMainFrame& frame = form.app.MainFrame();
        frame.UpdateCommandStates();
        QVERIFY(!frame.Action(id::LinesPrint)->isEnabled());
        form.CreateTenLines();
        frame.UpdateCommandStates();
        QVERIFY(frame.Action(id::LinesPrint)->isEnabled());
        QVERIFY(!frame.Action(id::ResultPrint)->isEnabled());
        // No PDF path is set for this first print, so the check is just that the command asked for
        // a printer once.
        frame.Action(id::LinesPrint)->trigger();
        QCOMPARE(form.prompter.printerQuestions, 1);

        QVERIFY(form.Judge(QStringLiteral("0003")));
        frame.UpdateCommandStates();
        QVERIFY(frame.Action(id::ResultPrint)->isEnabled());
        for (const int command : {id::LinesPrint, id::ResultPrint}) {
            const QString pdf = form.folder.PathOf(command == id::LinesPrint ? "lines.pdf" : "result.pdf");
            // Set anew for each command, so the lines and the result go to separate files and one
            // cannot stand in for the other.
            form.prompter.printToPdf = pdf;
            frame.Action(command)->trigger();
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(pdf));
        }
        // Printing goes from memory: no report file is left behind.
        const QDir start(frame.StartDirectory());
        QVERIFY(!start.exists(Utf8("購入パターンリスト.txt")));
        QVERIFY(!start.exists(Utf8("結果.txt")));
        QVERIFY(form.prompter.messages.empty());
    }

    void resultsServerDialogKeepsTheAddress()
    {
        Application form;
        // Only the address is written, as in settings that know nothing of a source. The last
        // check of this test shows how such settings are read.
        form.app.Settings().WriteResultsServer("http://old.example");
        QString shown;
        bool keptOpen = false;
        AnswerModalDialog(*form.view, [&](QDialog& dialog) {
            auto* edit = Control<QLineEdit>(dialog, id::resultsServer::AddressEdit);
            shown = edit->text();
            edit->setText(QStringLiteral("ftp://bad"));
            // The address is not an HTTP one and is refused within the click. The dialog stays
            // open, so the second address can go into the same edit.
            Control<QAbstractButton>(dialog, id::Ok)->click();
            // Kept for later instead of checked here: a failing QVERIFY would leave the handler
            // with the dialog still open, and the test would hang in it.
            keptOpen = dialog.isVisible();
            edit->setText(QStringLiteral("http://127.0.0.1:8080"));
            Control<QAbstractButton>(dialog, id::Ok)->click();
        });
        form.app.MainFrame().Action(id::ResultsServerSetting)->trigger();
        QCOMPARE(shown, QStringLiteral("http://old.example"));
        QVERIFY(keptOpen);
        QCOMPARE(form.Messages(), Utf8List({"抽選結果サーバーのアドレスが正しくありません。"}));
        QCOMPARE(form.app.Settings().ReadResultsServer(), std::string("http://127.0.0.1:8080"));
        // A set-up made before the files existed keeps its month pages.
        QCOMPARE(form.app.Settings().ReadResultsSource().source, ResultSourceKind::MonthPages);
    }

    // The source, both addresses and the check at start are kept together;
    // a files address the download could not use is refused first.
    void resultsServerDialogChoosesTheSource()
    {
        Application form;
        QCOMPARE(form.app.Settings().ReadResultsSource(), ResultsSourceSettings{});
        bool filesChosen = false;
        // Both flags start as the opposite of what is expected, so a handler that never runs fails
        // the test.
        bool checkedAtStart = true;
        AnswerModalDialog(*form.view, [&](QDialog& dialog) {
            filesChosen = Control<QAbstractButton>(dialog, id::resultsServer::FilesRadio)->isChecked();
            checkedAtStart =
                Control<QAbstractButton>(dialog, id::resultsServer::CheckAtStartCheck)->isChecked();
            auto* files = Control<QLineEdit>(dialog, id::resultsServer::FilesAddressEdit);
            // The scheme is missing, so this address is refused and nothing is stored yet. The
            // second OK stores the corrected address together with the changed source and the
            // check at start.
            files->setText(QStringLiteral("example.jp/csv/"));
            Control<QAbstractButton>(dialog, id::Ok)->click();
            files->setText(QStringLiteral("https://example.jp/numbers/csv/"));
            Control<QAbstractButton>(dialog, id::resultsServer::PagesRadio)->click();
            Control<QAbstractButton>(dialog, id::resultsServer::CheckAtStartCheck)->click();
            Control<QAbstractButton>(dialog, id::Ok)->click();
        });
        form.app.MainFrame().Action(id::ResultsServerSetting)->trigger();
        QVERIFY(filesChosen);
        QVERIFY(!checkedAtStart);
        QCOMPARE(form.Messages(), Utf8List({"結果ファイルのアドレスが正しくありません。"}));
        // The files address is kept although the month pages are now the source, so switching back
        // would not need it typed again. The empty third value is the pages address, which was
        // left blank.
        QCOMPARE(form.app.Settings().ReadResultsSource(),
                 (ResultsSourceSettings{ResultSourceKind::MonthPages, "https://example.jp/numbers/csv/", "",
                                        true}));
    }

    void downloadChecksTheDrawNumber_data()
    {
        QTest::addColumn<QString>("drawNumber");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << Utf8("開催回を入力してください。");
        const QString notPositive = Utf8("入力された値は正しくありません。\n開催回: 1〜999,999,999");
        QTest::newRow("zero") << QStringLiteral("0") << notPositive;
        // Three zeros are the value 0 and get the same answer: the number is checked by its value,
        // not by the presence of digits.
        QTest::newRow("zeros") << QStringLiteral("000") << notPositive;
    }

    void downloadChecksTheDrawNumber()
    {
        QFETCH(QString, drawNumber);
        QFETCH(QString, message);
        Application form;
        form.Type(id::DrawNumberEdit, drawNumber);
        form.app.MainFrame().Action(id::ResultDownload)->trigger();
        QCOMPARE(form.Messages(), QStringList{message});
        QCOMPARE(form.prompter.messages.front().icon, MessageIcon::Warning);
        // The status is not the one of a connection, so the refusal came before a download began.
        QCOMPARE(form.Status(), Utf8("数字を選択してください"));
    }

    void downloadFillsWinningNumberAndPrizes()
    {
        ResultsServer server([](const std::string&) {
            return ServedPage{200,
                              MonthPageBuilder()
                                  .Draw("6500", "0003", {"905,900円", "該当なし", "452,900円", "18,800円"})
                                  .Build()};
        });
        Application form;
        form.app.Settings().WriteResultsServer(server.Address());
        form.CreateTenLines();
        // Judged first, with no prizes typed. The one straight hit stays on the form, and the
        // download then has something to price.
        QVERIFY(form.Judge(QStringLiteral("0003")));
        form.Type(id::DrawNumberEdit, QStringLiteral("6500"));
        CMainFrame& frame = form.app.MainFrame();
        frame.Action(id::ResultDownload)->trigger();
        // Read before the event loop runs again, so the download cannot have finished: the old
        // winning number is gone and the new one is not here yet.
        QCOMPARE(form.Status(), Utf8("接続中"));
        QCOMPARE(form.Text(id::WinningNumberEdit), QString());
        // A second download cannot start while this one runs.
        QVERIFY(!frame.Action(id::ResultDownload)->isEnabled());
        // QAction::trigger does nothing on a disabled action. The single request counted below
        // confirms that this call started no second download.
        frame.Action(id::ResultDownload)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return form.Status() == Utf8("ダウンロード完了"); }, kJobTimeout));
        QCOMPARE(server.Requests().size(), std::size_t{1});
        QCOMPARE(form.Text(id::WinningNumberEdit), QStringLiteral("0003"));
        // The page gives "905,900円"; the field takes the number without the unit. A text in place
        // of a prize, as in the box field, is shown as it is.
        QCOMPARE(form.Text(id::StraightPrizeEdit), QStringLiteral("905,900"));
        QCOMPARE(form.Text(id::BoxPrizeEdit), Utf8("該当なし"));
        // The hit counts shown before are priced with the downloaded prizes.
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("905,900"));
        QCOMPARE(form.Text(id::BoxAmountEdit), QStringLiteral("0"));
        QCOMPARE(form.app.Document().WinningNumber(), std::string("0003"));
        QVERIFY(form.prompter.messages.empty());
        QVERIFY(frame.Action(id::ResultDownload)->isEnabled());
    }

    // From the files: the prizes with their separators, and the draw's
    // details kept with the history when it holds the draw.
    void judgingFromTheFilesDownloadsFirstAndKeepsTheDetails()
    {
        const ResultsServer server(PublishedDraws(7123, 7123).Pages());
        const TemporaryFolder data;
        const UserDataFolder userData(data.Path().string());
        Application form;
        form.app.Settings().WriteResultsSource({ResultSourceKind::Files, FilesAddress(server), {}, false});
        const std::string history = DataBasePath(LocalPath(form.app.MainFrame().StartDirectory())).string();
        // The draw is stored with its winning number but without prizes. The judging therefore
        // cannot rely on the history and has to fetch, and the details then have a stored draw to
        // belong to.
        QVERIFY(ImportHistory(form.app.Session().History(),
                              "draw_no,winning_number\n7123," + WinningNumberOf(7123) + "\n"));
        form.CreateTenLines();
        form.Type(id::DrawNumberEdit, QStringLiteral("7123"));
        // The winning number is still empty, so the click downloads first and goes on to judge.
        // The wait is for the judging's own status, which passes over those of the download.
        form.Click(id::JudgeButton);
        QVERIFY(QTest::qWaitFor([&] { return form.Status() == Utf8("結果判定終了"); }, kJobTimeout));
        QCOMPARE(form.Text(id::WinningNumberEdit), QString::fromStdString(WinningNumberOf(7123)));
        QCOMPARE(form.Text(id::StraightPrizeEdit), QStringLiteral("1,008,000"));
        QCOMPARE(form.Text(id::SetBoxPrizeEdit), QStringLiteral("42,000"));
        QVERIFY(form.prompter.messages.empty());
        // As the files hold it, read by a store of another program.
        const HistoryStore onDisk(history);
        const DrawDetails* details = onDisk.Snapshot()->DetailsOf(7123);
        QVERIFY(details != nullptr);
        QCOMPARE(details->date, DateOf(7123));
        QCOMPARE(details->winners[0], std::optional<std::int64_t>(9));
    }

    // A draw the history holds with all four prizes is judged from it
    // without a request; one whose prizes are not all known is fetched.
    void judgingAStoredDrawAsksNoServer()
    {
        const ResultsServer server(PublishedDraws(7122, 7123).Pages());
        const TemporaryFolder data;
        const UserDataFolder userData(data.Path().string());
        Application form;
        form.app.Settings().WriteResultsSource({ResultSourceKind::Files, FilesAddress(server), {}, false});
        // 7122 has a value in all four payout columns, 0 included, and counts as complete. 7123
        // has the straight payout and three empty columns, so its prizes are not all known and it
        // has to be fetched.
        QVERIFY(ImportHistory(form.app.Session().History(),
                              "draw_no,winning_number,straight_payout,box_payout,set_straight_payout,"
                              "set_box_payout\n7122,0001,905900,0,450000,18700\n"
                              "7123," +
                                  WinningNumberOf(7123) + ",905900,,,\n"));
        form.CreateTenLines();
        form.Type(id::DrawNumberEdit, QStringLiteral("7122"));
        form.Click(id::JudgeButton);
        QVERIFY(form.WaitForStatus(Utf8("結果判定終了")));
        QVERIFY(server.Requests().empty());
        QCOMPARE(form.Text(id::WinningNumberEdit), QStringLiteral("0001"));
        QCOMPARE(form.Text(id::StraightPrizeEdit), QStringLiteral("905,900"));
        // A stored payout of 0 means that there was no winner of this kind, and it is shown as the
        // text a page would give.
        QCOMPARE(form.Text(id::BoxPrizeEdit), Utf8("該当なし"));
        QCOMPARE(form.Text(id::SetBoxPrizeEdit), QStringLiteral("18,700"));
        QCOMPARE(form.Text(id::StraightWinsEdit), QStringLiteral("1"));
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("905,900"));
        form.app.MainFrame().Action(id::ResultDownload)->trigger();
        // The download command takes a complete draw from the history too, and says so with a
        // status of its own. The request list below stays empty.
        QVERIFY(form.WaitForStatus(Utf8("保存済みの結果")));
        QVERIFY(server.Requests().empty());

        form.Type(id::DrawNumberEdit, QStringLiteral("7123"));
        form.app.MainFrame().Action(id::ResultDownload)->trigger();
        QVERIFY(form.WaitForStatus(Utf8("ダウンロード完了")));
        QVERIFY(!server.Requests().empty());
        QVERIFY(form.prompter.messages.empty());
    }

    void judgingWithOnlyADrawNumberDownloadsFirst()
    {
        ResultsServer server([](const std::string&) {
            // No prizes are given, so the builder's own go into the page. The expected amounts in
            // this test and the next are taken from those: one straight hit at 905,900.
            return ServedPage{200, MonthPageBuilder().Draw("6500", "0007").Build()};
        });
        Application form;
        form.app.Settings().WriteResultsServer(server.Address());
        form.CreateTenLines();
        form.Type(id::DrawNumberEdit, QStringLiteral("6500"));
        form.Click(id::JudgeButton);
        // The judging button alone has started the download, seen before the event loop can
        // complete it.
        QCOMPARE(form.Status(), Utf8("接続中"));
        QVERIFY(form.WaitForStatus(Utf8("結果判定終了")));
        QCOMPARE(form.Text(id::WinningNumberEdit), QStringLiteral("0007"));
        QCOMPARE(form.Text(id::StraightWinsEdit), QStringLiteral("1"));
        QCOMPARE(form.Text(id::StraightAmountEdit), QStringLiteral("905,900"));
        QVERIFY(form.Enabled(id::JudgeButton));
        QVERIFY(form.prompter.messages.empty());
    }

    void failedDownloadKeepsThePrizesShowsItsErrorAndDoesNotJudge()
    {
        ResultsServer server([](const std::string&) {
            return ServedPage{200, MonthPageBuilder().Draw("6500", "0007").Build()};
        });
        Application form;
        form.app.Settings().WriteResultsServer(server.Address());
        form.CreateTenLines();
        form.Type(id::DrawNumberEdit, QStringLiteral("6500"));
        form.app.MainFrame().Action(id::ResultDownload)->trigger();
        // This first download has to succeed. It gives the box prize that the failed one must
        // leave alone, and the straight prize is then typed over to have one of either origin.
        QVERIFY(QTest::qWaitFor([&] { return form.Status() == Utf8("ダウンロード完了"); }, kJobTimeout));
        form.Type(id::StraightPrizeEdit, QStringLiteral("12,345"));

        // A draw not stored: the history holds 6500 with its prizes now.
        form.app.Settings().WriteResultsServer(ClosedAddress());
        form.Type(id::DrawNumberEdit, QStringLiteral("6501"));
        // Emptied so that the judging needs a download. With the earlier 0007 in the field it
        // would judge at once and the closed address would not be tried.
        form.Type(id::WinningNumberEdit, QString());
        form.Click(id::JudgeButton);
        QVERIFY(QTest::qWaitFor([&] { return form.Status() == Utf8("ダウンロード失敗"); }, kJobTimeout));
        QCOMPARE(form.prompter.messages.size(), std::size_t{1});
        QVERIFY(!form.prompter.messages.front().text.isEmpty());
        // The prizes as they stood, typed or downloaded before, are kept.
        QCOMPARE(form.Text(id::StraightPrizeEdit), QStringLiteral("12,345"));
        QCOMPARE(form.Text(id::BoxPrizeEdit), QStringLiteral("37,700"));
        QCOMPARE(form.app.Document().StraightPrize(), std::string("12,345"));
        QCOMPARE(form.Text(id::WinningNumberEdit), QString());
        // Gives the event loop time to start a judging that a failed download might have left
        // waiting. Without the pause, the checks below could pass before it began.
        QTest::qWait(100);
        QVERIFY(!form.view->IsJobPending());
        QVERIFY(form.app.Document().ResultText().empty());
        QCOMPARE(form.Status(), Utf8("ダウンロード失敗"));
    }

    void downloadWithoutAServerSaysSo()
    {
        Application form;
        // The draw number is valid, so the command passes its input check and fails on the missing
        // address alone.
        form.Type(id::DrawNumberEdit, QStringLiteral("6500"));
        form.app.MainFrame().Action(id::ResultDownload)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return form.Status() == Utf8("ダウンロード失敗"); }, kJobTimeout));
        // The files are the source when nothing is set.
        QCOMPARE(form.Messages(),
                 Utf8List({"結果ファイルのアドレスが設定されていません。「結果サーバー設定」の"
                           "「結果ファイル（現行）」に入力してください。\n"
                           "「設定」→「結果サーバー設定...」で設定できます。"}));
    }

    void exportToAMissingFolderIsAnError()
    {
        Application form;
        form.CreateTenLines();
        // The folder "missing" is not created, so opening the file for writing fails although the
        // name itself was accepted.
        const QString path = form.folder.PathOf("missing/lines.txt");
        form.prompter.fileNames.push_back(path);
        form.app.MainFrame().Action(id::LinesTextOutput)->trigger();
        // The message joins a heading, the path as it was given and the reason, so the user can
        // see which file was meant.
        QCOMPARE(form.Messages(), QStringList{Utf8("エラーが発生しました。\n") + path +
                                              Utf8(": ファイルまたはフォルダーが見つかりません。")});
        QCOMPARE(form.prompter.messages.front().icon, MessageIcon::Warning);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(MainViewTest);

} // namespace kestrun

#include "MainViewTest.moc"
