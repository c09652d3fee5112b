/*
 * Turns delimited history files into rows and rows back into such a file. Reading decodes the
 * bytes, splits them into records and maps the header's names to Column values; a RowReader then
 * uses that map to fetch and check each record's fields. A header that does not fit fails the
 * whole file, while a bad row is only listed with its line and reason. Writing takes its header
 * names from the same English table that reading recognises, and the header and the rows must emit
 * their columns in the same order.
 */
#include "database/HistoryTable.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "core/text/Sjis.h"
#include "database/DelimitedText.h"
#include "database/HistoryText.h"

namespace kestrun {

namespace {

// The values index both ColumnIndexes and kEnglishNames, so the order here and there must stay the
// same. Digits take 3 to 6; with five prize categories the prizes take 7 to 11, the winners 12 to
// 16 and the sales 17.
enum Column {
    kDrawColumn,
    kDateColumn,
    kWinningColumn,
    kDigit1Column,
    kPrize1Column = kDigit1Column + 4,
    kWinners1Column = kPrize1Column + static_cast<int>(kPrizeCategories.size()),
    kSalesColumn = kWinners1Column + static_cast<int>(kPrizeCategories.size()),
    kColumnCount,
};

// Each category's prize and winners columns follow the order of PerCategory.
constexpr std::array<std::string_view, kColumnCount> kEnglishNames = {
    "draw_no", "draw_date", "winning_number", "digit1", "digit2", "digit3", "digit4", "straight_payout",
    "box_payout", "set_straight_payout", "set_box_payout", "mini_payout",
    // The older layout ends with the prizes.
    "straight_winners", "box_winners", "set_straight_winners", "set_box_winners", "mini_winners", "sales"};

// The prize columns of Japanese files: the play type, then one of these.
constexpr std::array<std::string_view, kPrizeCategories.size()> kJapanesePrizeLabels = {
    "ストレート", "ボックス", "セットストレート", "セットボックス", "ミニ"};
// The empty entry accepts the bare play type as a prize column.
constexpr std::array<std::string_view, 7> kJapanesePrizeSuffixes = {
    "", "当せん金", "当せん金額", "当選金", "当選金額", "賞金", "金額"};

std::size_t DigitsOf(Game game)
{
    return static_cast<std::size_t>(GameDigits(game).count);
}

// Positions count from 0 and must stay below 4, since the next value is already the first prize
// column.
Column DigitColumn(std::size_t position)
{
    return static_cast<Column>(kDigit1Column + static_cast<int>(position));
}

Column PrizeColumn(std::size_t category)
{
    return static_cast<Column>(kPrize1Column + static_cast<int>(category));
}

Column WinnersColumn(std::size_t category)
{
    return static_cast<Column>(kWinners1Column + static_cast<int>(category));
}

using ColumnIndexes = std::array<std::optional<std::size_t>, kColumnCount>;

// Text of blanks alone gives an empty view; otherwise " 12\r" gives "12". The result points into
// the argument, which must outlive it.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Empty text is refused explicitly, because all_of alone would accept it.
bool AllDigits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, IsAsciiDigit);
}

std::string_view WithoutSuffix(std::string_view text, std::string_view suffix)
{
    return text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text;
}

std::optional<Column> JapanesePrizeColumn(std::string_view name)
{
    // A yen mark in ASCII or full-width brackets is dropped first, so "ストレート当せん金(円)" is compared
    // as "ストレート当せん金".
    name = WithoutSuffix(WithoutSuffix(name, "(円)"), "（円）");
    for (std::size_t k = 0; k < kJapanesePrizeLabels.size(); ++k) {
        for (std::string_view suffix : kJapanesePrizeSuffixes) {
            // The size check leaves no room for text between label and suffix, nor for the two to
            // overlap. With starts_with it also keeps "セットストレート" from matching the shorter label
            // "ストレート".
            if (name.size() == kJapanesePrizeLabels[k].size() + suffix.size() &&
                name.starts_with(kJapanesePrizeLabels[k]) && name.ends_with(suffix)) {
                return PrizeColumn(k);
            }
        }
    }
    return std::nullopt;
}

