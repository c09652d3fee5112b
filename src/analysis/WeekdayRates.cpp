/*
 * Counts how often each digit came at each position, separately for the weekdays. A draw's number
 * text finds its details, DrawWeekday turns their date into an index, and the draw then adds to
 * that weekday's total and to one digit cell per position. Draws without a usable date enter
 * neither, so they do not distort the rates, and appear only in the note.
 */
#include "analysis/WeekdayRates.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/DigitStatistics.h"

namespace kestrun {

namespace {

constexpr std::array<std::string_view, kDrawWeekdays> kWeekdayNames = {"月曜", "火曜", "水曜", "木曜",
                                                                       "金曜"};

// The number must fill the whole text: from_chars stops at the first foreign character, so "1a"
// ends early and is refused.
std::optional<int> ReadNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

using PositionDigitCounts = std::array<std::array<std::int64_t, kDigitCount>, kPositionCount>;

} // namespace

std::optional<int> DrawWeekday(std::string_view date)
{
    // Checked before the cuts below, which rely on these fixed places; a month written with one
    // digit makes the text too short and is refused.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return std::nullopt;
    }
    const auto year = ReadNumber(date.substr(0, 4));
    const auto month = ReadNumber(date.substr(5, 2));
    const auto day = ReadNumber(date.substr(8, 2));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{*year},
                                          std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*day)}};
    // Has to come before the conversion to sys_days, which would carry 30 February over into March
    // and give a weekday for a day that does not exist.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    // ISO numbers run from 1 for Monday to 7 for Sunday, so Saturday and Sunday become 5 and 6 and
    // fail the next test.
    const unsigned fromMonday = std::chrono::weekday{std::chrono::sys_days{ymd}}.iso_encoding() - 1;
    if (fromMonday >= kDrawWeekdays) {
        return std::nullopt;
    }
    return static_cast<int>(fromMonday);
}

PlayerRateTable CountWeekdayRates(const std::vector<RangeDraw>& draws, const DrawDetailsStore& details,
                                  Game game)
{
    std::array<std::int64_t, kDrawWeekdays> drawsOn{};
    std::array<PositionDigitCounts, kDrawWeekdays> counts{};
    std::int64_t withoutWeekday = 0;
    for (const RangeDraw& draw : draws) {
        const DrawDetails* found = details.Find(draw.drawNumberText);
        const std::optional<int> weekday = found != nullptr ? DrawWeekday(found->date) : std::nullopt;
        if (!weekday) {
            // Reached both when the store has no details for the draw and when their date gives no
            // weekday.
            ++withoutWeekday;
            continue;
        }
        const auto day = static_cast<std::size_t>(*weekday);
        ++drawsOn[day];
        for (int position = 0; position < StatisticsPositionCount(game); ++position) {
            const auto p = static_cast<std::size_t>(position);
            ++counts[day][p][static_cast<std::size_t>(draw.digits[p])];
        }
    }
    PlayerRateTable table{{"曜日別"}, {}, {}};
    for (std::size_t day = 0; day < kDrawWeekdays; ++day) {
        for (int position = 0; position < StatisticsPositionCount(game); ++position) {
            for (int digit = 0; digit < kDigitCount; ++digit) {
                // One row per cell, hits or not: 5 × 4 × 10 = 200 for ナンバーズ4, 150 for ナンバーズ3. A
                // counted draw has one digit at each position, so the ten counts of a weekday and
                // position add up to drawsOn[day].
                table.rates.push_back(
                    {{std::string(kWeekdayNames[day]) + " " + PositionName(game, position).bytes + " " +
                      std::to_string(digit)},
                     counts[day][static_cast<std::size_t>(position)][static_cast<std::size_t>(digit)],
                     drawsOn[day],
                     1.0 / kDigitCount});
            }
        }
    }
    if (withoutWeekday > 0) {
        table.note = {"月〜金の日付がない回（" + std::to_string(withoutWeekday) +
                      "回）は曜日別に数えていません。"};
    }
    return table;
}

} // namespace kestrun
