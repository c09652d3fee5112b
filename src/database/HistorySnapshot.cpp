/*
 * Holds one state of the history and answers questions about it by draw number. The constructor
 * indexes the entries once and notes the oldest and newest draw, and lookups and the search for
 * gaps build on that index.
 */
#include "database/HistorySnapshot.h"

#include <algorithm>

#include "core/DrawNumber.h"

namespace kestrun {

// Order and spelling count: "01030" and "1030" make the lists differ.
bool SameDraws(const CNumbersDataBase& first, const CNumbersDataBase& second)
{
    return first.m_game == second.m_game && first.m_drawNumbers == second.m_drawNumbers &&
           first.m_winningNumbers == second.m_winningNumbers;
}

HistorySnapshot::HistorySnapshot(HistoryState state, std::optional<SjisMessage> loadError)
    : m_state(std::move(state)), m_loadError(std::move(loadError))
{
    // Read from the member, because the parameter has been moved from.
    const auto& numbers = m_state.database.m_drawNumbers;
    m_index.reserve(numbers.size());
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        // An entry whose number is no draw (typed by hand long ago) stays in
        // the lists and the file, but no draw number finds it.
        const auto draw = ParseDrawNumber(numbers[index]);
        if (!draw) {
            continue;
        }
        // If a number occurs twice, the index keeps its first position.
        m_index.emplace(*draw, index);
        // 0 stands for no draw so far; taking the minimum with it would leave the oldest at 0.
        m_oldest = m_oldest == 0 ? *draw : std::min(m_oldest, *draw);
        m_newest = std::max(m_newest, *draw);
    }
}

std::optional<std::size_t> HistorySnapshot::IndexOf(std::int32_t draw) const
{
    const auto found = m_index.find(draw);
    if (found == m_index.end()) {
        return std::nullopt;
    }
    return found->second;
}

const DrawDetails* HistorySnapshot::DetailsOf(std::int32_t draw) const
{
    return m_state.details.Find(std::to_string(draw));
}

// Returns the given draw itself when it is missing. With 5, 6 and 8 stored, starting from 5 gives
// 7.
std::int32_t HistorySnapshot::FirstMissingFrom(std::int32_t draw) const
{
    while (Holds(draw)) {
        ++draw;
    }
    return draw;
}

std::vector<std::int32_t> HistorySnapshot::MissingBetween(std::int32_t first, std::int32_t last) const
{
    std::vector<std::int32_t> missing;
    // The range is cut to valid draw numbers, and a first beyond last gives an empty list.
    for (std::int32_t draw = std::max(first, kFirstDrawNumber); draw <= last && draw <= kLastDrawNumber;
         ++draw) {
        if (!Holds(draw)) {
            missing.push_back(draw);
        }
    }
    return missing;
}

std::vector<std::int32_t> HistorySnapshot::StoredAfter(std::int32_t draw) const
{
    std::vector<std::int32_t> after;
    for (const auto& [number, index] : m_index) {
        if (number > draw) {
            after.push_back(number);
        }
    }
    // The index is not kept in draw order, so the result is sorted here.
    std::ranges::sort(after);
    return after;
}

} // namespace kestrun