std::optional<Column> ColumnNamed(std::string_view name)
{
    // Only ASCII letters are lowered; the bytes of Japanese names in UTF-8 lie outside that range
    // and pass unchanged, so one string serves both comparisons.
    std::string lower(Trimmed(name));
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    // The position in the table is the Column value itself, which is why the cast is valid.
    for (std::size_t k = 0; k < kEnglishNames.size(); ++k) {
        if (lower == kEnglishNames[k]) {
            return static_cast<Column>(k);
        }
    }
    if (lower == "回号" || lower == "開催回" || lower == "回別") {
        return kDrawColumn;
    }
    if (lower == "抽せん日" || lower == "抽選日") {
        return kDateColumn;
    }
    if (lower == "当せん番号" || lower == "当選番号" || lower == "当選数字") {
        return kWinningColumn;
    }
    return JapanesePrizeColumn(lower);
}

// The first column of each name counts.
ColumnIndexes ColumnsOf(const std::vector<std::string>& header)
{
    ColumnIndexes columns;
    for (std::size_t index = 0; index < header.size(); ++index) {
        if (const auto column = ColumnNamed(header[index]); column && !columns[*column]) {
            columns[*column] = index;
        }
    }
    return columns;
}

// A partial set counts as none: with digit1 and digit2 alone, the winning-number column has to
// supply the number.
bool HasDigitColumns(const ColumnIndexes& columns, std::size_t digits)
{
    for (std::size_t position = 0; position < digits; ++position) {
        if (!columns[DigitColumn(position)]) {
            return false;
        }
    }
    return true;
}

// A file of the other game: ナンバーズ3's has a ミニ prize and no fourth
// digit, ナンバーズ4's a fourth digit. Its rows would each be refused, or
// worse, read as this game's draws.
std::optional<Game> OtherGameOf(const ColumnIndexes& columns, Game game)
{
    // Position 3 is the fourth digit. A file with neither mark, such as one with just draw and
    // winning-number columns, is not refused here.
    const bool numbers4 = columns[DigitColumn(3)].has_value();
    const bool numbers3 = columns[PrizeColumn(CategoryIndex(HitKind::Mini))].has_value() ||
                          columns[WinnersColumn(CategoryIndex(HitKind::Mini))].has_value();
    // A file with both a mini column and a fourth digit passes as ナンバーズ4, but is reported as
    // ナンバーズ4's when ナンバーズ3 was asked for.
    if (game == Game::Numbers4 && numbers3 && !numbers4) {
        return Game::Numbers3;
    }
    if (game == Game::Numbers3 && numbers4) {
        return Game::Numbers4;
    }
    return std::nullopt;
}

using Amount = std::optional<std::int64_t>;
using AmountReader = std::optional<Amount> (*)(std::string_view);

// Digits with or without thousands separators and a trailing unit; empty
// for not known; nothing when it is none of these.
std::optional<Amount> ReadAmountText(std::string_view text, std::string_view unit)
{
    text = Trimmed(text);
    // Two levels of optional: the outer one says whether the text was readable, the inner one
    // whether the amount is known. Empty text is readable but unknown, so it must not return
    // nullopt here.
    if (text.empty()) {
        return Amount();
    }
    // The unit is removed once and the rest is not trimmed again, so "1,234円" passes but a blank
    // before the unit is refused.
    text = WithoutSuffix(text, unit);
    std::string digits;
    // Commas are dropped wherever they stand, without checking groups of three: "1,234" becomes
    // "1234". A unit or comma alone leaves no digits and is refused below.
    for (char c : text) {
        if (c != ',') {
            digits += c;
        }
    }
    // More digits than any amount has would not fit the number.
    if (!AllDigits(digits) || digits.size() > 15) {
        return std::nullopt;
    }
    return Amount(ReadLeadingInteger(digits));
}

// A category nobody won is written "該当なし".
std::optional<Amount> ReadCategoryAmountText(std::string_view text, std::string_view unit)
{
    // Zero is a known amount, unlike the empty field, which stays unknown.
    if (Trimmed(text) == "該当なし") {
        return Amount(0);
    }
    return ReadAmountText(text, unit);
}

