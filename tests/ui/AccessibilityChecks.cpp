/*
 * Inspects a live window through Qt's accessibility interfaces and real Tab key presses, and
 * returns its findings as text. One group of functions lists the reachable controls and asks each
 * for its name and role. Another walks the tab chain, compares the controls visited with those
 * expected, and then judges the visiting order by position within each region. The last collects
 * mnemonic letters and reports clashes. Only what is visible at the time counts for the first two,
 * so a window with tab pages has to be checked once per page; the walk also activates the window
 * and moves its focus.
 */
#include "AccessibilityChecks.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>

namespace kestrun {
namespace {

// Gives class, text, object name and place in the window, as in QPushButton "&Next"  (80,110
// 60x24); the double space is an empty object name. Only buttons show their text, other controls
// have empty quotes. Tests compare against this exact form.
QString Describe(const QWidget& control)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        text = button->text();
    }
    const QRect r(control.mapTo(control.window(), QPoint(0, 0)), control.size());
    return QStringLiteral("%1 \"%2\" %3 (%4,%5 %6x%7)")
        .arg(QString::fromLatin1(control.metaObject()->className()), text, control.objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Window coordinates make controls with different parents comparable, and match those of the
// panels passed in by callers.
QRect InWindow(const QWidget& control)
{
    return QRect(control.mapTo(control.window(), QPoint(0, 0)), control.size());
}

// What Tab stops at, as QWidget::focusNextPrevChild chooses.
bool IsTabStop(const QWidget& widget, const QWidget& window)
{
    // Focus policies are bit sets, so the mask accepts strong focus, which includes Tab, and
    // refuses click-only focus. A widget with a focus proxy passes its focus on, so the proxy is
    // counted in its place.
    return widget.window() == &window && widget.isVisible() && widget.isEnabled() &&
           (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.focusProxy() == nullptr;
}

// The control a reader names for a focus target: a spin box speaks for the
// field inside it that takes its focus.
const QWidget& Speaker(const QWidget& target)
{
    // Both conditions matter: the parent is a spin box, and it hands its focus to this very child.
    // Anything else, including a widget without a parent, speaks for itself.
    const auto* spinBox = qobject_cast<const QAbstractSpinBox*>(target.parentWidget());
    return spinBox != nullptr && spinBox->focusProxy() == &target ? *spinBox : target;
}

// A radio button of an exclusive group is a tab stop only while it is
// checked, or while none of its group is: the arrows move within the group.
bool RadioTakesTab(const QWidget& widget)
{
    const auto* radio = qobject_cast<const QRadioButton*>(&widget);
    if (radio == nullptr || radio->isChecked()) {
        return true;
    }
    // An exclusive button group decides first; otherwise the buttons under the same parent form
    // the group. If neither applies the list stays empty, none_of is true, and the radio button
    // counts as a stop.
    QList<QAbstractButton*> group;
    if (radio->group() != nullptr && radio->group()->exclusive()) {
        group = radio->group()->buttons();
    } else if (radio->autoExclusive() && radio->parentWidget() != nullptr) {
        group = radio->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    }
    return std::ranges::none_of(group, [](const QAbstractButton* other) {
        return qobject_cast<const QRadioButton*>(other) != nullptr && other->isChecked();
    });
}

QString RoleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
        return QStringLiteral("button");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::RadioButton:
        return QStringLiteral("radio");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::Table:
        return QStringLiteral("table");
    case QAccessible::ComboBox:
        return QStringLiteral("combo box");
    case QAccessible::SpinBox:
        return QStringLiteral("spin box");
    case QAccessible::PageTabList:
        return QStringLiteral("tabs");
    // Other roles keep their number, so they can still be told apart in the log.
    default:
        return QStringLiteral("role %1").arg(int(role));
    }
}

// The regions of a window: its group boxes and the panels given.
QList<QRect> Regions(const QWidget& window, const QList<QRect>& panels)
{
    // A region's index in this list is its identity for the reading order check. Panels come
    // first, so of a panel and a group box with equal area the panel wins in RegionOf.
    QList<QRect> regions = panels;
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (group->isVisible()) {
            regions.append(InWindow(*group));
        }
    }
    return regions;
}

// Picks the smallest region around the control's middle, so a control in a nested group box
// belongs to the inner one. A button at (10,110 60x24) has its middle at (39,121), which lies in a
// group box at (5,100 200x45). Empty when no region holds it.
std::optional<qsizetype> RegionOf(const QList<QRect>& regions, const QWidget& control)
{
    std::optional<qsizetype> smallest;
    const QPoint middle = InWindow(control).center();
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    for (qsizetype k = 0; k < regions.size(); ++k) {
        if (regions[k].contains(middle) && (!smallest || area(regions[k]) < area(regions[*smallest]))) {
            smallest = k;
        }
    }
    return smallest;
}

