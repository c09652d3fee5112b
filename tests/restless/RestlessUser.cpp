/*
 * Drives the application from timer callbacks on the window thread: Run() starts an event loop,
 * and each Step() checks for failures, schedules its successor and performs one random action. An
 * action may open a modal loop, so Step() can run again before the earlier one has returned;
 * widget pointers are therefore guarded or dropped after an event is sent. When the time is up or
 * Fail() is called, m_windingDown turns the steps to WindDown(), which closes one window at a time
 * and finally quits the loop. The action log alone is locked, for readers on other threads.
 */
#include "RestlessUser.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

#include "RestlessPrompter.h"
#include "app/KestrunApp.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"

namespace kestrun {
namespace {

constexpr std::size_t kLogLength = 60;
constexpr int kStepInterval = 5;
// Milliseconds, and exclusive: the remainder taken with it gives pauses of 0 to 399.
constexpr int kLongestPause = 400;
// Milliseconds added to the session's duration: a session of 60,000 ms may send heartbeats while
// winding down until 90,000 ms have passed.
constexpr qint64 kLongestWindDown = 30000;

// Boxes only the prompter may show: one that appears on its own bypassed
// the program's questions.
constexpr std::array kForeignBoxes = {"QMessageBox", "QFileDialog", "QPrintDialog", "QInputDialog",
                                      "QErrorMessage"};

QString Describe(const QWidget& widget)
{
    QString text = QString::fromLatin1(widget.metaObject()->className());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        text += QStringLiteral(" \"%1\"").arg(button->text());
    }
    if (const QWidget* window = widget.window(); window != &widget) {
        text += QStringLiteral(" in %1").arg(QString::fromLatin1(window->metaObject()->className()));
    }
    return text;
}

// The parent is tested for item views because their clicks arrive at the viewport, a child of the
// view, and not at the view itself.
bool IsInteractive(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget.parentWidget()) != nullptr;
}

std::vector<QWidget*> ClickableWidgets(QWidget& window)
{
    std::vector<QWidget*> widgets;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->isVisibleTo(&window) && child->isEnabled() && !child->isWindow() &&
            IsInteractive(*child)) {
            widgets.push_back(child);
        }
    }
    return widgets;
}

// Popups are left out because the callers deal with them first, through activePopupWidget(). The
// pointers hold only until a window is closed or events run, so the list is built anew for each
// use.
std::vector<QWidget*> OpenWindows()
{
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
            windows.push_back(widget);
        }
    }
    return windows;
}

} // namespace

RestlessUser::RestlessUser(CKestrunApp& app, RestlessPrompter& prompter, std::mt19937_64& random,
                           std::chrono::milliseconds duration, std::function<void()> heartbeat)
    : m_app(app), m_prompter(prompter), m_random(random), m_duration(duration),
      m_heartbeat(std::move(heartbeat))
{
}

// Blocks until WindDown() quits the loop. An object serves one session, since nothing resets
// m_windingDown or the prompter's declining.
std::optional<QString> RestlessUser::Run()
{
    m_clock.start();
    ScheduleNext(0);
    m_loop.exec();
    // Picks up a bad message the prompter kept after the last step had looked; a failure already
    // found by a step takes precedence.
    if (!m_failure && m_prompter.Failure()) {
        m_failure = *m_prompter.Failure();
    }
    return m_failure;
}

QStringList RestlessUser::RecentActions() const
{
    // The lock covers the whole copy, so Note() cannot drop an entry while another thread is
    // reading the log.
    const std::scoped_lock lock(m_logMutex);
    return QStringList(m_log.begin(), m_log.end());
}

void RestlessUser::Step()
{
    // A wind-down that never ends stops the heartbeat, so the watchdog
    // reports it.
    if (!m_windingDown || m_clock.elapsed() < m_duration.count() + kLongestWindDown) {
        m_heartbeat();
    }
    ++m_steps;
    // Both checks come before the time check and the action: Fail() sets m_windingDown, so a
    // failure left by the previous action sends this very step to WindDown().
    CheckForeignBoxes();
    if (m_prompter.Failure() && !m_failure) {
        Fail(*m_prompter.Failure());
    }
    if (!m_windingDown && m_clock.elapsed() >= m_duration.count()) {
        Note(QStringLiteral("time is up: closing what is open"));
        m_windingDown = true;
        m_prompter.DeclineEverything();
    }
    if (m_windingDown) {
        WindDown();
        return;
    }
    // Scheduled before acting, so the next step runs inside a modal loop
    // the action opens.
    ScheduleNext(Chance(10) ? static_cast<int>(m_random() % kLongestPause) : kStepInterval);
    // Kept last because it may not return until a dialog closes, with many further steps run in
    // between.
    Act();
}

