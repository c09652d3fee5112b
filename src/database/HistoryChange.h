#pragma once

#include <cstdint>
#include <vector>

#include "database/HistorySnapshot.h"

namespace kestrun {

// What one write or reload did to the history, for those who show it: the
// draws added, changed (winning number or details) and removed, each
// ascending.
struct HistoryChange {
    std::vector<std::int32_t> added;
    std::vector<std::int32_t> changed;
    std::vector<std::int32_t> removed;
    bool stampChanged = false;
    // Entries whose number is no draw changed too.
    bool otherEntries = false;
    Game game = Game::Numbers4; // whose history

    bool DrawsChanged() const
    {
        return !added.empty() || !changed.empty() || !removed.empty() || otherEntries;
    }
    bool Any() const { return DrawsChanged() || stampChanged; }

    friend bool operator==(const HistoryChange&, const HistoryChange&) = default;
};

HistoryChange DiffHistories(const HistoryState& before, const HistoryState& after);

} // namespace kestrun
