#include "cli/MarkSheetPdfModule.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>

#include <span>

#include "platform/MarkSheetPainter.h"

namespace kestrun {

namespace {

// A4 portrait without margins, so the printable area is the page. Drawing
// text needs a GUI application, on the offscreen platform.
bool WritePdf(const char* path, std::span<const MarkSheetPage> pages, const IndexFont& font)
{
    char program[] = "kestrun-cli";
    char option[] = "-platform";
    char platform[] = "offscreen";
    char* argv[] = {program, option, platform, nullptr};
    int argc = 3;
    // The program reports a failure with its own message; Qt's diagnostics
    // would only add noise to standard error.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QGuiApplication application(argc, argv);
    QPdfWriter writer(QString::fromUtf8(path));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return PrintMarkSheetPages(writer, pages, font);
}

} // namespace

} // namespace kestrun

extern "C" __attribute__((visibility("default"))) bool
kestrun_write_mark_sheet_pdf(const char* path, const kestrun::MarkSheetPage* pages, std::size_t pageCount,
                             const kestrun::IndexFont* font)
{
    return kestrun::WritePdf(path, std::span(pages, pageCount), *font);
}