// Goes from the innermost obstacle outwards: a popup grabs the input, and a modal dialog blocks
// the windows behind it. Each branch schedules the next step before closing, because closing may
// itself open a question or a nested loop.
void RestlessUser::WindDown()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        ScheduleNext(kStepInterval);
        popup->close();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        ScheduleNext(kStepInterval);
        CloseAndCheck(*modal);
        return;
    }
    for (QWidget* window : OpenWindows()) {
        if (window != &m_app.MainFrame()) {
            ScheduleNext(kStepInterval);
            CloseAndCheck(*window);
            // One window per step: closing it may destroy others, which would leave stale pointers
            // in the list being walked.
            return;
        }
    }
    // Reached only with no popup, no modal dialog and no window but the main one; no step is
    // scheduled here, so the chain ends.
    m_loop.quit();
}

// An open popup takes the whole step, since it would receive the mouse and keys anyway. Otherwise
// a window is picked and one roll decides what happens to it.
void RestlessUser::Act()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(popup); menu != nullptr && Chance(60)) {
            std::vector<QAction*> actions;
            for (QAction* action : menu->actions()) {
                // Separators and disabled or hidden items would make the click do nothing, so only
                // usable ones are candidates.
                if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
                    actions.push_back(action);
                }
            }
            if (!actions.empty()) {
                QAction* action = Pick(actions);
                Note(QStringLiteral("menu item \"%1\"").arg(action->text()));
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        // Reached for popups that are not menus, for menus with no usable item, and for about 40%
        // of the other menus.
        Note(QStringLiteral("Escape on the popup %1").arg(Describe(*popup)));
        QTest::keyClick(popup, Qt::Key_Escape);
        return;
    }
    QWidget* window = WindowInFront();
    if (window == nullptr) {
        return;
    }
    m_windowsReached.insert(QString::fromLatin1(window->metaObject()->className()));
    // The limits are cumulative: 40% clicks, 22% keys, 8% text, 24% commands and 6% closing. A
    // roll of 65 fails the first two tests and types text.
    const int roll = static_cast<int>(m_random() % 100);
    if (roll < 40) {
        ClickSomewhere(*window);
    } else if (roll < 62) {
        PressKey(*window);
    } else if (roll < 70) {
        TypeText(*window);
    } else if (roll < 94) {
        RunCommand();
    } else {
        CloseWindow(*window);
    }
}

void RestlessUser::ClickSomewhere(QWidget& window)
{
    const std::vector<QWidget*> widgets = ClickableWidgets(window);
    // The window itself is the fallback when nothing is clickable, and now and then the target
    // even when something is.
    QWidget* target = widgets.empty() || Chance(5) ? &window : Pick(widgets);
    // A width of 80 gives x from 0 to 79. The minimum of 1 avoids a division by zero for a widget
    // without a size.
    const QPoint point(static_cast<int>(m_random() % static_cast<unsigned>(std::max(1, target->width()))),
                       static_cast<int>(m_random() % static_cast<unsigned>(std::max(1, target->height()))));
    const bool right = Chance(8);
    // Drawn only when the click is not a right one, so double clicks are 10% of the remaining 92%,
    // about 9% of the total.
    const bool twice = !right && Chance(10);
    // Noted before the click is sent, because the click may hang or destroy the target that is
    // described here.
    Note(QStringLiteral("%1 click on %2 at (%3, %4)")
             .arg(right   ? QStringLiteral("right")
                  : twice ? QStringLiteral("double")
                          : QStringLiteral("left"))
             .arg(Describe(*target))
             .arg(point.x())
             .arg(point.y()));
    // The press or release may delete the target; the guard then turns null and no context menu
    // event is sent to it.
    const QPointer<QWidget> guard(target);
    if (right) {
        QTest::mouseClick(target, Qt::RightButton, {}, point);
        if (guard) {
            // Offscreen, a right click alone does not ask for a context menu.
            QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
            QApplication::sendEvent(target, &event);
        }
    } else if (twice) {
        QTest::mouseDClick(target, Qt::LeftButton, {}, point);
    } else {
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
    }
}

void RestlessUser::PressKey(QWidget& window)
{
    static const std::vector<Qt::Key> keys = {
        Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,       Qt::Key_Space,  Qt::Key_Up,       Qt::Key_Down,
        Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_PageDown, Qt::Key_Home,
        Qt::Key_End,    Qt::Key_0,      Qt::Key_1,         Qt::Key_5,      Qt::Key_9,        Qt::Key_A};
    QWidget* focus = QApplication::focusWidget();
    // The focus may be in another window than the chosen one; the key then goes to the window
    // itself, so that the action stays where the log says.
    QWidget* target = focus != nullptr && focus->window() == &window ? focus : &window;
    const Qt::Key key = Pick(keys);
    Note(QStringLiteral("key %1 on %2").arg(QKeySequence(key).toString(), Describe(*target)));
    QTest::keyClick(target, key);
}

