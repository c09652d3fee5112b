#include "analysis/AnalysisExport.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/DecimalText.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "core/text/TextMode.h"

namespace kestrun {

namespace {

using PositionNames = std::array<const char*, kPositionCount>;
constexpr PositionNames kSectionLines{"＜千の位＞\n", "\n＜百の位＞\n", "\n＜十の位＞\n", "\n＜一の位＞\n"};

int IntegerCell(const StatisticsRow& row, StatisticsColumn column)
{
    return static_cast<int>(ReadLeadingInteger(row[column].bytes));
}

double DecimalCell(const StatisticsRow& row, StatisticsColumn column)
{
    return ReadLeadingDecimal(row[column].bytes);
}

// The first table: appearances, cycle, consecutive runs, last draw and the
// best next digits.
std::string AppearanceTable(const std::vector<StatisticsRow>& rows)
{
    static const std::string header = Sjis("数字　出現回数　出現率（%）　周期　連続回数　連続率（%）　"
                                           "最後に出現した開催回　　　移行数字ベスト3\n");
    static const std::string format =
        Sjis("%s　%9d　%8.2f　%9.2f　%7d　%7.2f　　　　　　　　　　%6d　　%s\n");
    std::string table = header;
    for (const StatisticsRow& row : rows) {
        table +=
            Format(format.c_str(), row[kDigitColumn].bytes.c_str(), IntegerCell(row, kAppearanceCountColumn),
                   DecimalCell(row, kAppearanceRateColumn), DecimalCell(row, kCycleColumn),
                   IntegerCell(row, kConsecutiveCountColumn), DecimalCell(row, kConsecutiveRateColumn),
                   IntegerCell(row, kLastAppearanceColumn), row[kTransitionBest3Column].bytes.c_str());
    }
    return table;
}

// The two multiplicity tables share one row layout: count and rate of two
// classes.
std::string MultiplicityTable(const std::vector<StatisticsRow>& rows, std::string_view header,
                              std::array<StatisticsColumn, 4> columns)
{
    static const std::string format = Sjis("%s　%9d　　　　%8.2f　　　　%7d　　　　　%8.2f\n");
    std::string table(header);
    for (const StatisticsRow& row : rows) {
        table +=
            Format(format.c_str(), row[kDigitColumn].bytes.c_str(), IntegerCell(row, columns[0]),
                   DecimalCell(row, columns[1]), IntegerCell(row, columns[2]), DecimalCell(row, columns[3]));
    }
    return table;
}

// A text holding a comma is quoted so that it stays one field.
std::string CsvField(const SjisText& text)
{
    return text.bytes.find(',') == std::string::npos ? text.bytes : '"' + text.bytes + '"';
}

std::string CsvRow(const StatisticsRow& row)
{
    std::string line;
    for (std::size_t column = kDigitColumn; column <= kTransitionBest3Column; ++column) {
        if (column != kDigitColumn) {
            line += ',';
        }
        line += CsvField(row[column]);
    }
    return line + '\n';
}

} // namespace

SjisText BuildAnalysisTextReport(int startDrawNumber, const PositionListRows& lists)
{
    static const std::string title = Sjis("第%d回から現在までのデータの分析結果\n\n");
    static const std::string allTripleHeader =
        Sjis("数字　オール（回）　オール率（%）　トリプル（回）　トリプル率（%）\n");
    static const std::string doubleSingleHeader =
        Sjis("数字　ダブル（回）　ダブル率（%）　シングル（回）　シングル率（%）\n");

    std::string report = Format(title.c_str(), startDrawNumber);
    for (std::size_t position = 0; position < lists.size(); ++position) {
        const auto& rows = lists[position];
        report += Sjis(kSectionLines[position]);
        report += AppearanceTable(rows);
        report += MultiplicityTable(rows, allTripleHeader,
                                    {kAllCountColumn, kAllRateColumn, kTripleCountColumn, kTripleRateColumn});
        report +=
            MultiplicityTable(rows, doubleSingleHeader,
                              {kDoubleCountColumn, kDoubleRateColumn, kSingleCountColumn, kSingleRateColumn});
    }
    return {report};
}

SjisText BuildAnalysisCsv(const PositionListRows& lists)
{
    static const std::string header =
        Sjis("数字,出現回数,出現率（%）,周期,連続回数,連続率（%）,オール（回）,オール率（%）,トリプル（回）,"
             "トリプル率（%）,ダブル（回）,ダブル率（%）,シングル（回）,シングル率（%）,最後に出現した開催回,"
             "移行数字ベスト3\n");
    std::string csv;
    for (std::size_t position = 0; position < lists.size(); ++position) {
        csv += Sjis(kSectionLines[position]);
        csv += header;
        for (const StatisticsRow& row : lists[position]) {
            csv += CsvRow(row);
        }
    }
    return {csv};
}

std::expected<void, ExportError> WriteAnalysisExport(const std::string& path, const SjisText& content,
                                                     const WriteCall& write)
{
    if (const auto written = WriteFileAtomically(path, ToTextMode(content.bytes), write); !written) {
        return std::unexpected(
            ExportError{ExportErrorCode::WriteFailed,
                        FileFailureMessage(Sjis("エラーが発生しました。"), written.error())});
    }
    return {};
}

} // namespace kestrun
