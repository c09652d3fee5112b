#pragma once

#include <QString>

class QWidget;

namespace kestrun {

// The manual's chapter of a window of the program, as a file name in the
// manual's folder; empty for a window without one.
QString HelpChapterOf(const QWidget& window);

} // namespace kestrun
