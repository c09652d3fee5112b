#pragma once

#include "document/TextReports.h"

class QWidget;

namespace kestrun {

class Prompter;

// The one way a window hands a text report to the player. The pieces are
// Shift-JIS with LF line ends, as the report builders make them.

// Asks for a file through the save dialog ("テキストファイル(*.txt)", which
// asks before it overwrites) and writes the report there as Shift-JIS with
// CR LF line ends; a failure is shown as a warning.
void SaveTextReport(QWidget& parent, Prompter& prompter, const ReportPieces& pieces);

// Prints the report on the printer the print dialog sets up (a PDF file is
// one of them), straight from memory, in a font with the Japanese glyphs
// that keeps the columns aligned.
void PrintTextReport(QWidget& parent, Prompter& prompter, const ReportPieces& pieces);

} // namespace kestrun