// Whether `later`, reached after `earlier`, reads before it: on its line
// and wholly left of it, or wholly above it and not in a column wholly to
// its right (a reader goes down one column, then up to the top of the next).
bool ReadsBefore(const QRect& later, const QRect& earlier)
{
    // Controls share a line when they overlap vertically by more than one pixel row. With later at
    // (10,110 60x24) and earlier at (80,110 60x24), 133 > 110 puts them on one line, and right
    // edge 69 < 80 means later should have come first.
    const bool oneLine = std::min(later.bottom(), earlier.bottom()) > std::max(later.top(), earlier.top());
    if (oneLine) {
        return later.right() < earlier.left();
    }
    // Going up is fine when it starts a new column: from (10,100 60x24) to a control above it at x
    // = 200, the left edge 200 is past the right edge 69, so no fault. At x = 10 it would be one.
    return later.bottom() < earlier.top() && later.left() <= earlier.right();
}

// Compares each control with the one last visited in the same region, not with all earlier ones.
// Tab may therefore leave a region and come back, and is judged from where it left off.
QStringList ReadingOrderFaults(const QList<QWidget*>& visited, const QList<QRect>& regions)
{
    QStringList faults;
    std::map<qsizetype, const QWidget*> lastIn; // -1: the window itself
    for (const QWidget* control : visited) {
        const qsizetype region = RegionOf(regions, *control).value_or(-1);
        const auto last = lastIn.find(region);
        if (last != lastIn.end() && ReadsBefore(InWindow(*control), InWindow(*last->second))) {
            faults.append(Describe(*control) + QStringLiteral(": reached after ") + Describe(*last->second) +
                          QStringLiteral(", which it reads before"));
        }
        // Updated after a fault too, so one step backwards gives one finding and not a series of
        // them.
        lastIn[region] = control;
    }
    return faults;
}

QWidget* FirstTabStop(QWidget& window)
{
    // The focus chain is a ring through the window itself, so coming back to the window means
    // every widget was tried.
    for (QWidget* next = window.nextInFocusChain(); next != &window; next = next->nextInFocusChain()) {
        if (IsTabStop(*next, window)) {
            return next;
        }
    }
    return nullptr;
}

// Returns the letter in upper case, so "&n" and "&N" clash, or a null character when there is
// none. A doubled ampersand is a literal one and is skipped as a pair: "A && &b" gives B. An
// ampersand at the very end marks nothing.
QChar Mnemonic(const QString& text)
{
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        if (text[k] == QLatin1Char('&')) {
            if (text[k + 1] != QLatin1Char('&')) {
                return text[k + 1].toUpper();
            }
            ++k;
        }
    }
    return {};
}

QStringList Repeated(const QList<QPair<QString, QString>>& owners, const QString& where)
{
    QStringList faults;
    std::map<QChar, QString> first;
    for (const auto& [text, owner] : owners) {
        const QChar letter = Mnemonic(text);
        if (letter.isNull()) {
            continue;
        }
        // The first owner of a letter stays in the map, so three owners of N give two findings,
        // each naming the first.
        const auto [found, added] = first.try_emplace(letter, owner);
        if (!added) {
            faults.append(
                QStringLiteral("%1: &%2 on both %3 and %4").arg(where, letter, found->second, owner));
        }
    }
    return faults;
}

} // namespace

QList<QWidget*> ReachableControls(const QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // findChildren also returns the widgets of child dialogs, which have their own window, and
        // those on hidden tab pages. Disabled controls stay in, unlike in IsTabStop, since they
        // need a name as well.
        if (widget->window() != &window || !widget->isVisible()) {
            continue;
        }
        const bool focusable = widget->focusPolicy() != Qt::NoFocus && widget->focusProxy() == nullptr;
        // Buttons count even when they refuse the focus, as toolbar buttons commonly do, because
        // they can still be clicked.
        if (focusable || qobject_cast<QAbstractButton*>(widget) != nullptr) {
            const QWidget& speaker = Speaker(*widget);
            if (!controls.contains(&speaker)) {
                // Speaker only passes the constness through; the widget itself came from
                // findChildren as a mutable pointer.
                controls.append(const_cast<QWidget*>(&speaker));
            }
        }
    }
    return controls;
}

