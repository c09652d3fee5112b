/*
 * Turns the words of a command line into a CliCommand, or into a UsageError that gives the reason.
 * ParseArguments finds the command in a table, SplitWords separates the remaining words into
 * positionals and the options that the table allows, and the command's build function checks and
 * converts them. The first error found goes straight back to the caller. The parsing works on
 * views into the caller's arguments, while the finished command owns its strings. No file is
 * opened here, so whether a line, draw or count fits the data is left to the code that runs the
 * command.
 */
#include "app/cli/CliArguments.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "core/DecimalText.h"
#include "core/text/Sjis.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// Written by hand and not derived from the table in Commands(), so a new command or option has to
// be added in both places.
const std::string_view kUsageText =
    "usage: kestrun-cli new PLAN.krn\n"
    "       kestrun-cli create PLAN.krn --grid DIGITS/DIGITS/DIGITS/DIGITS [--type straight|box|set]\n"
    "                   [--k-reduce] [--exclude all,triple,doubledouble,double,single] [--add] [--seed N]\n"
    "       kestrun-cli extract PLAN.krn -n N [--axis DDDD] [--seed N]\n"
    "       kestrun-cli delete PLAN.krn --line K\n"
    "       kestrun-cli judge PLAN.krn --winning DDDD [--draw N] [--prize-straight TEXT] [--prize-box TEXT]\n"
    "                   [--prize-set-straight TEXT] [--prize-set-box TEXT]\n"
    "       kestrun-cli show PLAN.krn\n"
    "       kestrun-cli report PLAN.krn (--purchase-list|--result) OUT.txt\n"
    "       kestrun-cli db [--file PATH] list|add DRAW WINNING|change DRAW WINNING|update [--server URL]\n"
    "       kestrun-cli download DRAW [--server URL] [--full]\n"
    "       kestrun-cli analyze [--db FILE] --from DRAW [--text OUT.txt] [--csv OUT.csv]\n"
    "       kestrun-cli predict numbers [--db FILE] --from DRAW --target DRAW [--picks T,H,T,O] [OPTIONS]\n"
    "       kestrun-cli predict patterns [--db FILE] --from DRAW --target DRAW [--count N]\n"
    "                   [--type straight|box|set] [OPTIONS]\n"
    "       kestrun-cli predict extract PLAN.krn [--db FILE] --from DRAW --target DRAW --count N\n"
    "       kestrun-cli marksheet PLAN.krn [--pages FROM-TO]\n"
    "--grid ticks the digits of each position, thousands first: --grid 0123456789/13/5/0\n"
    "--server is the results server, http://host[:port]; without it, key Server of section Download\n"
    "of the settings file 3uvnkrnsys.ini.\n"
    "The predictions analyse the database from --from first. Their OPTIONS: --exclude-previous,\n"
    "--exclude-frequent T,H,T,O and --exclude-rare T,H,T,O (digits per position, thousands first),\n"
    "--seed N, and --apply PLAN.krn to apply the prediction to a plan.\n"
    "Texts are UTF-8; the database file defaults to Numbers4DB.dat in the current folder.\n";

namespace {

using Parsed = std::expected<CliCommand, UsageError>;

// Returns the bare error part, which converts to any std::expected with a UsageError; this lets
// helpers with different result types share it.
std::unexpected<UsageError> Usage(std::string reason)
{
    return std::unexpected(UsageError{std::move(reason)});
}

// takesValue defaults to false, so {"--add"} in the table is a flag and {"--seed", true} takes the
// next word.
struct OptionSpec {
    std::string_view name;
    bool takesValue = false;
};

// The words after the command word: the positionals in order and the options
// given, a flag with an empty value.
struct Words {
    // These views, like those in the map, point into the arguments, so the words must not outlive
    // them. The build functions copy what they keep.
    std::vector<std::string_view> positionals;
    std::map<std::string_view, std::string_view> options;

