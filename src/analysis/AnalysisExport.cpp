/*
 * Turns the position lists' shown texts and the chance marks into two Shift_JIS documents, a
 * fixed-width report and a CSV, and writes a finished document to disk. Both builders walk the
 * game's positions in order and pass the position down to MarkText, which finds a row's mark by
 * the digit in that row. Figures come from the texts of the rows, not from the database. New text
 * is put together in UTF-8 and converted by Sjis as a whole, while row and mark texts are already
 * Shift_JIS and are appended unchanged. Line ends stay LF until WriteAnalysisExport converts them.
 */
#include "analysis/AnalysisExport.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "analysis/ChanceMarks.h"
#include "analysis/DigitStatistics.h"
#include "analysis/StatisticsTitles.h"
#include "core/DecimalText.h"
#include "core/PositionNames.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "core/text/TextMode.h"

namespace kestrun {

namespace {

// "＜千の位＞" and so on, every section but the first after an empty line.
std::string SectionLine(Game game, int position)
{
    const std::string line = std::string("＜") + kPositionNames[PositionNameIndex(game, position)] + "＞\n";
    // Position 0 needs no empty line of its own: in the report the title already ends in one, and
    // in the CSV the section line opens the document.
    return Sjis((position == 0 ? "" : "\n") + line);
}

// The cell holds text, but the tables pad with %d and so need a number. The narrowing cast relies
// on counts and draw numbers fitting an int.
int IntegerCell(const StatisticsRow& row, StatisticsColumn column)
{
    return static_cast<int>(ReadLeadingInteger(row[column].bytes));
}

// Starts from the text the list shows, so printing it with %.2f cannot bring back decimals that
// the text has already dropped.
double DecimalCell(const StatisticsRow& row, StatisticsColumn column)
{
    return ReadLeadingDecimal(row[column].bytes);
}

// A rate's mark in a fixed-width table: "範囲外" or as wide in blanks.
std::string MarkCell(const StatisticsMarks& marks, StatisticsColumn column, int position,
                     const StatisticsRow& row)
{
    // Three full-width blanks take six bytes in Shift_JIS, as many as "範囲外", so the columns after
    // an unmarked rate stay aligned.
    static const std::string blank = Sjis("　　　");
    const SjisText mark = MarkText(marks, column, position, row);
    return mark.bytes.empty() ? blank : mark.bytes;
}

// The first table: appearances, cycle, consecutive runs, last draw and the
// best next digits.
std::string AppearanceTable(const std::vector<StatisticsRow>& rows, int position,
                            const StatisticsMarks& marks)
{
    // Appended as it is, not passed through Format, so the "%" in its titles needs no doubling.
    // Its spacing belongs with the widths in the row format below; change the two together.
    static const std::string header =
        Sjis("数字　出現回数　出現率（%）　判定　周期　連続回数　連続率（%）　判定　"
             "最後に出現した開催回　　　移行数字ベスト3\n");
    // Converting the whole format is sound because "%" (0x25) cannot be the second byte of a
    // Shift_JIS character, so Format meets just the specifiers written here.
    static const std::string format =
        Sjis("%s　%9d　%8.2f　%s　%9.2f　%7d　%7.2f　%s　　　　　　　　　　%6d　　%s\n");
    std::string table = header;
    for (const StatisticsRow& row : rows) {
        // The arguments must keep the order and types of the format: int for %d, double for %f, C
        // strings for %s. The strings returned by MarkCell live until the end of this statement,
        // which keeps their c_str() valid during the call.
        table += Format(format.c_str(), row[kDigitColumn].bytes.c_str(),
                        IntegerCell(row, kAppearanceCountColumn), DecimalCell(row, kAppearanceRateColumn),
                        MarkCell(marks, kAppearanceRateColumn, position, row).c_str(),
                        DecimalCell(row, kCycleColumn), IntegerCell(row, kConsecutiveCountColumn),
                        DecimalCell(row, kConsecutiveRateColumn),
                        MarkCell(marks, kConsecutiveRateColumn, position, row).c_str(),
                        IntegerCell(row, kLastAppearanceColumn), row[kTransitionBest3Column].bytes.c_str());
    }
    return table;
}

// The multiplicity tables share one row layout: count and rate of two
// classes, or of one where a game's classes run out.
using ClassPair = std::span<const MultiplicityColumns>;

// Class names arrive in UTF-8 like the literals around them, so the line is converted once, at the
// end; converting a piece earlier would encode it twice.
std::string MultiplicityHeader(ClassPair classes)
{
    std::string header = "数字";
    for (const MultiplicityColumns& shown : classes) {
        const std::string name = NumberClassName(shown.numberClass).bytes;
        header += "　" + name + "（回）　" + name + "率（%）　判定";
    }
    return Sjis(header + "\n");
}

// Needs at least one class, because classes[0] is read without a check; the loop in
// MultiplicityTables passes one or two.
std::string MultiplicityTable(const std::vector<StatisticsRow>& rows, ClassPair classes, int position,
                              const StatisticsMarks& marks)
{
    // Neither half ends the line, since the second is left out when a table has a single class;
    // the line feed is added after both.
    static const std::string first = Sjis("%s　%9d　　　　%8.2f　%s");
    static const std::string second = Sjis("　　　　%7d　　　　　%8.2f　%s");
    std::string table = MultiplicityHeader(classes);
    for (const StatisticsRow& row : rows) {
        table += Format(first.c_str(), row[kDigitColumn].bytes.c_str(), IntegerCell(row, classes[0].count),
                        DecimalCell(row, classes[0].rate),
                        MarkCell(marks, classes[0].rate, position, row).c_str());
        if (classes.size() > 1) {
            table +=
                Format(second.c_str(), IntegerCell(row, classes[1].count), DecimalCell(row, classes[1].rate),
                       MarkCell(marks, classes[1].rate, position, row).c_str());
        }
        table += '\n';
    }
    return table;
}

// The classes two by two: オール and トリプル, ダブル and シングル; for
// ナンバーズ3 トリプル and ダブル, then シングル.
std::string MultiplicityTables(const std::vector<StatisticsRow>& rows, Game game, int position,
                               const StatisticsMarks& marks)
{
    const std::span<const MultiplicityColumns> classes = MultiplicityColumnsOf(game);
    std::string tables;
    // Four classes give the pairs (0, 1) and (2, 3); three give (0, 1) and then 2 alone. The min
    // keeps the last subspan from reaching past the end, which std::span does not allow.
    for (std::size_t first = 0; first < classes.size(); first += 2) {
        tables += MultiplicityTable(
            rows, classes.subspan(first, std::min<std::size_t>(2, classes.size() - first)), position, marks);
    }
    return tables;
}

// A text holding a comma is quoted so that it stays one field.
std::string CsvField(const SjisText& text)
{
    // A plain byte search is enough: a comma (0x2C) cannot be the second byte of a Shift_JIS
    // character.
    return text.bytes.find(',') == std::string::npos ? text.bytes : '"' + text.bytes + '"';
}

// The game's columns up to the best 3; the digit is not repeated.
std::vector<StatisticsColumn> ExportedColumns(Game game)
{
    std::vector<StatisticsColumn> columns = StatisticsColumnsOf(game);
    // Must go before the titles are looked up: kTitles in CsvHeader has kTrailingDigitColumn
    // entries, so this column would index one past its end.
    std::erase(columns, kTrailingDigitColumn);
    return columns;
}

// Depends on the game alone and not on the computed marks, so header and rows gain the same mark
// columns even when the marks are empty.
bool IsMarked(Game game, StatisticsColumn column)
{
    const std::vector<StatisticsColumn> marked = MarkedColumnsOf(game);
    return std::ranges::find(marked, column) != marked.end();
}

std::string CsvRow(const StatisticsRow& row, const std::vector<StatisticsColumn>& columns, int position,
                   const StatisticsMarks& marks, Game game)
{
    std::string line;
    for (const StatisticsColumn column : columns) {
        // The digit column is taken to be the first, so a comma goes before every column except
        // that one; CsvHeader follows the same rule.
        if (column != kDigitColumn) {
            line += ',';
        }
        line += CsvField(row[column]);
        if (IsMarked(game, column)) {
            line += ',' + MarkText(marks, column, position, row).bytes;
        }
    }
    return line + '\n';
}

// The list titles, with full-width parentheses in "（%）".
std::string CsvHeader(const std::vector<StatisticsColumn>& columns, Game game)
{
    // Indexed by the column's own value, so the titles must stay in the order of the
    // StatisticsColumn values.
    static constexpr std::array<std::string_view, kTrailingDigitColumn> kTitles = {
        "数字",           "出現回数",        "出現率（%）",          "周期",
        "連続回数",       "連続率（%）",     "オール（回）",         "オール率（%）",
        "トリプル（回）", "トリプル率（%）", "ダブル（回）",         "ダブル率（%）",
        "シングル（回）", "シングル率（%）", "最後に出現した開催回", "移行数字ベスト3"};
    std::string header;
    for (const StatisticsColumn column : columns) {
        header += (column == kDigitColumn ? "" : ",") + std::string(kTitles[column]);
        if (IsMarked(game, column)) {
            header += "," + MarkTitle(column).bytes;
        }
    }
    return Sjis(header + "\n");
}

// The summary of the marks under the tables, after an empty line.
std::string ChanceSummaryLines(const StatisticsMarks& marks)
{
    std::string lines;
    for (const SjisText& sentence : ChanceSummaryOf(marks)) {
        lines += sentence.bytes + '\n';
    }
    // Without marks there are no sentences, and the report then ends right after its last table
    // instead of with a stray empty line.
    return lines.empty() ? lines : '\n' + lines;
}

} // namespace

SjisText BuildAnalysisTextReport(int startDrawNumber, const PositionListRows& lists, Game game,
                                 const StatisticsMarks& marks)
{
    static const std::string title = Sjis("第%d回から現在までのデータの分析結果\n\n");

    std::string report = Format(title.c_str(), startDrawNumber);
    // Reads one list per position of the game, so `lists` needs an entry for each of them.
    for (int position = 0; position < StatisticsPositionCount(game); ++position) {
        const auto& rows = lists[static_cast<std::size_t>(position)];
        report += SectionLine(game, position);
        report += AppearanceTable(rows, position, marks);
        report += MultiplicityTables(rows, game, position, marks);
    }
    return {report + ChanceSummaryLines(marks)};
}

SjisText BuildAnalysisCsv(const PositionListRows& lists, Game game, const StatisticsMarks& marks)
{
    const std::vector<StatisticsColumn> columns = ExportedColumns(game);
    // The columns depend on the game and not on the position, so one header serves all sections.
    const std::string header = CsvHeader(columns, game);
    std::string csv;
    for (int position = 0; position < StatisticsPositionCount(game); ++position) {
        csv += SectionLine(game, position);
        csv += header;
        for (const StatisticsRow& row : lists[static_cast<std::size_t>(position)]) {
            csv += CsvRow(row, columns, position, marks, game);
        }
    }
    return {csv};
}

std::expected<void, ExportError> WriteAnalysisExport(const std::string& path, const SjisText& content,
                                                     const WriteCall& write)
{
    // The content is expected with LF ends, as the builders leave them; the conversion has to come
    // before the write, because the bytes passed here are the ones that reach the file.
    if (const auto written = WriteFileAtomically(path, ToTextMode(content.bytes), write); !written) {
        return std::unexpected(
            ExportError{ExportErrorCode::WriteFailed,
                        FileFailureMessage(Sjis("エラーが発生しました。"), written.error())});
    }
    return {};
}

} // namespace kestrun