QStringList ControlsWithoutNameOrRole(const QWidget& window)
{
    QStringList faults;
    for (QWidget* control : ReachableControls(window)) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
        if (reader == nullptr) {
            faults.append(Describe(*control) + QStringLiteral(": nothing for a reader"));
            continue;
        }
        // A name of blanks alone counts as missing. Name and role are tested separately, so one
        // control can give two findings.
        if (reader->text(QAccessible::Name).trimmed().isEmpty()) {
            faults.append(Describe(*control) + QStringLiteral(": no name"));
        }
        if (reader->role() == QAccessible::NoRole || reader->role() == QAccessible::Client) {
            faults.append(Describe(*control) + QStringLiteral(": no role of its own"));
        }
    }
    return faults;
}

QStringList SpokenControls(const QWidget& window)
{
    QStringList spoken;
    for (QWidget* control : ReachableControls(window)) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
        // A control without an interface still gets an entry: callers pair this list by index with
        // that of ReachableControls, and a gap would shift the names.
        spoken.append(reader == nullptr ? QStringLiteral("nothing for a reader")
                                        : RoleName(reader->role()) + QStringLiteral(": ") +
                                              reader->text(QAccessible::Name));
    }
    return spoken;
}

QStringList TabChainFaults(QWidget& window, const QList<QRect>& panels)
{
    // The expected stops are collected before the focus moves. They are compared with the controls
    // Tab really reaches, which shows both unreachable controls and a broken chain.
    QList<QWidget*> stops;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (IsTabStop(*widget, window) && RadioTakesTab(*widget)) {
            stops.append(widget);
        }
    }
    QWidget* first = FirstTabStop(window);
    // A window with nothing to stop at has no chain to fault.
    if (first == nullptr) {
        return {};
    }
    // Only the active window holds the application's focus; without this wait focusWidget() could
    // be null and each step would fail.
    window.activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; })) {
        return {QStringLiteral("the window never becomes active")};
    }
    first->setFocus(Qt::TabFocusReason);
    QStringList faults;
    QList<QWidget*> visited{first};
    // With n stops the n-th press should land on the first again: three stops are left by the
    // presses to 2, 3 and 1. The bound also ends the walk when the chain never closes.
    for (qsizetype step = 0; step < stops.size(); ++step) {
        QWidget* before = QApplication::focusWidget();
        if (before == nullptr) {
            faults.append(QStringLiteral("no control has the focus"));
            break;
        }
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* after = QApplication::focusWidget();
        // Tested before the visited list, which already contains the first control; in the other
        // order every good chain would be reported as reaching it twice.
        if (after == first) {
            break;
        }
        // Typical for a text area that takes Tab as input.
        if (after == before) {
            faults.append(Describe(*before) + QStringLiteral(": Tab leaves the focus on it"));
            break;
        }
        if (after == nullptr) {
            faults.append(Describe(*before) + QStringLiteral(": Tab takes the focus out of the window"));
            break;
        }
        if (visited.contains(after)) {
            faults.append(Describe(*after) + QStringLiteral(": reached twice before the chain returns"));
            break;
        }
        visited.append(after);
    }
    // Only when nothing else was found, since the breaks above leave the focus elsewhere and have
    // already said why.
    if (faults.isEmpty() && QApplication::focusWidget() != first) {
        faults.append(QStringLiteral("Tab never returns to the first control"));
    }
    // Runs after an early break too, so a control that traps the focus also brings a finding for
    // each stop behind it.
    for (QWidget* stop : stops) {
        if (!visited.contains(stop)) {
            faults.append(Describe(*stop) + QStringLiteral(": never reached by Tab"));
        }
    }
    return faults + ReadingOrderFaults(visited, Regions(window, panels));
}

QStringList RepeatedMnemonics(const QWidget& window)
{
    QList<QPair<QString, QString>> owners;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Visibility is not tested here, so two tab pages using the same letter clash although
        // they are never shown together.
        if (widget->window() != &window) {
            continue;
        }
        if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            owners.append({button->text(), Describe(*widget)});
        } else if (const auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy()) {
            owners.append({label->text(), Describe(*widget)});
        } else if (const auto* group = qobject_cast<QGroupBox*>(widget)) {
            owners.append({group->title(), Describe(*widget)});
        } else if (const auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                owners.append({tabs->tabText(tab), tabs->tabText(tab)});
            }
        }
    }
    QStringList faults;
    if (const auto* bar = window.findChild<QMenuBar*>()) {
        for (QAction* title : bar->actions()) {
            // Menu titles compete with the window's own controls for letters, while the items of a
            // menu compete only with each other. Submenus are not entered.
            owners.append({title->text(), title->text()});
            if (QMenu* menu = title->menu()) {
                QList<QPair<QString, QString>> items;
                for (QAction* item : menu->actions()) {
                    items.append({item->text(), item->text()});
                }
                faults += Repeated(items, QStringLiteral("menu ") + title->text());
            }
        }
    }
    return Repeated(owners, window.windowTitle()) + faults;
}

} // namespace kestrun