    bool Has(std::string_view name) const { return options.contains(name); }
    // Empty when the option was not given. An option given with an empty value returns an empty
    // view instead, so the two cases stay apart.
    std::optional<std::string_view> Value(std::string_view name) const
    {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }
};

// For extract, the words "plan.krn -n 5 --seed 7" give one positional, "plan.krn", and the options
// -n = "5" and --seed = "7". Options and positionals may be mixed in any order.
std::expected<Words, UsageError> SplitWords(std::span<const std::string_view> words, std::span<const OptionSpec> known)
{
    Words split;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // A lone "-" and an empty word count as positionals, since neither can name an option.
        if (!word.starts_with('-') || word.size() == 1) {
            split.positionals.push_back(word);
            continue;
        }
        // The whole word has to match: "--seed=7" and shortened names are unknown options.
        const auto spec = std::ranges::find(known, word, &OptionSpec::name);
        if (spec == known.end()) {
            return Usage("unknown option " + std::string(word));
        }
        std::string_view value;
        if (spec->takesValue) {
            // Takes the next word whatever it looks like, so "-n -5" gives -n the value "-5".
            // Moving i also keeps the value from being read again as a word of its own.
            if (++i == words.size()) {
                return Usage("option " + std::string(word) + " needs a value");
            }
            value = words[i];
        }
        // emplace does not replace an existing entry; it reports false, and a repeated option is
        // refused instead of the first or last one winning quietly.
        if (!split.options.emplace(word, value).second) {
            return Usage("option " + std::string(word) + " is given twice");
        }
    }
    return split;
}

// The count must match exactly, so surplus words are refused as well as missing ones. `what`
// completes the sentence "expected ...".
std::expected<void, UsageError> ExpectPositionals(const Words& words, std::size_t count, std::string_view what)
{
    if (words.positionals.size() != count) {
        return Usage("expected " + std::string(what));
    }
    return {};
}

// Tests just that the option was given; an empty value passes and is left to the conversion that
// follows.
std::expected<std::string_view, UsageError> RequiredValue(const Words& words, std::string_view name)
{
    const auto value = words.Value(name);
    if (!value) {
        return Usage("option " + std::string(name) + " is required");
    }
    return *value;
}

// Accepts a text only when it is a number from end to end. from_chars skips no blanks and takes no
// '+', so " 5", "+5" and "" fail.
template <class T> std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" converts to 12 without an error but stops before the end, while
    // a number too large for T reads to the end but sets the error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Checks that the text fits an int and nothing more: 0 and negative numbers pass, and their
// meaning is judged later.
std::expected<int, UsageError> IntegerValue(std::string_view name, std::string_view text)
{
    const auto value = ParseNumber<int>(text);
    if (!value) {
        return Usage("option " + std::string(name) + " needs an integer, not " + std::string(text));
    }
    return *value;
}

// Has three outcomes: an error for a bad seed, an empty optional when no seed was given, and a
// number. Callers test the outer result first and then store the inner optional as it is.
std::expected<std::optional<std::uint32_t>, UsageError> SeedValue(const Words& words)
{
    const auto text = words.Value("--seed");
    if (!text) {
        return std::nullopt;
    }
    // Parsed as unsigned, so "-1" is refused rather than wrapped round to 4294967295.
    const auto seed = ParseNumber<std::uint32_t>(*text);
    if (!seed) {
        return Usage("--seed needs an integer from 0 to 4294967295");
    }
    return seed;
}

// The model keeps Shift-JIS; arguments arrive as UTF-8.
std::expected<std::string, UsageError> SjisValue(std::string_view utf8)
{
    auto sjis = Utf8ToSjis(utf8);
    if (!sjis) {
        // The reason quotes the argument in its original UTF-8, since no Shift-JIS form exists to
        // show.
        return Usage("not UTF-8 text with a Shift-JIS form: " + std::string(utf8));
    }
    return std::move(*sjis);
}

std::expected<PlayType, UsageError> PlayTypeValue(std::string_view text)
{
    static constexpr std::pair<std::string_view, PlayType> kNames[] = {
        {"straight", PlayType::Straight}, {"box", PlayType::Box}, {"set", PlayType::Set}};
    // Names are matched exactly and in lower case; "Box" is refused.
    const auto found = std::ranges::find(kNames, text, &std::pair<std::string_view, PlayType>::first);
    if (found == std::end(kNames)) {
        return Usage("--type is straight, box or set");
    }
    return found->second;
}

