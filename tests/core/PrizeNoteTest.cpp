/*
 * Checks the texts that stand in for a prize when there are wins but the prize is an empty string.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/PrizeNote.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

TEST(PrizeNoteTest, NamesTheWinsWithoutAKnownPrize)
{
    // In the third case the straight win has a known 900,000, so only the second and fourth
    // categories are named.
    const struct {
        PerCategory<std::int32_t> wins;
        PerCategory<std::string> prizes;
        const char* note; // UTF-8
    } cases[] = {
        {{0, 0, 0, 0}, {"", "", "", ""}, ""},
        {{1, 0, 0, 0}, {"", "", "", ""}, "賞金不明: ストレート"},
        {{1, 2, 0, 1}, {"900,000", "", "", ""}, "賞金不明: ボックス、セットボックス"},
        // Nobody won is a prize known to be 0.
        {{0, 1, 0, 0}, {"", Sjis("該当なし"), "", ""}, ""},
        {{0, 0, 3, 0}, {"", "", "0", ""}, ""},
    };
    for (const auto& note : cases) {
        EXPECT_EQ(UnknownPrizeNote(note.wins, note.prizes), SjisText{Sjis(note.note)}) << note.note;
    }
}

TEST(PrizeNoteTest, AnAmountWithoutItsPrizeSaysSo)
{
    // The wins decide: with 2 an empty prize replaces the amount, with 0 the amount stays.
    EXPECT_EQ(AmountShown(2, "", "0"), SjisText{Sjis("賞金不明")});
    EXPECT_EQ(AmountShown(0, "", "0"), SjisText{"0"});
    EXPECT_EQ(AmountShown(2, "1,000", "2,000"), SjisText{"2,000"});
}

} // namespace
} // namespace kestrun
