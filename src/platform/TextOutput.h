#pragma once

#include <QString>

#include "document/TextReports.h"

class QWidget;

namespace kestrun {

class Prompter;

// The one way a window hands a text report to the player. The pieces are
// Shift-JIS with LF line ends, as the report builders make them.

// What the save dialog offers: its filter in the program's own form and the
// extension a name typed without one gets.
struct SaveFileType {
    QString filter;
    QString defaultSuffix;
};
// "テキストファイル(*.txt)", ".txt".
SaveFileType TextFileType();
// "CSVファイル(*.csv)", ".csv".
SaveFileType CsvFileType();

// Asks for a file through the save dialog (which asks before it overwrites)
// and writes the report there, replacing the file only once all of it is
// written; a failure is shown as a warning. The dialog offers the type as
// Shift-JIS with CR LF line ends, first and as always, and as UTF-8 with LF
// line ends (a CSV file with a byte-order mark).
void SaveTextReport(QWidget& parent, Prompter& prompter, const ReportPieces& pieces,
                    const SaveFileType& type = TextFileType());

// The same for a file whose bytes are ready as they are (UTF-8 CSV with its
// own line ends).
void SaveFileBytes(QWidget& parent, Prompter& prompter, const std::string& bytes, const SaveFileType& type);

// Prints the report on the printer the print dialog sets up (a PDF file is
// one of them), straight from memory, in a font with the Japanese glyphs
// that keeps the columns aligned.
void PrintTextReport(QWidget& parent, Prompter& prompter, const ReportPieces& pieces);

} // namespace kestrun