// Each name is paired with a pointer to the flag it sets, so the loop needs no branch per class.
// "all,double" finds its comma at 3 and takes "all", then starts at 4, finds no more commas and
// takes "double".
std::expected<ClassExclusions, UsageError> ExclusionsValue(std::string_view list)
{
    static constexpr std::pair<std::string_view, bool ClassExclusions::*> kNames[] = {
        {"all", &ClassExclusions::excludeAll},
        {"triple", &ClassExclusions::excludeTriple},
        {"doubledouble", &ClassExclusions::excludeDoubleDouble},
        {"double", &ClassExclusions::excludeDouble},
        {"single", &ClassExclusions::excludeSingle},
    };
    ClassExclusions exclusions;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        // After the last comma this length is a huge number, because npos is the largest size;
        // substr cuts it to the end of the text.
        const std::string_view name = list.substr(start, comma - start);
        const auto found =
            std::ranges::find(kNames, name, &std::pair<std::string_view, bool ClassExclusions::*>::first);
        // Empty names match nothing, so an empty list, "all," and "all,,double" are refused too.
        if (found == std::end(kNames)) {
            return Usage("--exclude takes all, triple, doubledouble, double and single, not '" + std::string(name) +
                         "'");
        }
        // found->second binds first, giving the member pointer that .* then applies. A name given
        // twice just sets its flag again.
        exclusions.*found->second = true;
        // Tested after the flag is set, so the last name counts as well.
        if (comma == std::string_view::npos) {
            return exclusions;
        }
        start = comma + 1;
    }
}

// One text per position, one digit each; the texts of positions not given
// stay empty, which the axis check reports.
std::expected<AxisTexts, UsageError> AxisValue(std::string_view digits)
{
    // Fewer digits than positions are accepted: "12" gives the thousands and hundreds and leaves
    // the other two texts empty.
    if (digits.size() > kPositionCount || !std::ranges::all_of(digits, IsAsciiDigit)) {
        return Usage("--axis takes one digit per position, thousands first: --axis 1234");
    }
    AxisTexts texts;
    for (std::size_t position = 0; position < digits.size(); ++position) {
        texts[position] = std::string(1, digits[position]);
    }
    return texts;
}

// SplitWords has already refused unknown and repeated options, so a build function just checks how
// many positionals there are, which options are required, and the values.
Parsed BuildNew(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "new PLAN.krn"); !counted) {
        return std::unexpected(counted.error());
    }
    return NewPlanCommand{std::string(words.positionals[0])};
}

Parsed BuildCreate(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "create PLAN.krn --grid ..."); !counted) {
        return std::unexpected(counted.error());
    }
    CreatePatternsCommand command{std::string(words.positionals[0]), {}, {}};
    const auto gridText = RequiredValue(words, "--grid");
    if (!gridText) {
        return std::unexpected(gridText.error());
    }
    // The error behind a failed grid is not known in detail, so the message shows the whole
    // expected form.
    const auto grid = ParseGridText(*gridText);
    if (!grid) {
        return Usage("--grid takes four groups of digits separated by '/': --grid 0123456789/13/5/0");
    }
    command.request.grid = *grid;
    // Without --type the request keeps the play type it was initialised with.
    if (const auto type = words.Value("--type")) {
        const auto playType = PlayTypeValue(*type);
        if (!playType) {
            return std::unexpected(playType.error());
        }
        command.request.playType = *playType;
    }
    // Both K削減 boxes ticked: the play type decides which one takes effect.
    command.request.ticked.kReductionBox = words.Has("--k-reduce");
    command.request.ticked.kReductionSet = words.Has("--k-reduce");
    if (const auto list = words.Value("--exclude")) {
        const auto exclusions = ExclusionsValue(*list);
        if (!exclusions) {
            return std::unexpected(exclusions.error());
        }
        command.request.ticked.exclusions = *exclusions;
    }
    command.request.addMode = words.Has("--add");
    const auto seed = SeedValue(words);
    if (!seed) {
        return std::unexpected(seed.error());
    }
    // *seed is itself an optional: empty when --seed was not given.
    command.seed = *seed;
    return command;
}

