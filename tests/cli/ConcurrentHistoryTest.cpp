// Two kestrun-cli processes writing one history at the same moment, round
// after round: the lock and the re-read under it lose no draw and no detail
// of either.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "CliProcess.h"
#include "TemporaryFolder.h"
#include "core/file/FileAccess.h"
#include "database/HistoryStore.h"

namespace kestrun {
namespace {

// Each round starts an import and an add on the same n4.dat before waiting for either, and the
// file carries over between rounds, so a draw lost in any round is still missing when the history
// is read back at the end.
constexpr int kRounds = 50;

// The month cycles every twelve rounds, zero-padded below ten: round 8 gives 2026-09-15, round 9
// gives 2026-10-15 and round 12 is 2026-01-15 again.
std::string DateOf(int round)
{
    return "2026-" + std::string(round % 12 < 9 ? "0" : "") + std::to_string(round % 12 + 1) + "-15";
}

TEST(ConcurrentHistoryTest, TwoProgramsWritingAtOnceLoseNothing)
{
    TemporaryFolder folder;
    for (int round = 0; round < kRounds; ++round) {
        // Imports take even draw numbers and adds the odd one after: 1000 and 1001 in round 0,
        // 1098 and 1099 in round 49. No number repeats, so the final count must be exactly 100.
        const int imported = 1000 + 2 * round;
        const std::string file = "draw" + std::to_string(imported) + ".csv";
        ASSERT_TRUE(WriteFileAtomically(
            folder.PathOf(file), "draw_no,draw_date,winning_number,straight_payout\n" +
                                     std::to_string(imported) + "," + DateOf(round) + ",1234,900000\n"));
        const pid_t importing = StartCli(folder.Path(), {"db", "--file", "n4.dat", "import", file});
        const pid_t adding =
            StartCli(folder.Path(), {"db", "--file", "n4.dat", "add", std::to_string(imported + 1), "5678"});
        ASSERT_GT(importing, 0);
        ASSERT_GT(adding, 0);
        EXPECT_EQ(FinishCli(importing), 0) << "round " << round;
        EXPECT_EQ(FinishCli(adding), 0) << "round " << round;
    }
    const HistoryStore store(folder.PathOf("n4.dat"));
    const auto history = store.Snapshot();
    ASSERT_FALSE(history->LoadError());
    EXPECT_EQ(history->DrawCount(), std::size_t{2 * kRounds});
    for (int round = 0; round < kRounds; ++round) {
        const int imported = 1000 + 2 * round;
        SCOPED_TRACE(imported);
        EXPECT_TRUE(history->Holds(imported + 1));
        // Only the imported draws were given a date and payout.
        const DrawDetails* details = history->DetailsOf(imported);
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->date, DateOf(round));
        EXPECT_EQ(details->prizes[0], std::optional<std::int64_t>(900000));
    }
}

} // namespace
} // namespace kestrun