std::optional<Amount> ReadWinnersText(std::string_view text)
{
    return ReadCategoryAmountText(text, "口");
}

// Reads one row's fields; the first failure names the reason.
class RowReader
{
public:
    RowReader(const ColumnIndexes& columns, const DelimitedRecord& record, Game game)
        : m_columns(columns), m_record(record), m_game(game), m_digits(DigitsOf(game))
    {
    }

    // Checks the draw, the winning number, the date, the prizes, the winners and the sales in that
    // order, so a row with several bad fields is listed with the first one's reason.
    std::expected<HistoryRow, SjisMessage> Read() const
    {
        HistoryRow row{m_record.line, {}, {}, {}};
        auto draw = DrawNumber();
        if (!draw) {
            return Refused("開催回が正しくありません。");
        }
        row.drawNumber = std::move(*draw);
        auto winning = WinningNumber();
        if (!winning) {
            return std::unexpected(std::move(winning.error()));
        }
        row.winningNumber = std::move(*winning);
        auto details = Details();
        if (!details) {
            return std::unexpected(std::move(details.error()));
        }
        row.details = std::move(*details);
        return row;
    }

private:
    static std::unexpected<SjisMessage> Refused(std::string_view reason)
    {
        return std::unexpected(SjisMessage{Sjis(reason)});
    }

    std::expected<DrawDetails, SjisMessage> Details() const
    {
        DrawDetails details;
        auto date = Date();
        if (!date) {
            return Refused("抽せん日が正しくありません。");
        }
        details.date = std::move(*date);
        if (!ReadPerCategory(kPrize1Column, ReadPrizeText, details.prizes)) {
            return Refused("賞金が正しくありません。");
        }
        if (!ReadPerCategory(kWinners1Column, ReadWinnersText, details.winners)) {
            return Refused("口数が正しくありません。");
        }
        // Sales belong to no category, so "該当なし" is not accepted here as it is for prizes and
        // winners.
        const auto sales = ReadAmountText(Field(kSalesColumn), "円");
        if (!sales) {
            return Refused("販売実績額が正しくありません。");
        }
        details.sales = *sales;
        return details;
    }

    // The columns of the game's categories from `first` on.
    bool ReadPerCategory(Column first, AmountReader read, PerCategory<Amount>& amounts) const
    {
        // The game's categories are the leading entries, so k is at once the offset from `first`
        // and the index into the amounts. Entries beyond the count keep their initial value, and a
        // column of such a category is ignored.
        for (std::size_t k = 0; k < CategoryCount(m_game); ++k) {
            const auto amount = read(Field(static_cast<Column>(first + static_cast<int>(k))));
            if (!amount) {
                return false;
            }
            amounts[k] = *amount;
        }
        return true;
    }

    std::string_view Field(Column column) const
    {
        const auto index = m_columns[column];
        // A column the header lacks and a row that ends too early both read as empty. Optional
        // fields then become unknown, while an empty digit is refused.
        if (!index || *index >= m_record.fields.size()) {
            return {};
        }
        return Trimmed(m_record.fields[*index]);
    }

    // Digits, or "第" digits "回"; stored without leading zeros.
    std::optional<std::string> DrawNumber() const
    {
        std::string_view text = Field(kDrawColumn);
        if (text.starts_with("第") && text.ends_with("回")) {
            // Lengths are in bytes: each mark takes 3 in UTF-8, so "第1030回" has 10 bytes and the 4
            // after the first mark are kept.
            text = text.substr(std::string_view("第").size(),
                               text.size() - std::string_view("第").size() - std::string_view("回").size());
        }
        const auto draw = ParseDrawNumber(text);
        if (!draw) {
            return std::nullopt;
        }
        return std::to_string(*draw);
    }