Parsed BuildExtract(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "extract PLAN.krn -n N"); !counted) {
        return std::unexpected(counted.error());
    }
    ExtractLinesCommand command{std::string(words.positionals[0]), 0, {}, {}};
    const auto countText = RequiredValue(words, "-n");
    if (!countText) {
        return std::unexpected(countText.error());
    }
    const auto count = IntegerValue("-n", *countText);
    if (!count) {
        return std::unexpected(count.error());
    }
    // Stored as typed, zero and negative counts included; the number of lines in the plan is not
    // known at this point.
    command.count = *count;
    // Without --axis the command keeps its initial axis texts.
    if (const auto digits = words.Value("--axis")) {
        const auto axis = AxisValue(*digits);
        if (!axis) {
            return std::unexpected(axis.error());
        }
        command.axis = *axis;
    }
    const auto seed = SeedValue(words);
    if (!seed) {
        return std::unexpected(seed.error());
    }
    command.seed = *seed;
    return command;
}

Parsed BuildDelete(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "delete PLAN.krn --line K"); !counted) {
        return std::unexpected(counted.error());
    }
    const auto lineText = RequiredValue(words, "--line");
    if (!lineText) {
        return std::unexpected(lineText.error());
    }
    const auto lineNumber = IntegerValue("--line", *lineText);
    if (!lineNumber) {
        return std::unexpected(lineNumber.error());
    }
    // The line number is passed on unchecked, as the plan has not been read yet.
    return DeleteLineCommand{std::string(words.positionals[0]), *lineNumber};
}

// The order matters: entry k fills command.prizes[k], so it has to follow the order of
// kPrizeCategories.
constexpr std::string_view kPrizeOptions[] = {"--prize-straight", "--prize-box", "--prize-set-straight",
                                              "--prize-set-box"};
// Catches a missing or surplus option when compiling, but not two options in the wrong order.
static_assert(std::size(kPrizeOptions) == kPrizeCategories.size());

Parsed BuildJudge(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "judge PLAN.krn --winning DDDD"); !counted) {
        return std::unexpected(counted.error());
    }
    JudgePlanCommand command{std::string(words.positionals[0]), {}, {}, {}};
    const auto winning = RequiredValue(words, "--winning");
    if (!winning) {
        return std::unexpected(winning.error());
    }
    // Converted but not checked for digits; the text goes on as typed.
    auto winningNumber = SjisValue(*winning);
    if (!winningNumber) {
        return std::unexpected(winningNumber.error());
    }
    command.winningNumber = std::move(*winningNumber);
    if (const auto draw = words.Value("--draw")) {
        auto drawNumber = SjisValue(*draw);
        if (!drawNumber) {
            return std::unexpected(drawNumber.error());
        }
        command.drawNumber = std::move(*drawNumber);
    }
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        // A prize that was not given leaves its text empty, so any mix of the four options is
        // accepted.
        if (const auto typed = words.Value(kPrizeOptions[k])) {
            auto prize = SjisValue(*typed);
            if (!prize) {
                return std::unexpected(prize.error());
            }
            command.prizes[k] = std::move(*prize);
        }
    }
    return command;
}

Parsed BuildShow(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "show PLAN.krn"); !counted) {
        return std::unexpected(counted.error());
    }
    return ShowPlanCommand{std::string(words.positionals[0])};
}

Parsed BuildReport(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 2, "report PLAN.krn (--purchase-list|--result) OUT.txt"); !counted) {
        return std::unexpected(counted.error());
    }
    // The two are equal when both are given and when neither is, so one comparison refuses both
    // cases.
    if (words.Has("--purchase-list") == words.Has("--result")) {
        return Usage("report takes one of --purchase-list and --result");
    }
    // Just one of the flags is set by now, so looking at --result is enough to pick the kind.
    return WriteReportCommand{std::string(words.positionals[0]),
                              words.Has("--result") ? ReportKind::Result : ReportKind::PurchaseList,
                              std::string(words.positionals[1])};
}

