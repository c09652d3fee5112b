/*
 * Saves reports and ready-made bytes to a file the player chooses, and prints reports. Both ways
 * of saving get their path from ChosenSavePath and end quietly when the dialog is cancelled; a
 * failed write comes back as a value and is shown as a warning. A text report also takes its
 * encoding from the entry picked in the dialog, while ready bytes are written unchanged. Printing
 * joins the pieces and lays them out as a single document.
 */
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
// none, as the file system names it; nothing when cancelled. `chosenFilter`
// receives the entry saved as.
std::optional<std::string> ChosenSavePath(QWidget& parent, Prompter& prompter, const QString& filter,
                                          const QString& defaultSuffix, QString* chosenFilter = nullptr)
{
    const auto chosen = prompter.AskSaveFileName(&parent, filter, QString(), chosenFilter);
    if (!chosen) {
        return std::nullopt;
    }
    return LocalPath(WithDefaultSuffix(*chosen, defaultSuffix));
}

// The type's one entry twice, "テキストファイル（Shift-JIS）(*.txt)" first, as
// the reports have always been written, then "…（UTF-8）(*.txt)".
std::pair<QString, QString> EncodingEntries(const SaveFileType& type)
{
    // The encoding goes in just before the first ASCII parenthesis, which the filter therefore has
    // to contain: "CSVファイル(*.csv)" gives "CSVファイル（Shift-JIS）(*.csv)" and "CSVファイル（UTF-8）(*.csv)".
    const QString entry = QtFileFilter(type.filter);
    const qsizetype patterns = entry.indexOf(QLatin1Char('('));
    const auto named = [&](const char* encoding) {
        return entry.left(patterns) + QStringLiteral("（") + QString::fromUtf8(encoding) +
               QStringLiteral("）") + entry.mid(patterns);
    };
    return {named("Shift-JIS"), named("UTF-8")};
}

} // namespace

void SaveTextReport(QWidget& parent, Prompter& prompter, const ReportPieces& pieces, const SaveFileType& type)
{
    const auto [shiftJis, utf8] = EncodingEntries(type);
    QString chosenFilter;
    const auto path = ChosenSavePath(parent, prompter, shiftJis + QStringLiteral(";;") + utf8,
                                     type.defaultSuffix, &chosenFilter);
    if (!path) {
        return;
    }
    const bool csv = type.defaultSuffix == QStringLiteral("csv");
    // Only an exact match with the UTF-8 entry leaves Shift-JIS, so a dialog that reports no entry
    // still gives the usual encoding. The comparison needs the very string that was offered above.
    // The byte-order mark depends on the suffix: "csv" gets it, other types do not.
    const ReportEncoding encoding = chosenFilter != utf8 ? ReportEncoding::ShiftJis
                                    : csv                ? ReportEncoding::Utf8WithBom
                                                         : ReportEncoding::Utf8;
    if (const auto written = WriteReport(*path, pieces, encoding); !written) {
        prompter.Warn(&parent, written.error().message.bytes);
    }
}

void SaveFileBytes(QWidget& parent, Prompter& prompter, const std::string& bytes, const SaveFileType& type)
{
    // A single entry is offered, because the bytes already have their encoding and there is
    // nothing to choose.
    const auto path = ChosenSavePath(parent, prompter, QtFileFilter(type.filter), type.defaultSuffix);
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
        // Joined before decoding, so the pieces run on within a page instead of each becoming a
        // print of its own.
        std::string report;
        for (const SjisText& piece : pieces) {
            report += piece.bytes;
        }
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Noto Sans Mono CJK JP")));
        document.setPlainText(FromSjis(report));
        document.print(&printer);
    });
}

} // namespace kestrun
