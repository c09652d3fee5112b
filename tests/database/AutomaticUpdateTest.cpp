/*
 * Runs the automatic update with a scripted download and a database file in a temporary folder.
 * The update picks the first draw number that is not stored, asks the download for it, adds the
 * answer and moves on until a download fails or the running flag is cleared. It then saves and
 * reports the draws added, the reason it ended and the outcome of the save. The tests check the
 * report, the draws asked for and the file as loaded again from disk.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "core/text/Sjis.h"
#include "database/AutomaticUpdate.h"

namespace kestrun {
namespace {

struct CandidateCase {
    std::vector<std::string> listed;
    std::string first;
};

class SkipListedDrawsTest : public ::testing::TestWithParam<CandidateCase>
{
};

// Only an unbroken run beginning at the first update draw is skipped. With 1000, 1029 and 1031
// stored the answer is 1030, because earlier draws do not count and 1031 lies behind the gap.
TEST_P(SkipListedDrawsTest, StartsAfterTheRunOfStoredDrawsFrom1030)
{
    EXPECT_EQ(SkipListedDraws(kFirstUpdateDraw, GetParam().listed), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Databases, SkipListedDrawsTest,
                         ::testing::Values(CandidateCase{{}, "1030"},
                                           CandidateCase{{"1030", "1031", "1032", "1033", "1034", "1035"},
                                                         "1036"},
                                           CandidateCase{{"1030", "1032"}, "1031"},
                                           CandidateCase{{"1000", "1029", "1031"}, "1030"},
                                           // Draws are compared by value: "01030" is 1030.
                                           CandidateCase{{"01030", "1031"}, "1032"}));

// Stands in for the download: the published draws, and every draw number
// asked for, in order.
class PublishedDraws
{
public:
    explicit PublishedDraws(std::map<std::string, std::string> draws) : m_draws(std::move(draws)) {}

    // The returned function captures this, so the object must outlive it and must not be moved
    // while the update runs.
    WinningNumberDownload Download()
    {
        return [this](const std::string& drawNumber) -> std::expected<std::string, DownloadError> {
            // Recorded before the lookup, so the draw that ends the update appears in the list as
            // well.
            m_asked.push_back(drawNumber);
            const auto found = m_draws.find(drawNumber);
            if (found == m_draws.end()) {
                return std::unexpected(DownloadError{DownloadErrorCode::DrawNotFound, {}});
            }
            return found->second;
        };
    }

    const std::vector<std::string>& Asked() const { return m_asked; }

private:
    std::map<std::string, std::string> m_draws;
    std::vector<std::string> m_asked;
};

// Gives each stored draw the number "0000", which differs from what the downloads supply and so
// reveals a stored draw that was overwritten.
CNumbersDataBase DatabaseOf(std::vector<std::string> draws)
{
    CNumbersDataBase database;
    for (const std::string& draw : draws) {
        database.InsertDraw(draw, "0000");
    }
    return database;
}

class AutomaticUpdateTest : public ::testing::Test
{
protected:
    // The file as the update left it.
    CNumbersDataBase Saved() const
    {
        CNumbersDataBase saved;
        // A fatal ASSERT cannot be used in a function that returns a value; on a failed load the
        // test goes on with whatever the database then holds.
        EXPECT_TRUE(saved.LoadDatabase(m_path));
        return saved;
    }

    // Has to be declared before m_path, whose initialiser uses it; members are initialised in
    // declaration order.
    TemporaryFolder m_folder;
    const std::string m_path = m_folder.PathOf("Numbers4DB.dat");
};

// 1036 and 1037 are added and 1038 is missing, which ends the update. 1039 is published but must
// not be asked for, since a missing draw is taken as the end of the results.
TEST_F(AutomaticUpdateTest, AddsDrawsUntilTheFirstMissingOneAndSavesThemOnce)
{
    CNumbersDataBase database = DatabaseOf({"1030", "1031", "1032", "1033", "1034", "1035"});
    PublishedDraws published({{"1036", "1234"}, {"1037", "5678"}, {"1039", "9999"}});

    const AutomaticUpdateReport report = RunAutomaticUpdate(database, m_path, published.Download());

    EXPECT_EQ(published.Asked(), (std::vector<std::string>{"1036", "1037", "1038"}));
    EXPECT_EQ(report.added, (std::vector<AddedDraw>{{"1036", "1234"}, {"1037", "5678"}}));
    EXPECT_EQ(report.endedBy.code, DownloadErrorCode::DrawNotFound);
    EXPECT_TRUE(report.saved);
    const CNumbersDataBase saved = Saved();
    EXPECT_EQ(saved.m_drawNumbers,
              (std::vector<std::string>{"1030", "1031", "1032", "1033", "1034", "1035", "1036", "1037"}));
    EXPECT_EQ(saved.m_winningNumbers.back(), "5678");
    EXPECT_EQ(saved.m_drawNumbers, database.m_drawNumbers);
}

// 1031 fills the gap, 1032 is stepped over without a download, 1033 is added and 1034 ends the
// run. The new draws must land in numerical order, with 1032 keeping its "0000".
TEST_F(AutomaticUpdateTest, FillsAGapAndStepsOverTheDrawsAlreadyStored)
{
    CNumbersDataBase database = DatabaseOf({"1030", "1032"});
    PublishedDraws published({{"1031", "1111"}, {"1033", "3333"}});

    const AutomaticUpdateReport report = RunAutomaticUpdate(database, m_path, published.Download());

    EXPECT_EQ(published.Asked(), (std::vector<std::string>{"1031", "1033", "1034"}));
    EXPECT_EQ(Saved().m_drawNumbers, (std::vector<std::string>{"1030", "1031", "1032", "1033"}));
    EXPECT_EQ(Saved().m_winningNumbers, (std::vector<std::string>{"0000", "1111", "0000", "3333"}));
    EXPECT_EQ(report.added.size(), 2u);
}

TEST_F(AutomaticUpdateTest, AFailedConnectionEndsTheUpdateWithItsDescription)
{
    CNumbersDataBase database;
    int calls = 0;
    const DownloadError failure{DownloadErrorCode::ConnectionFailed,
                                Sjis("サーバーに接続できませんでした。")};
    // The first call succeeds and the second fails, so the test also shows that a draw added
    // before the failure still reaches the file.
    const auto download = [&](const std::string&) -> std::expected<std::string, DownloadError> {
        if (++calls == 1) {
            return "0812";
        }
        return std::unexpected(failure);
    };

    const AutomaticUpdateReport report = RunAutomaticUpdate(database, m_path, download);

    EXPECT_EQ(report.endedBy, failure);
    EXPECT_EQ(Saved().m_drawNumbers, std::vector<std::string>{"1030"});
}

// A server that publishes every draw asked for: only the running flag ends
// the update, before its next draw, and what was added is saved.
TEST_F(AutomaticUpdateTest, ClearingTheRunningFlagEndsTheUpdateAfterTheDrawInProgress)
{
    CNumbersDataBase database;
    RunningFlag running{1};
    int calls = 0;
    const auto download = [&](const std::string&) -> std::expected<std::string, DownloadError> {
        // Clears the flag in the middle of the second download. That download's result is still
        // added as 1031, and the flag prevents a third call.
        if (++calls == 2) {
            running.store(0);
        }
        return "0812";
    };

    const AutomaticUpdateReport report = RunAutomaticUpdate(database, m_path, download, &running);

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(report.endedBy, (DownloadError{DownloadErrorCode::Stopped, {}}));
    EXPECT_EQ(report.added, (std::vector<AddedDraw>{{"1030", "0812"}, {"1031", "0812"}}));
    EXPECT_EQ(Saved().m_drawNumbers, (std::vector<std::string>{"1030", "1031"}));
}

TEST_F(AutomaticUpdateTest, AFailedSaveIsReported)
{
    CNumbersDataBase database;
    PublishedDraws published(std::map<std::string, std::string>{{"1030", "1234"}});

    // The folder to create is taken by a file.
    std::ofstream(m_folder.PathOf("taken")) << "x";

    const AutomaticUpdateReport report =
        RunAutomaticUpdate(database, m_folder.PathOf("taken/Numbers4DB.dat"), published.Download());

    // Fatal, because error() may be called only when the save did not succeed.
    ASSERT_FALSE(report.saved);
    EXPECT_FALSE(report.saved.error().message.bytes.empty());
    // The draw stays in memory although it could not be written.
    EXPECT_EQ(database.m_drawNumbers, std::vector<std::string>{"1030"});
}

} // namespace
} // namespace kestrun