    // The game's digits as written; with its digit columns, the number they
    // give, which the winning-number column must agree with in value (a
    // spreadsheet may have dropped its leading zeros).
    std::expected<std::string, SjisMessage> WinningNumber() const
    {
        const std::string_view written = Field(kWinningColumn);
        // Without the digit columns nothing can restore a lost leading zero, so the text must have
        // the full length: for four digits "0123" passes and "123" is refused.
        if (!HasDigitColumns(m_columns, m_digits)) {
            if (written.size() != m_digits || !AllDigits(written)) {
                return Refused("当選番号が正しくありません。");
            }
            return std::string(written);
        }
        std::string digits;
        for (std::size_t k = 0; k < m_digits; ++k) {
            const std::string_view digit = Field(DigitColumn(k));
            if (digit.size() != 1 || !IsAsciiDigit(digit.front())) {
                return Refused("当選番号が正しくありません。");
            }
            digits += digit;
        }
        // Compared as numbers: digits 0, 1, 2, 3 and a written "123" agree, and "0123" is
        // returned. A file without the winning-number column skips this check, but an empty field
        // in an existing column fails it.
        if (m_columns[kWinningColumn] &&
            (written.empty() || written.size() > m_digits || !AllDigits(written) ||
             ReadLeadingInteger(written) != ReadLeadingInteger(digits))) {
            return Refused("当選番号と各桁の数字が一致しません。");
        }
        return digits;
    }

    // "YYYY-MM-DD", "YYYY/M/D" or "YYYY年M月D日", kept as "YYYY-MM-DD";
    // empty when the file does not say.
    std::optional<std::string> Date() const
    {
        std::string_view text = Field(kDateColumn);
        if (text.empty()) {
            return std::string();
        }
        // Reads a number up to `end` and cuts both off the front of `text`, so the three calls
        // below must run in the order year, month, day. An empty `end` takes all that is left. The
        // length limit keeps the value within an int.
        const auto part = [&text](std::string_view end, std::size_t longest) -> std::optional<int> {
            const std::size_t length = end.empty() ? text.size() : text.find(end);
            if (length == std::string_view::npos || length == 0 || length > longest ||
                !AllDigits(text.substr(0, length))) {
                return std::nullopt;
            }
            const auto value = static_cast<int>(ReadLeadingInteger(text.substr(0, length)));
            text.remove_prefix(length + end.size());
            return value;
        };
        const bool japanese = text.find("年") != std::string_view::npos;
        const char separator = text.find('/') != std::string_view::npos ? '/' : '-';
        const std::string sep(1, separator);
        // For "2024/3/5" the year takes "2024/", the month "3/" and the day the remaining "5",
        // which gives "2024-03-05".
        const auto year = part(japanese ? "年" : sep, 4);
        const auto month = part(japanese ? "月" : sep, 2);
        const auto day = part(japanese ? "日" : "", 2);
        // Leftover text refuses the date, as with a weekday after "日". Years start at 1000 because
        // FormatDate does not pad them to four digits.
        if (!year || !month || !day || !text.empty() || *year < 1000 || *month < 1 || *month > 12 ||
            *day < 1 || *day > 31) {
            return std::nullopt;
        }
        return FormatDate(*year, *month, *day);
    }

    static std::string FormatDate(int year, int month, int day)
    {
        const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
        return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
    }

    // References, so the column map and the record must outlive the reader; ReadHistoryTable uses
    // each reader within one expression.
    const ColumnIndexes& m_columns;
    const DelimitedRecord& m_record;
    const Game m_game;
    const std::size_t m_digits;
};

std::string_view FirstLine(std::string_view text)
{
    // Without a line feed, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\n'));
}

// An unknown amount becomes an empty field and a known zero becomes "0", so ReadAmountText tells
// them apart again.
std::string AmountText(const Amount& amount)
{
    return amount ? std::to_string(*amount) : std::string();
}

// The fields must follow the order of ColumnsWritten. They are joined without quoting, so none may
// contain a comma or a line break.
std::string RowText(const HistoryRow& row, Game game, bool withWinnersAndSales)
{
    std::string text = row.drawNumber + ',' + row.details.date + ',' + row.winningNumber;
    // One field for each character, so "0123" adds ",0,1,2,3". The number must have the game's
    // count of digits, or the later fields shift away from their headings.
    for (char digit : row.winningNumber) {
        text += ',';
        text += digit;
    }
    for (const Amount& prize : EntriesOf(row.details.prizes, game)) {
        text += ',' + AmountText(prize);
    }
    if (withWinnersAndSales) {
        for (const Amount& winners : EntriesOf(row.details.winners, game)) {
            text += ',' + AmountText(winners);
        }
        text += ',' + AmountText(row.details.sales);
    }
    return text + '\n';
}

} // namespace