// The action is a positional here and decides how many words follow, so the count is checked per
// action instead of with ExpectPositionals. The server stays empty without --server, which
// UseConfiguredServer later takes as a request for the configured one.
Parsed BuildDatabase(const Words& words)
{
    DatabaseCommand command{std::string(words.Value("--file").value_or(kDatabaseFileName)),
                            DatabaseAction::List,
                            {},
                            {},
                            std::string(words.Value("--server").value_or(""))};
    const std::span<const std::string_view> positionals = words.positionals;
    if (positionals.size() == 1 && (positionals[0] == "list" || positionals[0] == "update")) {
        command.action = positionals[0] == "list" ? DatabaseAction::List : DatabaseAction::Update;
        // list reads no server, so the option is refused rather than ignored.
        if (command.action == DatabaseAction::List && words.Has("--server")) {
            return Usage("--server goes with db update only");
        }
        return command;
    }
    // What is left must be add or change with a draw and a winning number. The size is tested
    // first, so positionals[0] is not read from an empty list.
    if (positionals.size() != 3 || (positionals[0] != "add" && positionals[0] != "change") ||
        words.Has("--server")) {
        return Usage("expected db [--file PATH] list|add DRAW WINNING|change DRAW WINNING|update [--server URL]");
    }
    command.action = positionals[0] == "add" ? DatabaseAction::Add : DatabaseAction::Change;
    auto drawNumber = SjisValue(positionals[1]);
    auto winningNumber = SjisValue(positionals[2]);
    if (!drawNumber || !winningNumber) {
        // Picks the side that failed, because error() may not be called on a result that holds a
        // value. When both failed, the draw number's reason is given.
        return std::unexpected(drawNumber ? winningNumber.error() : drawNumber.error());
    }
    command.drawNumber = std::move(*drawNumber);
    command.winningNumber = std::move(*winningNumber);
    return command;
}

Parsed BuildDownload(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "download DRAW [--server URL] [--full]"); !counted) {
        return std::unexpected(counted.error());
    }
    auto drawNumber = SjisValue(words.positionals[0]);
    if (!drawNumber) {
        return std::unexpected(drawNumber.error());
    }
    // As with db update, an empty server is filled in later by UseConfiguredServer.
    return DownloadCommand{std::move(*drawNumber), words.Has("--full"),
                           std::string(words.Value("--server").value_or(""))};
}

// Four integers, thousands first: "2,1,0,0". The dialogs' own checks judge
// their ranges.
std::expected<PositionCounts, UsageError> PositionCountsValue(std::string_view name, std::string_view list)
{
    // Reads one number per round and returns at the first that does not fit. Negative numbers are
    // accepted here.
    PositionCounts counts{};
    std::size_t start = 0;
    for (std::size_t position = 0; position < counts.size(); ++position) {
        const std::size_t comma = list.find(',', start);
        const bool last = position + 1 == counts.size();
        const auto count = ParseNumber<int>(list.substr(start, comma - start));
        // A comma must be missing after the last number and nowhere else. "2,1,0" runs out of
        // commas at the third number and "2,1,0,0,5" still has one after the fourth, so both are
        // refused. An empty item, as in "2,,0,0", already fails as a number.
        if (!count || (comma == std::string_view::npos) != last) {
            return Usage("option " + std::string(name) + " takes four integers, thousands first: " +
                         std::string(name) + " 2,1,0,0");
        }
        counts[position] = *count;
        // After the last number comma is npos and this wraps to 0, but the loop ends without using
        // it again.
        start = comma + 1;
    }
    return counts;
}

// The part that analyze and the three predictions have in common: the first draw is required, the
// database file falls back to the default name.
std::expected<AnalysisSource, UsageError> AnalysisSourceValue(const Words& words)
{
    const auto fromText = RequiredValue(words, "--from");
    if (!fromText) {
        return std::unexpected(fromText.error());
    }
    const auto from = IntegerValue("--from", *fromText);
    if (!from) {
        return std::unexpected(from.error());
    }
    return AnalysisSource{std::string(words.Value("--db").value_or(kDatabaseFileName)), *from};
}

std::expected<std::string, UsageError> TargetValue(const Words& words)
{
    const auto target = RequiredValue(words, "--target");
    if (!target) {
        return std::unexpected(target.error());
    }
    // The draw stays a text, unlike --from, which is read as an integer.
    return SjisValue(*target);
}