void RestlessUser::TypeText(QWidget& window)
{
    static const std::vector<QString> texts = {QStringLiteral("1234"),
                                               QStringLiteral("0000"),
                                               QStringLiteral("9999"),
                                               QStringLiteral("12ab"),
                                               QStringLiteral("-5"),
                                               QStringLiteral("99999"),
                                               QStringLiteral("第100回"),
                                               QStringLiteral("該当なし"),
                                               QStringLiteral("http://127.0.0.1:9/history.csv"),
                                               QString()};
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus != nullptr && focus->window() == &window ? focus : &window;
    const QString& text = Pick(texts);
    Note(QStringLiteral("types \"%1\" into %2").arg(text, Describe(*target)));
    const QPointer<QWidget> guard(target);
    // Selects what a text field already holds, so the first character typed replaces it and the
    // new text is not appended.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    // The empty choice has no characters to overwrite the selection, so Delete clears the field.
    if (text.isEmpty() && guard) {
        QTest::keyClick(target, Qt::Key_Delete);
    }
    // Key events carrying the characters, as an input method sends them:
    // Qt Test's typing knows ASCII only.
    for (const QChar character : text) {
        // Checked before each character, as a handler may destroy the target halfway through the
        // text.
        if (!guard) {
            break;
        }
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &key);
    }
}

void RestlessUser::RunCommand()
{
    if (QApplication::activeModalWidget() != nullptr) {
        return; // the main window's commands are out of reach behind a modal dialog
    }
    const CMainFrame& frame = m_app.MainFrame();
    std::vector<QAction*> commands;
    for (QAction* action : frame.findChildren<QAction*>()) {
        // Actions that only open a submenu do nothing of their own, and the exit command would end
        // the program in the middle of the session.
        if (action->isEnabled() && !action->isSeparator() && action->menu() == nullptr &&
            action != frame.Action(id::AppExit) && !action->text().isEmpty()) {
            commands.push_back(action);
        }
    }
    if (commands.empty()) {
        return;
    }
    QAction* command = Pick(commands);
    Note(QStringLiteral("command \"%1\"").arg(command->text()));
    // Triggered directly, without opening a menu. It may run a modal loop, so nothing after it
    // relies on the collected actions.
    command->trigger();
}

void RestlessUser::CloseWindow(QWidget& window)
{
    if (&window == &m_app.MainFrame()) {
        return; // the session ends with the main window still open
    }
    Note(QStringLiteral("closes %1").arg(Describe(window)));
    CloseAndCheck(window);
}

// Every window closes when asked, whatever its job is doing: the job stops
// and is waited for.
void RestlessUser::CloseAndCheck(QWidget& window)
{
    const QPointer<QWidget> guard(&window);
    // Taken before closing, since a window that deletes itself on close could no longer be
    // described. A null guard afterwards counts as closed.
    const QString described = Describe(window);
    window.close();
    if (guard != nullptr && guard->isVisible() && !m_failure) {
        Fail(QStringLiteral("%1 stayed open when closed").arg(described));
    }
}

void RestlessUser::CheckForeignBoxes()
{
    for (QWidget* window : OpenWindows()) {
        for (const char* box : kForeignBoxes) {
            // The match by class name also covers classes derived from these boxes.
            if (window->inherits(box) && !m_failure) {
                Fail(QStringLiteral("a %1 the program showed without its prompter: \"%2\"")
                         .arg(QString::fromLatin1(box), window->windowTitle()));
            }
        }
    }
}

// A modal dialog always comes first, as the other windows take no input while it is open. Null
// means that no window is open, and Act() then does nothing.
QWidget* RestlessUser::WindowInFront()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    const std::vector<QWidget*> windows = OpenWindows();
    if (windows.empty()) {
        return nullptr;
    }
    // The user turns to a window: it becomes the active one, with its focus.
    QWidget* window = Pick(windows);
    // Moves the focus along with the window, so PressKey() and TypeText() find a focus widget that
    // belongs to it.
    QApplication::setActiveWindow(window);
    return window;
}

bool RestlessUser::Chance(int percent)
{
    // The remainder runs from 0 to 99, so 8 percent is true for 0 to 7; 0 is never true and 100
    // always.
    return static_cast<int>(m_random() % 100) < percent;
}

// The list must not be empty, or the remainder divides by zero; callers with a list that may be
// empty test it first. The result refers into the list and lives no longer than it.
template <typename T> const T& RestlessUser::Pick(const std::vector<T>& choices)
{
    return choices[m_random() % choices.size()];
}

void RestlessUser::Note(const QString& action)
{
    const std::scoped_lock lock(m_logMutex);
    m_log.push_back(QStringLiteral("%1 ms: %2").arg(m_clock.elapsed()).arg(action));
    // Keeps the log bounded: the 61st entry pushes out the oldest.
    if (m_log.size() > kLogLength) {
        m_log.pop_front();
    }
}

// Overwrites any earlier reason, so callers test m_failure first to keep the original cause. It
// closes nothing itself: that is left to the steps that follow.
void RestlessUser::Fail(const QString& reason)
{
    m_failure = reason;
    Note(QStringLiteral("FAILED: %1").arg(reason));
    m_windingDown = true;
    m_prompter.DeclineEverything();
}

void RestlessUser::ScheduleNext(int milliseconds)
{
    // Whichever event loop is running on the thread delivers the timer, a dialog's nested one
    // included. With m_loop as context, a pending step is dropped once the loop is destroyed.
    QTimer::singleShot(milliseconds, &m_loop, [this] { Step(); });
}

} // namespace kestrun
