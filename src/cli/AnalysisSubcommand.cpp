/*
 * Runs the digit analysis over a stored history and returns the position lists as tab-separated
 * text, with optional export files and player statistics. Parsing only fills a shared argument
 * struct; the work starts when the stored command is called. The analysis runs on the loaded
 * database first, and the lists and marks are then read from that same database, feeding both the
 * exports and the printed text. The first failure ends the run with its message and no lists.
 */
#include "cli/AnalysisSubcommand.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "analysis/AnalysisExport.h"
#include "analysis/ChanceMarks.h"
#include "analysis/DatabaseAnalysis.h"
#include "analysis/PlayerStatistics.h"
#include "analysis/StatisticsText.h"
#include "analysis/StatisticsTitles.h"
#include "cli/AnalysisSource.h"
#include "cli/CommandFiles.h"
#include "cli/PlayerStatisticsText.h"

namespace kestrun {

namespace {

// The cells of the columns the window shows before it repeats the digit,
// each rate followed by the cell of its mark: `mark` gives that text.
template <typename MarkOf>
std::string TabSeparated(std::span<const SjisText> cells, const std::vector<StatisticsColumn>& columns,
                         const std::vector<StatisticsColumn>& marked, const MarkOf& mark)
{
    std::string line;
    for (const StatisticsColumn column : columns) {
        // The two tests are independent: leaving out the repeated digit's cell does not keep a
        // mark from being written for that column, should it be a marked one.
        if (column != kTrailingDigitColumn) {
            line.append(ToUtf8(cells[column])).append("\t");
        }
        if (std::ranges::find(marked, column) != marked.end()) {
            line.append(mark(column)).append("\t");
        }
    }
    // Every cell was followed by a tab, so the last tab is turned into the line end. At least one
    // cell must have been written, since back() needs a non-empty string.
    line.back() = '\n';
    return line;
}

// The game's position lists as the analysis window first shows them: a
// title line and the rows of digits 0 to 9, the cells separated by tabs;
// then the marks' summary after an empty line.
std::string PositionListsText(const PositionListRows& lists, Game game, const StatisticsMarks& marks)
{
    const std::vector<StatisticsColumn> columns = StatisticsColumnsOf(game);
    const std::vector<StatisticsColumn> marked = MarkedColumnsOf(game);
    std::string text;
    for (int position = 0; position < StatisticsPositionCount(game); ++position) {
        const StatisticsTitles titles = StatisticsTitlesOf(position, game);
        // Titles and digit rows go through the same function with the same column lists, which
        // keeps each heading over its cells; only the mark's text differs.
        text += (position == 0 ? "" : "\n") +
                TabSeparated(titles, columns, marked,
                             [](StatisticsColumn column) { return MarkTitle(column).bytes; });
        for (const StatisticsRow& row : lists[static_cast<std::size_t>(position)]) {
            text += TabSeparated(row, columns, marked, [&](StatisticsColumn column) {
                return ToUtf8(MarkText(marks, column, position, row));
            });
        }
    }
    text += "\n";
    for (const SjisText& sentence : ChanceSummaryOf(marks)) {
        text += ToUtf8(sentence) + "\n";
    }
    return text;
}

struct AnalyzeArguments {
    AnalysisSource source;
    std::optional<std::string> textReportPath;
    std::optional<std::string> csvPath;
    bool playerStatistics = false;
};

CommandResult Analyse(const AnalyzeArguments& arguments)
{
    auto history = LoadHistoryWithDetails(arguments.source.history);
    if (!history) {
        return std::unexpected(history.error());
    }
    // The lists need only the draws; the weekdays need their dates too.
    CNumbersDataBase* const database = &history->database;
    const int startDrawNumber = StartDrawNumberIn(arguments.source, *database);
    // The result is checked only for an error. What the analysis finds stays in the database, so
    // the lists and marks below must be taken after this call.
    if (const auto analysed = AnalyseDatabase(*database, startDrawNumber, [](int) {}); !analysed) {
        return Failure(analysed.error().message.bytes);
    }
    const PositionListRows lists = StatisticsListsOf(*database);
    const StatisticsMarks marks = ChanceMarksOf(*database);
    const Game game = database->m_game;
    // The paths are held by reference and the arguments outlive the array. Both contents are built
    // even when no export was asked for; the loop decides by the path alone.
    const std::pair<const std::optional<std::string>&, SjisText> exports[] = {
        {arguments.textReportPath, BuildAnalysisTextReport(startDrawNumber, lists, game, marks)},
        {arguments.csvPath, BuildAnalysisCsv(lists, game, marks)},
    };
    for (const auto& [path, content] : exports) {
        if (path) {
            // The text report comes first, so it stays on disk if writing the CSV then fails.
            if (const auto written = WriteAnalysisExport(*path, content); !written) {
                return Failure(written.error().message.bytes);
            }
        }
    }
    std::string text = PositionListsText(lists, game, marks);
    if (arguments.playerStatistics) {
        // Counting begins at the same start draw as the lists, so both parts of the output
        // describe one range.
        const auto startIndex = FindStartIndex(*database, startDrawNumber);
        text += PlayerStatisticsText(CountPlayerStatistics(*database, *startIndex, history->details));
    }
    return text;
}

} // namespace

void AddAnalysisSubcommand(CLI::App& app, CommandRun& run)
{
    // The options write into this struct during parsing and the command reads it later, both after
    // this function has returned. The copy of the pointer in the command's closure keeps it alive.
    auto arguments = std::make_shared<AnalyzeArguments>();
    CLI::App& command =
        *app.add_subcommand("analyze", "データベースを開始回から分析し、位ごとの一覧を表示します")
             ->group(kAnalysisCommands);
    AddAnalysisSource(command, arguments->source);
    command
        .add_option("--text", arguments->textReportPath, "テキストレポートを書き出します（Shift-JIS、CR LF）")
        ->type_name("FILE");
    command.add_option("--csv", arguments->csvPath, "CSVファイルを書き出します（Shift-JIS、CR LF）")
        ->type_name("FILE");
    command.add_flag("--player-stats", arguments->playerStatistics,
                     "曜日別・引っ張り・スライド・合計値の分布・位の組を偶然の範囲とともに表示します");
    RunsWhenChosen(command, run, [arguments](const SettingsStore&) { return Analyse(*arguments); });
}

} // namespace kestrun
