/*
 * Checks edits by hand on a history that holds the draws together with their dates and prizes. An
 * edit is given the entry as the window listed it, refuses if the history no longer agrees, and
 * returns a record of the entry before and after. The undo works from that record and likewise
 * refuses once the entry has changed again. Most tests run on a state in memory; the last one goes
 * through the store and compares the files byte for byte.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "core/text/Sjis.h"
#include "database/HistoryEdits.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"

namespace kestrun {
namespace {

using Prizes = PerCategory<std::optional<std::int64_t>>;

// The two sets share no value, so a test can tell which draw the details it finds came from.
const DrawDetails kDetails7122{"2026-11-25", Prizes{1008000, 84000, 546000, 42000}};
const DrawDetails kDetails7123{"2026-11-26", Prizes{905900, 37700, 452900, 18800}};

// Draws 7121 to 7123, the last two with their date and prizes.
HistoryState History()
{
    HistoryState state;
    state.database.InsertDraw("7121", "1111");
    state.database.InsertDraw("7122", "2222");
    state.database.InsertDraw("7123", "3333");
    // At makes a place for a draw that has no details yet; draw 7121 is left without.
    state.details.At("7122") = kDetails7122;
    state.details.At("7123") = kDetails7123;
    return state;
}

std::optional<DrawDetails> DetailsOf(const HistoryState& state, std::string_view draw)
{
    // Find gives a pointer into the store, null for a draw without details. The copy can be
    // compared with an expected value, and null becomes nullopt.
    const DrawDetails* found = state.details.Find(draw);
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries EntriesOf(const HistoryState& state)
{
    // The database keeps numbers and winning numbers in two parallel lists; pairing them by index
    // shows an edit that moved only one of them.
    Entries entries;
    for (std::size_t k = 0; k < state.database.DrawCount(); ++k) {
        entries.emplace_back(state.database.m_drawNumbers[k], state.database.m_winningNumbers[k]);
    }
    return entries;
}

// A corrected winning number is still the same draw on the same day: the
// date and prizes stay.
TEST(ChangeDrawByHandTest, AChangedWinningNumberKeepsTheDateAndPrizes)
{
    HistoryState state = History();

    // Index 1 is draw 7122. The entry passed is what the user saw when selecting it.
    const auto edit = ChangeDrawByHand(state, EntryAt(state, 1), "7122", "2223");

    ASSERT_TRUE(edit) << edit.error().bytes;
    EXPECT_EQ(state.database.m_winningNumbers[1], "2223");
    EXPECT_EQ(DetailsOf(state, "7122"), kDetails7122);
    EXPECT_EQ(edit->after, (HistoryEntry{"7122", "2223", kDetails7122}));
    EXPECT_EQ(edit->before, (HistoryEntry{"7122", "2222", kDetails7122}));
}

// Renamed, the entry is another draw: what was kept for the old number is
// not its, and neither is anything left under the new one.
TEST(ChangeDrawByHandTest, ARenamedDrawDropsTheDetailsOfBothNumbers)
{
    HistoryState state = History();
    // Without this leftover the test could not tell whether the new number's details are cleared
    // or were simply never there.
    state.details.At("7130") = kDetails7123; // left from a draw removed long ago

    const auto edit = ChangeDrawByHand(state, EntryAt(state, 1), "7130", "2222");

    ASSERT_TRUE(edit) << edit.error().bytes;
    EXPECT_EQ(state.database.m_drawNumbers[1], "7130");
    EXPECT_EQ(DetailsOf(state, "7122"), std::nullopt);
    EXPECT_EQ(DetailsOf(state, "7130"), std::nullopt);
    EXPECT_EQ(edit->after, (HistoryEntry{"7130", "2222", std::nullopt}));
    EXPECT_EQ(DetailsOf(state, "7123"), kDetails7123);
}

// "07122" is draw 7122 written another way: it keeps what was kept.
TEST(ChangeDrawByHandTest, TheSameDrawWrittenWithALeadingZeroKeepsItsDetails)
{
    HistoryState state = History();

    // Details are found by the value of the number, not its spelling, so 07122 and 7122 lead to
    // the same ones.
    ASSERT_TRUE(ChangeDrawByHand(state, EntryAt(state, 1), "07122", "2222"));

    EXPECT_EQ(state.database.m_drawNumbers[1], "07122");
    EXPECT_EQ(DetailsOf(state, "07122"), kDetails7122);
}

// The window's list may be older than the history: an entry changed
// elsewhere since is not changed over.
TEST(ChangeDrawByHandTest, AnEntryChangedElsewhereIsRefused)
{
    HistoryState state = History();
    const HistoryEntry listed = EntryAt(state, 1);
    // The listed entry still says 2222 while the history now says 9999, and this difference is
    // what the refusal rests on.
    state.database.ReplaceDraw(1, "7122", "9999");
    const HistoryState before = state;

    const auto edit = ChangeDrawByHand(state, listed, "7122", "2223");

    ASSERT_FALSE(edit);
    EXPECT_EQ(edit.error().bytes, Sjis("選択した回はほかで変更されています。一覧を確かめてください。"));
    EXPECT_EQ(EntriesOf(state), EntriesOf(before));
    EXPECT_EQ(state.details, before.details);
    // With no entry selected there is nothing to compare, and the change is refused too.
    EXPECT_FALSE(ChangeDrawByHand(state, std::nullopt, "7122", "2223"));
}

TEST(AddDrawByHandTest, TheDetailsDlReadGoWithTheDrawTheyAreOf)
{
    // Its details differ from the leftover put into each state below, so the result shows which of
    // the two was kept.
    const HistoryEntry downloaded{"7124", "4444", kDetails7123};
    const struct {
        const char* name;
        std::string drawNumber;
        std::string winningNumber;
        // What the draw must hold afterwards; nullopt means that neither the downloaded details
        // nor the leftover may remain.
        std::optional<DrawDetails> kept;
    } cases[] = {
        {"same draw and number", "7124", "4444", kDetails7123},
        {"same draw written with a zero", "07124", "4444", kDetails7123},
        {"another winning number", "7124", "4445", std::nullopt},
        {"another draw", "7125", "4444", std::nullopt},
    };
    for (const auto& add : cases) {
        SCOPED_TRACE(add.name);
        HistoryState state = History();
        // Whatever a draw of this number once left is not kept.
        state.details.At(add.drawNumber) = kDetails7122;

        const auto edit = AddDrawByHand(state, add.drawNumber, add.winningNumber, downloaded);

        ASSERT_TRUE(edit) << edit.error().bytes;
        // An empty before is what marks the record as an add.
        EXPECT_FALSE(edit->before);
        EXPECT_EQ(edit->after, (HistoryEntry{add.drawNumber, add.winningNumber, add.kept}));
        EXPECT_EQ(DetailsOf(state, add.drawNumber), add.kept);
        EXPECT_EQ(state.database.m_drawNumbers.back(), add.drawNumber);
    }
}

TEST(UndoHandEditTest, UndoingAnAddRemovesTheDrawAndItsDetails)
{
    HistoryState state = History();
    const HistoryState before = state;
    const auto edit = AddDrawByHand(state, "7124", "4444", HistoryEntry{"7124", "4444", kDetails7123});
    ASSERT_TRUE(edit);
    // Makes sure the details were stored, so that their absence below is the work of the undo.
    ASSERT_EQ(DetailsOf(state, "7124"), kDetails7123);

    ASSERT_TRUE(UndoHandEdit(state, *edit));

    EXPECT_EQ(EntriesOf(state), EntriesOf(before));
    EXPECT_EQ(state.details, before.details);
}

TEST(UndoHandEditTest, UndoingAChangeRestoresTheEntryAndItsDetails)
{
    // With 7122 only the winning number changes and the details stay in place. With 7130 the edit
    // drops them from the state, so the undo has to bring them back from the record.
    for (const std::string& renamed : {std::string("7122"), std::string("7130")}) {
        SCOPED_TRACE(renamed);
        HistoryState state = History();
        const HistoryState before = state;
        const auto edit = ChangeDrawByHand(state, EntryAt(state, 1), renamed, "2223");
        ASSERT_TRUE(edit);

        ASSERT_TRUE(UndoHandEdit(state, *edit));

        EXPECT_EQ(EntriesOf(state), EntriesOf(before));
        EXPECT_EQ(state.details, before.details);
        EXPECT_EQ(DetailsOf(state, "7122"), kDetails7122);
    }
}

TEST(UndoHandEditTest, AnEntryChangedSinceIsNotTakenBack)
{
    HistoryState state = History();
    const auto edit = ChangeDrawByHand(state, EntryAt(state, 1), "7122", "2223");
    ASSERT_TRUE(edit);
    // The record's after says 2223, the history now says 5555; undoing would overwrite the later
    // change.
    state.database.ReplaceDraw(1, "7122", "5555");

    const auto undone = UndoHandEdit(state, *edit);

    ASSERT_FALSE(undone);
    EXPECT_EQ(undone.error().bytes, Sjis("この変更は、その後ほかで変更されたため元に戻せません。"));
    EXPECT_EQ(state.database.m_winningNumbers[1], "5555");
    EXPECT_EQ(DetailsOf(state, "7122"), kDetails7122);
}

// The edits as the management window makes them, through the store: the
// undo puts the files back as they were.
TEST(UndoHandEditTest, AnUndoThroughTheStoreRestoresTheFiles)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("Numbers4DB.dat");
    HistoryStore store(path);
    ASSERT_TRUE(store.Write([](HistoryState& state) -> std::expected<void, SjisMessage> {
        state = History();
        return {};
    }));
    // Taken after the first write, as the bytes both files must have again after the undo.
    const auto database = ReadWholeFile(path);
    const auto details = ReadWholeFile(DrawDetailsPath(path));
    ASSERT_TRUE(database && details);

    // The edit's record has to outlive the callback, whose result can carry only success or a
    // refusal.
    std::optional<HandEdit> change;
    ASSERT_TRUE(store.Write([&](HistoryState& state) -> std::expected<void, SjisMessage> {
        auto edit = ChangeDrawByHand(state, EntryAt(state, 2), "7124", "4444");
        if (!edit) {
            return std::unexpected(edit.error());
        }
        change = std::move(*edit);
        return {};
    }));
    // The rename from 7123 to 7124 must have reached the details file, or the undo would have
    // nothing to restore there.
    ASSERT_FALSE(LoadDrawDetails(path)->Find("7123"));
    const auto undone = store.Write([&](HistoryState& state) { return UndoHandEdit(state, *change); });

    ASSERT_TRUE(undone);
    // Changes are told by draw number, so undoing a rename counts as one draw removed and another
    // added, not as a draw changed.
    EXPECT_EQ(undone->changed, std::vector<std::int32_t>{});
    EXPECT_EQ(undone->added, std::vector<std::int32_t>{7123});
    EXPECT_EQ(undone->removed, std::vector<std::int32_t>{7124});
    EXPECT_EQ(ReadWholeFile(path), database);
    EXPECT_EQ(ReadWholeFile(DrawDetailsPath(path)), details);
}

} // namespace
} // namespace kestrun