std::expected<PredictionOptions, UsageError> PredictionOptionsValue(const Words& words)
{
    PredictionOptions options;
    options.excludePrevious = words.Has("--exclude-previous");
    // Pairs each option with the flag and the counts it fills. The pointers lead into the local
    // `options`, so they are good for as long as this function runs.
    const std::pair<std::string_view, std::pair<bool*, PositionCounts*>> exclusions[] = {
        {"--exclude-frequent", {&options.excludeFrequent, &options.frequentCounts}},
        {"--exclude-rare", {&options.excludeRare, &options.rareCounts}},
    };
    for (const auto& [name, fields] : exclusions) {
        // Giving the option sets the flag, even with "0,0,0,0"; leaving it out keeps the flag and
        // counts as they were initialised.
        if (const auto list = words.Value(name)) {
            // Read into a separate result first, so a bad list does not leave the flag set without
            // counts.
            const auto counts = PositionCountsValue(name, *list);
            if (!counts) {
                return std::unexpected(counts.error());
            }
            *fields.first = true;
            *fields.second = *counts;
        }
    }
    return options;
}

// Collects what predict numbers and predict patterns share. The checks run in a fixed order, so
// with several mistakes the user sees the first: positionals, source, target, options, seed.
std::expected<PredictionRequest, UsageError> PredictionRequestValue(const Words& words, std::string_view expected)
{
    if (auto counted = ExpectPositionals(words, 0, expected); !counted) {
        return std::unexpected(counted.error());
    }
    const auto source = AnalysisSourceValue(words);
    if (!source) {
        return std::unexpected(source.error());
    }
    auto target = TargetValue(words);
    if (!target) {
        return std::unexpected(target.error());
    }
    const auto options = PredictionOptionsValue(words);
    if (!options) {
        return std::unexpected(options.error());
    }
    const auto seed = SeedValue(words);
    if (!seed) {
        return std::unexpected(seed.error());
    }
    // Stays empty without --apply, which keeps "no plan" apart from a plan with an empty name.
    std::optional<std::string> applyPlanPath;
    if (const auto plan = words.Value("--apply")) {
        applyPlanPath = std::string(*plan);
    }
    return PredictionRequest{*source, std::move(*target), *options, *seed, std::move(applyPlanPath)};
}

Parsed BuildAnalyze(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 0, "analyze [--db FILE] --from DRAW"); !counted) {
        return std::unexpected(counted.error());
    }
    const auto source = AnalysisSourceValue(words);
    if (!source) {
        return std::unexpected(source.error());
    }
    // Both output paths start unset; the user may name none, one or both.
    AnalyzeCommand command{*source, {}, {}};
    if (const auto path = words.Value("--text")) {
        command.textReportPath = std::string(*path);
    }
    if (const auto path = words.Value("--csv")) {
        command.csvPath = std::string(*path);
    }
    return command;
}

Parsed BuildPredictNumbers(const Words& words)
{
    auto request = PredictionRequestValue(words, "predict numbers --from DRAW --target DRAW");
    if (!request) {
        return std::unexpected(request.error());
    }
    // The shared request is checked before --picks, so its errors come first.
    PredictNumbersCommand command{std::move(*request), {}};
    if (const auto list = words.Value("--picks")) {
        const auto picks = PositionCountsValue("--picks", *list);
        if (!picks) {
            return std::unexpected(picks.error());
        }
        command.pickCounts = *picks;
    }
    return command;
}

Parsed BuildPredictPatterns(const Words& words)
{
    auto request = PredictionRequestValue(words, "predict patterns --from DRAW --target DRAW");
    if (!request) {
        return std::unexpected(request.error());
    }
    // One pattern is predicted unless --count says otherwise.
    PredictPatternsCommand command{std::move(*request), 1, {}};
    if (const auto text = words.Value("--count")) {
        const auto count = IntegerValue("--count", *text);
        if (!count) {
            return std::unexpected(count.error());
        }
        command.patternCount = *count;
    }
    if (const auto type = words.Value("--type")) {
        const auto playType = PlayTypeValue(*type);
        if (!playType) {
            return std::unexpected(playType.error());
        }
        command.playType = *playType;
    }
    return command;
}

