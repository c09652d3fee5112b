/*
 * Works out what differs between two states of a history. Both states become maps from draw key to
 * entry, and each map is then checked against the other: keys that read as a draw number go into
 * the added, changed and removed lists, other keys just raise a flag. If that finds nothing, the
 * raw lists are compared as a last step. The map entries point into the states, so both must stay
 * alive and unmodified while the comparison runs.
 */
#include "database/HistoryChange.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/DrawNumber.h"
#include "database/DrawChecks.h"

namespace kestrun {

namespace {

struct Entry {
    const std::string* winningNumber;
    const DrawDetails* details;
};

// Each draw's first entry, by its key ("01030" and "1030" are one draw).
std::unordered_map<std::string, Entry> EntriesOf(const HistoryState& state)
{
    const CNumbersDataBase& database = state.database;
    // With lists of unequal length the surplus entries have no partner and stay out of the map.
    const std::size_t count = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    std::unordered_map<std::string, Entry> entries;
    entries.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const std::string& number = database.m_drawNumbers[index];
        // emplace leaves a key that is already there alone, which is what makes the first of
        // several duplicates count.
        entries.emplace(DrawKey(number),
                        Entry{&database.m_winningNumbers[index], state.details.Find(number)});
    }
    return entries;
}

// Missing details equal empty ones here, so a blank record appearing or going is no change.
bool SameEntry(const Entry& first, const Entry& second)
{
    const DrawDetails none;
    return *first.winningNumber == *second.winningNumber &&
           (first.details != nullptr ? *first.details : none) ==
               (second.details != nullptr ? *second.details : none);
}

void Note(std::vector<std::int32_t>& draws, bool& otherEntries, const std::string& key)
{
    if (const auto draw = ParseDrawNumber(key)) {
        draws.push_back(*draw);
    } else {
        otherEntries = true;
    }
}

} // namespace

HistoryChange DiffHistories(const HistoryState& before, const HistoryState& after)
{
    const auto old = EntriesOf(before);
    const auto now = EntriesOf(after);
    HistoryChange change;
    change.game = after.database.m_game;
    for (const auto& [key, entry] : now) {
        const auto found = old.find(key);
        if (found == old.end()) {
            Note(change.added, change.otherEntries, key);
        } else if (!SameEntry(found->second, entry)) {
            Note(change.changed, change.otherEntries, key);
        }
    }
    for (const auto& [key, entry] : old) {
        if (!now.contains(key)) {
            Note(change.removed, change.otherEntries, key);
        }
    }
    // Entries with the same key beyond the first, or a new order, are seen
    // only by comparing the lists.
    if (!change.DrawsChanged() && !SameDraws(before.database, after.database)) {
        // Going from draws 1, 2 to 2, 1 leaves the maps equal, yet the history did change.
        change.otherEntries = true;
    }
    // The maps are walked in no particular order, so the ascending order has to be made here.
    for (auto* draws : {&change.added, &change.changed, &change.removed}) {
        std::ranges::sort(*draws);
    }
    change.stampChanged = before.updateStamp != after.updateStamp;
    return change;
}

} // namespace kestrun
