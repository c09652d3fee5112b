#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kestrun {

class CKestrunApp;

// Opens every window of the program the way the player does, one after
// another, and hands each to `visit` while it is shown, then closes it:
// the analysis (analysed from draw `analysisStart`) with its draw table and
// charts, the windows of the menus, and the axis digits of the form. The
// application's plan must have lines and its history enough draws for the
// analysis. The windows that did not open, by what should have opened them.
QStringList TourEveryWindow(CKestrunApp& app, const QString& analysisStart,
                            const std::function<void(QWidget& window)>& visit);

} // namespace kestrun
