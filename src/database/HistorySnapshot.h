#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Error.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The history as its three files hold it: the draws (byte for byte as the
// database file keeps them), their details and when it was last brought up
// to date ("YYYY-MM-DD hh:mm", empty before the first update).
struct HistoryState {
    CNumbersDataBase database; // the two lists only
    DrawDetailsStore details;
    std::string updateStamp;
};

bool SameDraws(const CNumbersDataBase& first, const CNumbersDataBase& second);

// One state of the history, never changed once made, that any thread may
// read: the state with its draws indexed by number.
class HistorySnapshot
{
public:
    explicit HistorySnapshot(HistoryState state, std::optional<SjisMessage> loadError = std::nullopt);

    const HistoryState& State() const { return m_state; }
    const CNumbersDataBase& Draws() const { return m_state.database; }
    const DrawDetailsStore& Details() const { return m_state.details; }
    const std::string& UpdateStamp() const { return m_state.updateStamp; }
    std::size_t DrawCount() const { return m_state.database.DrawCount(); }
    bool Empty() const { return DrawCount() == 0; }
    // Set when the files could not be read whole: the state holds what was
    // read, and nothing is written over them.
    const std::optional<SjisMessage>& LoadError() const { return m_loadError; }

    // The first stored entry of the draw ("01030" is draw 1030).
    std::optional<std::size_t> IndexOf(std::int32_t draw) const;
    bool Holds(std::int32_t draw) const { return IndexOf(draw).has_value(); }
    const DrawDetails* DetailsOf(std::int32_t draw) const;
    // The smallest and greatest draw stored; 0 for an empty history.
    std::int32_t Oldest() const { return m_oldest; }
    std::int32_t Newest() const { return m_newest; }
    // The first draw from `draw` on that is not stored.
    std::int32_t FirstMissingFrom(std::int32_t draw) const;
    // The draws from `first` to `last` that are not stored, ascending.
    std::vector<std::int32_t> MissingBetween(std::int32_t first, std::int32_t last) const;
    // The stored draws greater than `draw`, ascending.
    std::vector<std::int32_t> StoredAfter(std::int32_t draw) const;

private:
    HistoryState m_state;
    std::optional<SjisMessage> m_loadError;
    std::unordered_map<std::int32_t, std::size_t> m_index;
    std::int32_t m_oldest = 0;
    std::int32_t m_newest = 0;
};

} // namespace kestrun
