#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/AxisExtraction.h"
#include "core/DigitGrid.h"
#include "core/Judging.h"
#include "document/PlanCommands.h"
#include "prediction/CellScoring.h"

namespace kestrun {

// The commands of kestrun-cli as parsed from its arguments. Paths are kept as
// the bytes given; texts that reach the plan or the database (winning and
// draw numbers, prizes) are already converted to Shift-JIS.

struct NewPlanCommand {
    std::string planPath;
};

struct CreatePatternsCommand {
    std::string planPath;
    CreationRequest request;
    std::optional<std::uint32_t> seed;
};

struct ExtractLinesCommand {
    std::string planPath;
    int count = 0;
    std::optional<AxisTexts> axis;
    std::optional<std::uint32_t> seed;
};

struct DeleteLineCommand {
    std::string planPath;
    int lineNumber = 0;
};

struct JudgePlanCommand {
    std::string planPath;
    std::string winningNumber;
    std::optional<std::string> drawNumber;          // the plan's own when not given
    PerCategory<std::optional<std::string>> prizes; // the plan's own where not given
};

struct ShowPlanCommand {
    std::string planPath;
};

enum class ReportKind { PurchaseList, Result };

struct WriteReportCommand {
    std::string planPath;
    ReportKind kind = ReportKind::PurchaseList;
    std::string outputPath;
};

enum class DatabaseAction { List, Add, Change, Update };

struct DatabaseCommand {
    std::string databasePath;
    DatabaseAction action = DatabaseAction::List;
    std::string drawNumber;    // add and change only
    std::string winningNumber; // add and change only
    std::string server;        // update only; empty when neither given nor set
};

struct DownloadCommand {
    std::string drawNumber;
    bool full = false; // the four prizes too
    std::string server; // empty when neither given nor set
};

// The analysis every prediction starts from: the database and the start
// draw of the analysed range.
struct AnalysisSource {
    std::string databasePath;
    int startDrawNumber = 0;
};

struct AnalyzeCommand {
    AnalysisSource source;
    std::optional<std::string> textReportPath;
    std::optional<std::string> csvPath;
};

// What the number and pattern prediction dialogs share.
struct PredictionRequest {
    AnalysisSource source;
    std::string targetDrawNumber; // Shift-JIS, as typed
    PredictionOptions options;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> applyPlanPath;
};

struct PredictNumbersCommand {
    PredictionRequest request;
    PositionCounts pickCounts{};
};

struct PredictPatternsCommand {
    PredictionRequest request;
    int patternCount = 1;
    std::optional<PlayType> playType; // the plan's with --apply, else straight
};

struct PredictExtractCommand {
    std::string planPath;
    AnalysisSource source;
    std::string targetDrawNumber; // Shift-JIS, as typed
    int count = 0;
};

struct PageRange {
    int from = 1;
    int to = 1;
};

struct MarkSheetCommand {
    std::string planPath;
    std::optional<PageRange> pages; // every page when not given
};

using CliCommand =
    std::variant<NewPlanCommand, CreatePatternsCommand, ExtractLinesCommand, DeleteLineCommand, JudgePlanCommand,
                 ShowPlanCommand, WriteReportCommand, DatabaseCommand, DownloadCommand, AnalyzeCommand,
                 PredictNumbersCommand, PredictPatternsCommand, PredictExtractCommand, MarkSheetCommand>;

struct UsageError {
    std::string reason; // English, shown above the usage text
};

// The usage text shown with every usage error and for --help.
extern const std::string_view kUsageText;

// The arguments after the program name. Options may stand anywhere after the
// command words ("show", "predict numbers"); each may be given once.
std::expected<CliCommand, UsageError> ParseArguments(std::span<const std::string_view> arguments);

// The results server from the settings file, for the commands that download
// and were given no --server.
void UseConfiguredServer(CliCommand& command, const std::string& configuredServer);

// The --grid form: the ticked digits of each position, thousands first,
// separated by "/" ("0123456789/13/5/0"); a position may have none.
std::optional<DigitGrid> ParseGridText(std::string_view text);
std::string GridText(const DigitGrid& grid);

} // namespace kestrun