// Does not go through PredictionRequestValue: this command needs a plan as positional and takes no
// exclusions, seed or --apply.
Parsed BuildPredictExtract(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "predict extract PLAN.krn --from DRAW --target DRAW --count N");
        !counted) {
        return std::unexpected(counted.error());
    }
    const auto source = AnalysisSourceValue(words);
    if (!source) {
        return std::unexpected(source.error());
    }
    auto target = TargetValue(words);
    if (!target) {
        return std::unexpected(target.error());
    }
    const auto countText = RequiredValue(words, "--count");
    if (!countText) {
        return std::unexpected(countText.error());
    }
    const auto count = IntegerValue("--count", *countText);
    if (!count) {
        return std::unexpected(count.error());
    }
    return PredictExtractCommand{std::string(words.positionals[0]), *source, std::move(*target), *count};
}

// "FROM-TO" with 1 <= FROM <= TO, as the print dialog accepts a page range.
std::optional<PageRange> PageRangeValue(std::string_view text)
{
    // Splits at the first dash, so "2-3" gives 2 and 3. In "-2-3" the text before the dash is
    // empty and fails as a number.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto from = ParseNumber<int>(text.substr(0, dash));
    const auto to = ParseNumber<int>(text.substr(dash + 1));
    if (!from || !to || *from < 1 || *from > *to) {
        return std::nullopt;
    }
    return PageRange{*from, *to};
}

Parsed BuildMarkSheet(const Words& words)
{
    if (auto counted = ExpectPositionals(words, 1, "marksheet PLAN.krn [--pages FROM-TO]"); !counted) {
        return std::unexpected(counted.error());
    }
    MarkSheetCommand command{std::string(words.positionals[0]), {}};
    if (const auto text = words.Value("--pages")) {
        command.pages = PageRangeValue(*text);
        // An empty result means a bad range here, but would mean "no range given" outside this
        // branch, so it has to be tested right away.
        if (!command.pages) {
            return Usage("--pages takes FROM-TO with 1 <= FROM <= TO: --pages 2-3");
        }
    }
    return command;
}

// A row of the command table: the words that name it, the options SplitWords may accept for it,
// and the function that builds it.
struct CommandSpec {
    std::string_view name;
    std::vector<OptionSpec> options;
    Parsed (*build)(const Words&);
};

// The options both prediction commands take, then their own.
std::vector<OptionSpec> PredictionOptionSpecs(std::initializer_list<OptionSpec> own)
{
    // {"--exclude-previous"} is the one flag among these; the others take a value.
    std::vector<OptionSpec> options = {{"--db", true},           {"--from", true},         {"--target", true},
                                       {"--exclude-previous"},   {"--exclude-frequent", true},
                                       {"--exclude-rare", true}, {"--seed", true},         {"--apply", true}};
    options.insert(options.end(), own);
    return options;
}

const std::vector<CommandSpec>& Commands()
{
    // Built on the first call and unchanged after that, which FindCommand needs, as it hands out
    // pointers into this vector.
    static const std::vector<CommandSpec> commands = {
        {"new", {}, BuildNew},
        {"create",
         {{"--grid", true}, {"--type", true}, {"--k-reduce"}, {"--exclude", true}, {"--add"}, {"--seed", true}},
         BuildCreate},
        {"extract", {{"-n", true}, {"--axis", true}, {"--seed", true}}, BuildExtract},
        {"delete", {{"--line", true}}, BuildDelete},
        {"judge",
         {{"--winning", true},
          {"--draw", true},
          {kPrizeOptions[0], true},
          {kPrizeOptions[1], true},
          {kPrizeOptions[2], true},
          {kPrizeOptions[3], true}},
         BuildJudge},
        {"show", {}, BuildShow},
        {"report", {{"--purchase-list"}, {"--result"}}, BuildReport},
        {"db", {{"--file", true}, {"--server", true}}, BuildDatabase},
        {"download", {{"--server", true}, {"--full"}}, BuildDownload},
        {"analyze", {{"--db", true}, {"--from", true}, {"--text", true}, {"--csv", true}}, BuildAnalyze},
        {"predict numbers", PredictionOptionSpecs({{"--picks", true}}), BuildPredictNumbers},
        {"predict patterns", PredictionOptionSpecs({{"--count", true}, {"--type", true}}), BuildPredictPatterns},
        {"predict extract", {{"--db", true}, {"--from", true}, {"--target", true}, {"--count", true}},
         BuildPredictExtract},
        {"marksheet", {{"--pages", true}}, BuildMarkSheet},
    };
    return commands;
}

