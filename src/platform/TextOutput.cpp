#include "platform/TextOutput.h"

#include <QFont>
#include <QPrinter>
#include <QTextDocument>

#include <optional>

#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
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

namespace {

// The file the save dialog chose, with the type's extension when it has
// none, as the file system names it; nothing when cancelled.
std::optional<std::string> ChosenSavePath(QWidget& parent, Prompter& prompter, const SaveFileType& type)
{
    const auto chosen = prompter.AskSaveFileName(&parent, QtFileFilter(type.filter), QString());
    if (!chosen) {
        return std::nullopt;
    }
    return LocalPath(WithDefaultSuffix(*chosen, type.defaultSuffix));
}

} // namespace

void SaveTextReport(QWidget& parent, Prompter& prompter, const ReportPieces& pieces, const SaveFileType& type)
{
    const auto path = ChosenSavePath(parent, prompter, type);
    if (!path) {
        return;
    }
    if (const auto written = WriteReport(*path, pieces); !written) {
        prompter.Warn(&parent, written.error().message.bytes);
    }
}

void SaveFileBytes(QWidget& parent, Prompter& prompter, const std::string& bytes, const SaveFileType& type)
{
    const auto path = ChosenSavePath(parent, prompter, type);
    if (!path) {
        return;
    }
    if (const auto written = WriteFileAtomically(*path, bytes); !written) {
        prompter.Warn(&parent,
                      FileFailureMessage(Sjis("ファイルを保存できませんでした。"), written.error()).bytes);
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
