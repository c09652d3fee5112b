#pragma once

#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

namespace kestrun {

// Checks of a window as a screen reader and a keyboard reach it: each
// finding is a line naming the control and what is wrong.

// The controls of `window` a player reaches: those that take the focus and
// every visible button.
QList<QWidget*> ReachableControls(const QWidget& window);

// Every reachable control whose accessible name is empty or whose role is
// none or a generic client.
QStringList ControlsWithoutNameOrRole(const QWidget& window);

// "role: name" of each reachable control, as a reader hears them, in the
// order ReachableControls gives them.
QStringList SpokenControls(const QWidget& window);

// Walks the tab chain with the Tab key from the window's first control.
// Finds a control Tab never reaches, one reached twice before the chain
// returns, one that keeps the focus (a trap), and, within each region, a
// control reached after one it reads before: left of it on its line, or
// above it without standing in a column to its right. The regions are the
// window's group boxes and `panels` (in the window's coordinates); a control
// belongs to the smallest one round its middle, or to the window.
// Of an exclusive group of radio buttons only the checked one is a stop.
QStringList TabChainFaults(QWidget& window, const QList<QRect>& panels = {});

// Each mnemonic letter used twice among the window's buttons, labels,
// group titles, tabs and menu bar titles, and within each menu.
QStringList RepeatedMnemonics(const QWidget& window);

} // namespace kestrun