// A command is named by its first word or, for the predictions, by its first
// two.
std::expected<std::pair<const CommandSpec*, std::size_t>, UsageError> FindCommand(
    std::span<const std::string_view> arguments)
{
    // Expects at least one argument, since arguments[0] is read below without a test;
    // ParseArguments sees to that. The number returned with the row tells how many words the name
    // used up.
    const auto& commands = Commands();
    // Two words are tried first. For "show plan.krn" the joined text matches no row, and the
    // search goes on with "show" alone.
    if (arguments.size() >= 2) {
        const std::string twoWords = std::string(arguments[0]) + " " + std::string(arguments[1]);
        if (const auto command = std::ranges::find(commands, twoWords, &CommandSpec::name); command != commands.end()) {
            return std::pair(&*command, std::size_t{2});
        }
    }
    // "predict" has no row of its own, so reaching this point means that its second word is
    // missing or wrong. The message names the choices instead of calling the command unknown.
    if (arguments[0] == "predict") {
        return Usage("expected predict numbers, predict patterns or predict extract");
    }
    const auto command = std::ranges::find(commands, arguments[0], &CommandSpec::name);
    if (command == commands.end()) {
        return Usage("unknown command " + std::string(arguments[0]));
    }
    return std::pair(&*command, std::size_t{1});
}

} // namespace

// For "predict patterns --from 100 --target 200" FindCommand returns the row and 2, SplitWords
// gets the four words from --from on, and BuildPredictPatterns makes the command from them.
std::expected<CliCommand, UsageError> ParseArguments(std::span<const std::string_view> arguments)
{
    if (arguments.empty()) {
        return Usage("no command given");
    }
    const auto command = FindCommand(arguments);
    if (!command) {
        return std::unexpected(command.error());
    }
    const auto [spec, commandWords] = *command;
    // The row's own options are passed, so an option of another command is reported as unknown.
    const auto words = SplitWords(arguments.subspan(commandWords), spec->options);
    if (!words) {
        return std::unexpected(words.error());
    }
    return spec->build(*words);
}

// Runs after the parsing and fills a gap there: it applies to download and db update, and leaves
// other commands unchanged.
void UseConfiguredServer(CliCommand& command, const std::string& configuredServer)
{
    std::string* server = nullptr;
    if (auto* download = std::get_if<DownloadCommand>(&command)) {
        server = &download->server;
    } else if (auto* database = std::get_if<DatabaseCommand>(&command);
               database && database->action == DatabaseAction::Update) {
        server = &database->server;
    }
    // A server named on the command line is kept; just an empty one is replaced.
    if (server && server->empty()) {
        *server = configuredServer;
    }
}

// Reads the groups in one pass, with the number of slashes so far as the position. In "01/3/5/0"
// the digits 0 and 1 go to position 0, and the last 0 goes to position 3. Groups may be empty, as
// in "1//3/4".
std::optional<DigitGrid> ParseGridText(std::string_view text)
{
    DigitGrid grid;
    int position = 0;
    for (const char c : text) {
        if (c == '/') {
            ++position;
        } else if (IsAsciiDigit(c) && position < kPositionCount) {
            grid.Select(position, c - '0');
        } else {
            return std::nullopt;
        }
    }
    // Three slashes make four groups. This catches too few, and a surplus slash with no digit
    // behind it, as in "1/2/3/4/".
    if (position != kPositionCount - 1) {
        return std::nullopt;
    }
    return grid;
}

// The counterpart of ParseGridText, which can read its result back. Digits come out in ascending
// order, so a grid given as "31/5/5/0" is written as "13/5/5/0". A position without digits leaves
// its group empty but keeps its slash.
std::string GridText(const DigitGrid& grid)
{
    std::string text;
    for (int position = 0; position < kPositionCount; ++position) {
        if (position > 0) {
            text += '/';
        }
        for (int digit = 0; digit < kDigitCount; ++digit) {
            if (grid.IsSelected(position, digit)) {
                text += static_cast<char>('0' + digit);
            }
        }
    }
    return text;
}

} // namespace kestrun
