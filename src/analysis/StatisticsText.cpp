/*
 * Turns one cell of the computed statistics, a digit at a position, into the texts of a list row,
 * and reads such texts back as numbers for sorting. ShowsColumn decides which columns a game has,
 * both for the column list and for blanking a row's entries, so the two agree. Rows have the same
 * width for both games, so a StatisticsColumn indexes a row directly. The statistics arrays are
 * only read here and must be filled beforehand.
 */
#include "analysis/StatisticsText.h"

#include <charconv>

#include "analysis/DigitStatistics.h"
#include "core/DecimalText.h"
#include "core/DigitGrid.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

SjisText CountText(std::int32_t count)
{
    return {Format("%d", count)};
}

SjisText RateText(double rate)
{
    return {Format("%.2f", rate)};
}

std::size_t SkipDigits(std::string_view text, std::size_t from)
{
    // Without a digit at `from` the result is `from` itself, which lets ReadLeadingDecimal accept
    // ".5" as well as "5.".
    while (from < text.size() && IsAsciiDigit(text[from])) {
        ++from;
    }
    return from;
}

constexpr MultiplicityColumns kAll{NumberClass::All, kAllCountColumn, kAllRateColumn};
constexpr MultiplicityColumns kTriple{NumberClass::Triple, kTripleCountColumn, kTripleRateColumn};
constexpr MultiplicityColumns kDouble{NumberClass::Double, kDoubleCountColumn, kDoubleRateColumn};
constexpr MultiplicityColumns kSingle{NumberClass::Single, kSingleCountColumn, kSingleRateColumn};
constexpr std::array kNumbers4Multiplicities{kAll, kTriple, kDouble, kSingle};
constexpr std::array kNumbers3Multiplicities{kTriple, kDouble, kSingle};

bool ShowsColumn(Game game, std::size_t column)
{
    // Has to leave out the same columns as kNumbers3Multiplicities, which is a separate table.
    return game != Game::Numbers3 || (column != kAllCountColumn && column != kAllRateColumn);
}

} // namespace

std::span<const MultiplicityColumns> MultiplicityColumnsOf(Game game)
{
    if (game == Game::Numbers3) {
        return kNumbers3Multiplicities;
    }
    return kNumbers4Multiplicities;
}

std::vector<StatisticsColumn> StatisticsColumnsOf(Game game)
{
    std::vector<StatisticsColumn> columns;
    // Relies on the enumerators running without gaps, with kStatisticsColumnCount last as the
    // bound: 17 columns, of which ナンバーズ3 keeps 15.
    for (std::size_t column = kDigitColumn; column < kStatisticsColumnCount; ++column) {
        if (ShowsColumn(game, column)) {
            columns.push_back(static_cast<StatisticsColumn>(column));
        }
    }
    return columns;
}

SjisText TransitionBest3Text(const TransitionBest3Record& best3, std::int32_t appearanceCount)
{
    if (appearanceCount == 0) {
        static const SjisText none{Sjis("1:[-]　2:[-]　3:[-]")};
        return none;
    }
    static const std::string format = Sjis("1:[%d]　2:[%d]　3:[%d]");
    return {Format(format.c_str(), best3[0], best3[1], best3[2])};
}

StatisticsRow StatisticsRowOf(const CNumbersDataBase& db, int position, int digit)
{
    const auto c = static_cast<std::size_t>(CellIndex(position, digit));
    const SjisText digitText{Format("%d", digit)};
    // The array takes these by place alone, so they must follow the order of StatisticsColumn. An
    // entry left out would still compile, shift the later texts one column to the left and leave
    // the last one empty.
    StatisticsRow row{
        digitText,
        CountText(db.m_appearanceCount[c]),
        RateText(db.m_appearanceRate[c]),
        RateText(db.m_cycle[c]),
        CountText(db.m_consecutiveCount[c]),
        RateText(db.m_consecutiveRate[c]),
        CountText(db.m_allCount[c]),
        RateText(db.m_allRate[c]),
        CountText(db.m_tripleCount[c]),
        RateText(db.m_tripleRate[c]),
        CountText(db.m_doubleCount[c]),
        RateText(db.m_doubleRate[c]),
        CountText(db.m_singleCount[c]),
        RateText(db.m_singleRate[c]),
        CountText(db.m_lastAppearance[c]),
        TransitionBest3Text(db.m_transitionBest3[c], db.m_appearanceCount[c]),
        digitText,
    };
    for (std::size_t column = kDigitColumn; column < kStatisticsColumnCount; ++column) {
        if (!ShowsColumn(db.m_game, column)) {
            // Blanked, not removed, so that the columns after it keep their index:
            // kTripleCountColumn is 8 for both games.
            row[column] = {};
        }
    }
    return row;
}

PositionListRows StatisticsListsOf(const CNumbersDataBase& db)
{
    PositionListRows lists;
    for (int position = 0; position < StatisticsPositionCount(db.m_game); ++position) {
        auto& rows = lists[static_cast<std::size_t>(position)];
        for (int digit = 0; digit < kDigitCount; ++digit) {
            rows.push_back(StatisticsRowOf(db, position, digit));
        }
    }
    return lists;
}

double ReadLeadingDecimal(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    // The sign is handled here because from_chars takes no leading '+'; it is put back on the
    // result at the end.
    const bool negative = begin < text.size() && text[begin] == '-';
    if (begin < text.size() && (text[begin] == '-' || text[begin] == '+')) {
        ++begin;
    }
    std::size_t end = SkipDigits(text, begin);
    if (end < text.size() && text[end] == '.') {
        // `end` now stands behind the last digit that counts: "12.50%" is cut to "12.50", and
        // "1:[5]" to "1".
        end = SkipDigits(text, end + 1);
    }
    // from_chars leaves its target untouched when it finds no number, so this start value is what
    // an empty text returns.
    double value = 0.0;
    // A lone point or sign reads as no number, and so as 0.
    std::from_chars(text.data() + begin, text.data() + end, value, std::chars_format::fixed);
    return negative ? -value : value;
}

} // namespace kestrun
