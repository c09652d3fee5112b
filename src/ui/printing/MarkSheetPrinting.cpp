/*
 * Lays out mark sheets from a plan and sends them to a printer or a preview. Printing checks the
 * layout, lets the user choose printer and pages, then lays out and draws the chosen ones. The
 * test page takes the same route with a single page. The preview shows all sheets and, if its
 * print button was used, continues with the normal printing path. Layout and printing failures are
 * shown as warnings.
 */
#include "ui/printing/MarkSheetPrinting.h"

#include <QMarginsF>
#include <QPrinter>

#include <expected>
#include <span>
#include <vector>

#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "platform/MarkSheetPainter.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "printing/MarkSheetLayout.h"
#include "ui/printing/MarkSheetPreview.h"

namespace kestrun {
namespace {

// The pages the dialog chose: its range, or every page.
std::pair<int, int> ChosenPages(const QPrinter& printer, int lastPage)
{
    // A first page of 0 means that no range was set in Qt, so it falls back to all pages. Choosing
    // 2 to 3 of 5 gives {2, 3}; without a range the result is {1, 5}.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        return {printer.fromPage(), printer.toPage()};
    }
    return {1, lastPage};
}

// The sheet's origin is the corner of what the printer can reach: no margins
// beyond the printer's own, and none on a PDF file.
void UseWholePrintableArea(QPrinter& printer)
{
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

} // namespace

void PrintMarkSheets(QWidget& parent, Prompter& prompter, const CKestrunDoc& doc)
{
    const int lastPage = MarkSheetPageCount(doc.Lines().Size());
    // With no page to print, not even the dialog is opened.
    if (lastPage == 0) {
        return;
    }
    // Settings that cannot be printed are said before the dialog is shown.
    if (const auto first = LayoutMarkSheetPage(doc, 1); !first) {
        prompter.Warn(&parent, first.error().message.bytes);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so the printer is handed to it with these margins.
    UseWholePrintableArea(printer);
    if (!prompter.AskPrinterPages(&parent, printer, lastPage)) {
        return;
    }
    const auto [from, to] = ChosenPages(printer, lastPage);
    // Only page 1 has been tried so far, so the layout of the chosen range can still fail and is
    // checked again.
    const auto pages = LayoutMarkSheets(doc, from, to);
    if (!pages) {
        prompter.Warn(&parent, pages.error().message.bytes);
        return;
    }
    if (!PrintMarkSheetPages(printer, *pages, MarkSheetIndexFont(doc))) {
        prompter.Warn(&parent, Sjis("エラーが発生しました。"));
    }
}

void PrintTestPage(QWidget& parent, Prompter& prompter, const CKestrunDoc& doc)
{
    const auto page = LayoutTestPage(doc);
    if (!page) {
        prompter.Warn(&parent, page.error().message.bytes);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    UseWholePrintableArea(printer);
    if (!prompter.AskPrinterPages(&parent, printer, 1)) {
        return;
    }
    // Presents the one page as a range of length 1 without copying it; the page has to live until
    // the call returns.
    if (!PrintMarkSheetPages(printer, std::span(&*page, 1), MarkSheetIndexFont(doc))) {
        prompter.Warn(&parent, Sjis("エラーが発生しました。"));
    }
}

void PreviewMarkSheets(QWidget& parent, Prompter& prompter, const CKestrunDoc& doc)
{
    const auto pages = LayoutMarkSheets(doc, 1, MarkSheetPageCount(doc.Lines().Size()));
    if (!pages) {
        prompter.Warn(&parent, pages.error().message.bytes);
        return;
    }
    MarkSheetPreview preview(&parent, *pages, MarkSheetIndexFont(doc),
                             MarkSheetGrid(doc.Game(), doc.SheetOrientation()));
    // PrintChosen is one above Accepted, so it differs from both ordinary dialog results. Any
    // other way of closing prints nothing. Printing lays the sheets out afresh from the plan.
    if (preview.exec() == MarkSheetPreview::PrintChosen) {
        PrintMarkSheets(parent, prompter, doc);
    }
}

} // namespace kestrun
