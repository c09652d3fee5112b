/*
 * Adds, changes and takes back single draws in a history state, keeping the draw lists and the
 * separate details store in step. An edit first passes the checked list operation, and the details
 * are touched after that has succeeded, so a refused edit leaves them as they were. The edit
 * returned holds copies of the entry before and after. Undo looks the entry up again by those
 * contents rather than by position, so it still works when other entries have shifted and is
 * refused when the entry itself was altered.
 */
#include "database/HistoryEdits.h"

#include "core/DecimalText.h"
#include "core/text/Sjis.h"
#include "database/DrawChecks.h"
#include "database/DrawEdits.h"

namespace kestrun {

namespace {

// The first entry that is byte for byte the one given.
std::optional<std::size_t> FindEntry(const HistoryState& state, const HistoryEntry& entry)
{
    const CNumbersDataBase& database = state.database;
    for (std::size_t index = 0; index < database.DrawCount() && index < database.m_winningNumbers.size();
         ++index) {
        // Both texts must match exactly: "01030" does not find "1030". The details are not
        // compared, so an entry whose details alone have changed is still found.
        if (database.m_drawNumbers[index] == entry.drawNumber &&
            database.m_winningNumbers[index] == entry.winningNumber) {
            return index;
        }
    }
    return std::nullopt;
}

// Absent and empty details both erase the record, so no blank one is stored for the draw.
void SetDetails(DrawDetailsStore& details, const std::string& drawNumber,
                const std::optional<DrawDetails>& kept)
{
    if (kept && !kept->IsEmpty()) {
        details.At(drawNumber) = *kept;
    } else {
        details.Erase(drawNumber);
    }
}

std::optional<DrawDetails> DetailsOf(const HistoryState& state, const std::string& drawNumber)
{
    const DrawDetails* found = state.details.Find(drawNumber);
    return found != nullptr ? std::optional<DrawDetails>(*found) : std::nullopt;
}

} // namespace

// The index must be valid in both lists; it is not checked here. The result is a copy and stays
// good after the state changes.
HistoryEntry EntryAt(const HistoryState& state, std::size_t index)
{
    const std::string& drawNumber = state.database.m_drawNumbers[index];
    return {drawNumber, state.database.m_winningNumbers[index], DetailsOf(state, drawNumber)};
}

std::expected<HandEdit, SjisMessage> AddDrawByHand(HistoryState& state, const std::string& drawNumber,
                                                   const std::string& winningNumber,
                                                   const std::optional<HistoryEntry>& downloaded)
{
    const auto added = AddCheckedDraw(state.database, drawNumber, winningNumber);
    if (!added) {
        return std::unexpected(added.error());
    }
    // The number may be spelled differently ("01030" matches 1030), but the winning number must be
    // identical, or the downloaded details would describe another result.
    if (downloaded && SameDrawNumber(downloaded->drawNumber, drawNumber) &&
        downloaded->winningNumber == winningNumber) {
        SetDetails(state.details, drawNumber, downloaded->details);
    } else {
        // Whatever was kept for a number no longer stored is not this draw's.
        state.details.Erase(drawNumber);
    }
    return HandEdit{std::nullopt, EntryAt(state, *added)};
}

std::expected<HandEdit, SjisMessage> ChangeDrawByHand(HistoryState& state,
                                                      const std::optional<HistoryEntry>& selected,
                                                      const std::string& drawNumber,
                                                      const std::string& winningNumber)
{
    // No selection and a selection that is gone both give no index. The test below refuses the
    // second; the first is left to ChangeCheckedDraw.
    const auto index = selected ? FindEntry(state, *selected) : std::nullopt;
    if (selected && !index) {
        return std::unexpected(
            SjisMessage{Sjis("選択した回はほかで変更されています。一覧を確かめてください。")});
    }
    // Copied before the change, because the entry is overwritten in place. The code after the
    // change dereferences both this and the index, so it relies on ChangeCheckedDraw failing when
    // it gets no index.
    const std::optional<HistoryEntry> before = index ? std::optional(EntryAt(state, *index)) : std::nullopt;
    if (auto changed = ChangeCheckedDraw(state.database, index, drawNumber, winningNumber); !changed) {
        return std::unexpected(changed.error());
    }
    if (!SameDrawNumber(before->drawNumber, drawNumber)) {
        // After a rename neither record fits: one describes the old draw, the other is a leftover
        // under the new number.
        state.details.Erase(before->drawNumber);
        state.details.Erase(drawNumber);
    } else if (before->drawNumber != drawNumber) {
        // The same draw written another way ("01030" for 1030) keeps what was kept.
        state.details.Erase(before->drawNumber);
        // Set after the erase, since erasing last could drop the new record if both spellings lead
        // to the same one. The details come from the copy, which the erase does not touch.
        SetDetails(state.details, drawNumber, before->details);
    }
    return HandEdit{before, EntryAt(state, *index)};
}

std::expected<void, SjisMessage> UndoHandEdit(HistoryState& state, const HandEdit& edit)
{
    const auto index = FindEntry(state, edit.after);
    if (!index) {
        return std::unexpected(SjisMessage{Sjis("この変更は、その後ほかで変更されたため元に戻せません。")});
    }
    CNumbersDataBase& database = state.database;
    // Details under the edited number go first; those from before the edit are put back further
    // down, under the number the entry had then.
    state.details.Erase(edit.after.drawNumber);
    // No earlier entry means the edit was an add, so undoing it removes the same position from
    // both lists to keep them paired.
    if (!edit.before) {
        database.m_drawNumbers.erase(database.m_drawNumbers.begin() + static_cast<std::ptrdiff_t>(*index));
        database.m_winningNumbers.erase(database.m_winningNumbers.begin() +
                                        static_cast<std::ptrdiff_t>(*index));
        return {};
    }
    database.ReplaceDraw(*index, edit.before->drawNumber, edit.before->winningNumber);
    SetDetails(state.details, edit.before->drawNumber, edit.before->details);
    return {};
}

// The comparison is strict, so a number equal to a neighbour's is out of order as well: between 10
// and 12, 11 fits but 12 does not. The first and last places have just one neighbour to satisfy.
// The number now stored at the index is not looked at.
bool LeavesOutOfOrder(const CNumbersDataBase& database, std::size_t index, const std::string& drawNumber)
{
    const std::int64_t value = ReadLeadingInteger(drawNumber);
    const auto& numbers = database.m_drawNumbers;
    const bool afterPrevious = index == 0 || ReadLeadingInteger(numbers[index - 1]) < value;
    const bool beforeNext = index + 1 >= numbers.size() || value < ReadLeadingInteger(numbers[index + 1]);
    return !(afterPrevious && beforeNext);
}

} // namespace kestrun
