#pragma once

class QWidget;

namespace kestrun {

class CKestrunDoc;
class Prompter;

// id::MarkSheetPrint: the plan's sheets through the print dialog, pages 1 to the
// last preselected; each chosen page is drawn on the printer. Print settings
// that would put marks off the sheet, and a job that cannot start or begin a
// page, are reported.
void PrintMarkSheets(QWidget& parent, Prompter& prompter, const CKestrunDoc& doc);

// The test page of the plan's game and print settings through the print
// dialog: one line of 0s as straight and the rulers, to check the layout
// against a real card.
void PrintTestPage(QWidget& parent, Prompter& prompter, const CKestrunDoc& doc);

// The preview of every sheet, with the places of all marks shown faintly
// behind the plan's marks; its print button goes on as id::MarkSheetPrint.
void PreviewMarkSheets(QWidget& parent, Prompter& prompter, const CKestrunDoc& doc);

} // namespace kestrun
