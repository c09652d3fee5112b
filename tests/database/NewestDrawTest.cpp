/*
 * Checks how the newest draw is picked from the lists and how it is put into words along with the
 * last update.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/text/Sjis.h"
#include "database/NewestDraw.h"

namespace kestrun {
namespace {

// A change by hand can leave the list out of order: the greatest number is
// the newest, "01030" reads as 1030.
TEST(NewestDrawTest, IsTheGreatestDrawNumberWithItsDate)
{
    CNumbersDataBase database;
    database.m_drawNumbers = {"7120", "7123", "07121"};
    database.m_winningNumbers = {"0001", "0002", "0003"};
    DrawDetailsStore details;
    details.At("7123").date = "2026-11-26";

    EXPECT_EQ(NewestDrawNumber(database), 7123);
    EXPECT_EQ(FindNewestDraw(database, details), (NewestDraw{7123, "2026-11-26"}));
    // Without details for 7123 the draw is still found, with an empty date. Without draws the
    // result is nullopt, even though details has an entry for 7123.
    EXPECT_EQ(FindNewestDraw(database, DrawDetailsStore()), (NewestDraw{7123, ""}));
    EXPECT_EQ(FindNewestDraw(CNumbersDataBase(), details), std::nullopt);
}

// An empty date drops its brackets too, while a missing draw or last update is shown as なし.
TEST(NewestDrawTest, TheStandingTextLeavesOutWhatIsNotKnown)
{
    const struct {
        std::optional<NewestDraw> newest;
        std::string lastUpdate;
        const char* expected;
    } cases[] = {
        {NewestDraw{7123, "2026-11-26"}, "2026-12-16 19:02",
         "最新: 第7123回（2026-11-26）／最終更新: 2026-12-16 19:02"},
        {NewestDraw{7054, ""}, "", "最新: 第7054回／最終更新: なし"},
        {std::nullopt, "", "最新: なし／最終更新: なし"},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(HistoryStandingText(check.newest, check.lastUpdate), SjisText{Sjis(check.expected)});
    }
}

} // namespace
} // namespace kestrun
