#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kestrun {

class CKestrunApp;
class CKestrunView;
class CNumbersDBAnalysisDlg;

// How each window is closed once visited.
enum class Closing {
    Directly, // by its code, as a click on its cancel would
    ByEscape, // by the Escape key, which must close it
};

// The analysis window of the game played, as id::DataAnalysis opens it,
// analysed from draw `start`; nullptr when it did not open or its job did
// not end.
CNumbersDBAnalysisDlg* AnalysedWindow(CKestrunApp& app, const QString& start);

// Opens every window of the program the way the player does, one after
// another, and hands each to `visit` while it is shown, then closes it:
// the analysis (analysed from draw `analysisStart`) with its draw table and
// charts, the windows of the menus, and the axis digits of the form. The
// application's plan must have lines and its history enough draws for the
// analysis. The findings, one line each led by the window or what should
// have opened it: a window that did not open, one Escape left open.
QStringList TourEveryWindow(CKestrunApp& app, const QString& analysisStart,
                            const std::function<void(QWidget& window)>& visit,
                            Closing closing = Closing::Directly);

// The tour with a check of each window, whose findings come led by the
// window's caption, after the tour's own.
QStringList FaultsOfEveryWindow(CKestrunApp& app, const QString& analysisStart,
                                const std::function<QStringList(QWidget& window)>& check,
                                Closing closing = Closing::Directly);

// Ticks the whole grid of the plan's game and creates its 10,000 lines
// (1,000 of ナンバーズ3); true once they stand.
bool CreateEveryNumber(CKestrunView& view);

} // namespace kestrun
