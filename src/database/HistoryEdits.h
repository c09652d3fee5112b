#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>

#include "core/Error.h"
#include "database/DrawDetails.h"
#include "database/HistorySnapshot.h"

namespace kestrun {

// One entry of the history as a change by hand found or left it.
struct HistoryEntry {
    std::string drawNumber; // as the file holds it
    std::string winningNumber;
    std::optional<DrawDetails> details;

    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// A change by hand in the management window, kept so that "元に戻す" can take
// it back: the entry before it (none for an add) and after it.
struct HandEdit {
    std::optional<HistoryEntry> before;
    HistoryEntry after;
};

// "追加": the management window's checks, then the draw in order. The
// details DL read go with it when they are of this draw and winning number.
std::expected<HandEdit, SjisMessage>
AddDrawByHand(HistoryState& state, const std::string& drawNumber, const std::string& winningNumber,
              const std::optional<HistoryEntry>& downloaded = std::nullopt);

// "変更" of the entry the window selected (`selected` as it listed it): the
// same checks; it keeps its place. A draw that keeps its number keeps its
// date, prizes and winners; renamed, what was kept belonged to what it was.
std::expected<HandEdit, SjisMessage> ChangeDrawByHand(HistoryState& state,
                                                      const std::optional<HistoryEntry>& selected,
                                                      const std::string& drawNumber,
                                                      const std::string& winningNumber);

// "元に戻す": the entry as it was before the edit, when it still stands as
// the edit left it.
std::expected<void, SjisMessage> UndoHandEdit(HistoryState& state, const HandEdit& edit);

// The entry at `index` with its details.
HistoryEntry EntryAt(const HistoryState& state, std::size_t index);

// Whether the draw at `index`, renumbered to `drawNumber`, would stand out
// of the ascending order of its neighbours.
bool LeavesOutOfOrder(const CNumbersDataBase& database, std::size_t index, const std::string& drawNumber);

} // namespace kestrun
