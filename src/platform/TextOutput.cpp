#include "platform/TextOutput.h"

#include <QFont>
#include <QPrinter>
#include <QTextDocument>

#include "platform/FileFilter.h"
#include "platform/PrinterChoice.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"

namespace kestrun {

SaveFileType TextFileType()
{
    return {QStringLiteral("テキストファイル(*.txt)|*.txt||"), QStringLiteral("txt")};
}

SaveFileType CsvFileType()
{
    return {QStringLiteral("CSVファイル(*.csv)|*.csv||"), QStringLiteral("csv")};
}

void SaveTextReport(QWidget& parent, Prompter& prompter, const ReportPieces& pieces, const SaveFileType& type)
{
    const auto chosen = prompter.AskSaveFileName(&parent, QtFileFilter(type.filter), QString());
    if (!chosen) {
        return;
    }
    const auto written = WriteReport(LocalPath(WithDefaultSuffix(*chosen, type.defaultSuffix)), pieces);
    if (!written) {
        prompter.Warn(&parent, written.error().message.bytes);
    }
}

// There is no print verb for text files here: the report goes from memory
// onto the printer.
void PrintTextReport(QWidget& parent, Prompter& prompter, const ReportPieces& pieces)
{
    PrintOnChosenPrinter(parent, prompter, [&pieces](QPrinter& printer) {
        std::string report;
        for (const std::string& piece : pieces) {
            report += piece;
        }
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Noto Sans Mono CJK JP")));
        document.setPlainText(FromSjis(report));
        document.print(&printer);
    });
}

} // namespace kestrun