std::optional<std::optional<std::int64_t>> ReadPrizeText(std::string_view text)
{
    return ReadCategoryAmountText(text, "円");
}

std::expected<HistoryTable, SjisMessage> ReadHistoryTable(std::string_view bytes, Game game)
{
    auto text = DecodeHistoryText(bytes);
    if (!text) {
        return std::unexpected(std::move(text.error()));
    }
    // The delimiter is chosen from the header line alone and then applies to the whole file.
    std::vector<DelimitedRecord> records = SplitDelimited(text->bytes, DelimiterOf(FirstLine(text->bytes)));
    if (records.empty()) {
        return std::unexpected(SjisMessage{Sjis("ファイルが空です。")});
    }
    const ColumnIndexes columns = ColumnsOf(records.front().fields);
    // Comes before the check for missing columns, so that a file of the other game is reported as
    // such even when it would fail that check too.
    if (const auto other = OtherGameOf(columns, game)) {
        return std::unexpected(SjisMessage{Sjis("このファイルは" + GameName(*other).bytes + "の履歴です。")});
    }
    // Either a winning-number column or the full set of digit columns is enough; the draw column
    // is needed in both cases.
    if (!columns[kDrawColumn] || (!columns[kWinningColumn] && !HasDigitColumns(columns, DigitsOf(game)))) {
        return std::unexpected(SjisMessage{Sjis("見出しの行に開催回と当選番号の列がありません。")});
    }
    HistoryTable table;
    // The empty case has returned above, so the subtraction cannot wrap; a file with a header
    // alone gives an empty table.
    table.rows.reserve(records.size() - 1);
    for (auto record = records.begin() + 1; record != records.end(); ++record) {
        auto row = RowReader(columns, *record, game).Read();
        if (row) {
            table.rows.push_back(std::move(*row));
        } else {
            // The row's line is kept with the reason and reading goes on, so one bad row does not
            // cost the others.
            table.unreadable.push_back({record->line, std::move(row.error())});
        }
    }
    return table;
}

namespace {

// The columns the game's rows have, in the order written.
std::vector<Column> ColumnsWritten(Game game, bool withWinnersAndSales)
{
    // Must match RowText field by field. A game with four digits and four categories gets 3 + 4 +
    // 4 = 11 columns, or 16 with winners and sales.
    std::vector<Column> columns{kDrawColumn, kDateColumn, kWinningColumn};
    for (std::size_t position = 0; position < DigitsOf(game); ++position) {
        columns.push_back(DigitColumn(position));
    }
    for (std::size_t k = 0; k < CategoryCount(game); ++k) {
        columns.push_back(PrizeColumn(k));
    }
    if (withWinnersAndSales) {
        for (std::size_t k = 0; k < CategoryCount(game); ++k) {
            columns.push_back(WinnersColumn(k));
        }
        columns.push_back(kSalesColumn);
    }
    return columns;
}

} // namespace

// One row with a known winners or sales value widens every row, the others getting empty fields.
// No rows at all give the byte-order mark and the shorter header line.
Utf8Text HistoryFileText(const std::vector<HistoryRow>& rows, Game game)
{
    // Files of the older layout, and the readers that expect it, stay as
    // they were: the winners and sales columns come only with some value.
    const bool withWinnersAndSales =
        std::ranges::any_of(rows, [](const HistoryRow& row) { return row.details.HasWinnersOrSales(); });
    std::string text = "\xEF\xBB\xBF";
    // Empty for the first name and a comma from then on, so the header has no leading or trailing
    // separator.
    const char* separator = "";
    for (const Column column : ColumnsWritten(game, withWinnersAndSales)) {
        text += separator + std::string(kEnglishNames[column]);
        separator = ",";
    }
    text += '\n';
    for (const HistoryRow& row : rows) {
        text += RowText(row, game, withWinnersAndSales);
    }
    return {text};
}

} // namespace kestrun
