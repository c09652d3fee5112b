// The windows as the program opens them, for the checks every window must
// pass.
#pragma once

#include <QStringList>

#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace kestrun {

class CKestrunView;
struct AnalysisWindow;

// A check of one window; its findings, one line each.
using WindowCheck = std::function<QStringList(QDialog& window)>;

// How a window is closed after its check.
enum class Closing {
    Directly, // by its code, as a click on its cancel would
    ByEscape, // by the Escape key, which must close it
};

// Opens a window as `open` does and checks it: a modal one as it runs, a
// modeless one once shown; then closes it. The findings, or an empty list.
QStringList FaultsOfWindowOpenedBy(QObject& context, const std::function<void()>& open,
                                   const WindowCheck& check, Closing closing = Closing::Directly);

// Ticks the whole grid and creates its 10,000 lines; true once they stand.
bool CreateEveryNumber(CKestrunView& view);

// Checks every window over an analysed history with a full plan: the
// analysis window (analysed from draw 1), the two windows it opens, and the
// windows of the menus once it is closed. The plan is full afterwards. The
// findings, each line led by the window's caption or command.
QStringList FaultsOfEveryWindow(AnalysisWindow& analysis, const WindowCheck& check,
                                Closing closing = Closing::Directly);

} // namespace kestrun
