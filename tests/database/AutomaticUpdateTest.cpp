/*
 * Runs UpdateHistory against a local ResultsServer that plays the site with the month pages, and
 * checks three things: the report, the draws asked for and the history file read back from a
 * temporary folder. MonthPageOf builds what the server publishes, MonthPageOptions points the
 * download at it with a fixed month, and StoreDraws prepares the file before a HistoryStore opens
 * it. Stored draws carry "0000" and published ones their own number, so the origin of each saved
 * draw can be told. The tests cover gaps, failures, the stop flag, a failed save and an upper
 * limit.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MonthPageBuilder.h"
#include "ResultsServer.h"
#include "TemporaryFolder.h"
#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "database/HistoryStore.h"
#include "database/ResultsUpdate.h"
#include "database/UpdateMessage.h"

namespace kestrun {
namespace {

using namespace std::chrono_literals;

// Has to match the month of the clock set in MonthPageOptions; otherwise every request would get
// the 404 page.
const std::string kCurrentMonthPage = "/numbers/num4-h1603.html";

// The month page of March 2004 holding the draws; every other month is
// missing, so a draw not on it is not yet published.
PageSource MonthPageOf(const std::vector<std::pair<std::string, std::string>>& draws)
{
    MonthPageBuilder page;
    for (const auto& [draw, winning] : draws) {
        page.Draw(draw, winning);
    }
    // The lambda holds its own copy of the finished page, so it stays valid after the builder is
    // gone.
    return [built = page.Build()](const std::string& target) {
        if (target == kCurrentMonthPage) {
            return ServedPage{200, built};
        }
        return ServedPage{404, "<html><body>Not Found</body></html>"};
    };
}

// Draws first..last, each with its own number as the winning number.
std::vector<std::pair<std::string, std::string>> Published(int first, int last)
{
    std::vector<std::pair<std::string, std::string>> draws;
    // Includes the last draw: Published(1030, 1031) gives two.
    for (int draw = first; draw <= last; ++draw) {
        draws.emplace_back(std::to_string(draw), std::to_string(draw));
    }
    return draws;
}

DownloadOptions MonthPageOptions(std::string server)
{
    DownloadOptions options;
    options.source = ResultSourceKind::MonthPages;
    options.server = std::move(server);
    // A fixed month keeps the requested address the same on whatever day the tests run.
    options.clock = [] { return LocalMonth{2004, 3}; };
    // No pause between requests, as a walk makes several of them.
    options.requestInterval = 0ms;
    // Short limits, so that a server that does not answer fails the test instead of holding it up.
    options.limits.connectTimeout = 1s;
    options.limits.totalTimeout = 3s;
    return options;
}

class AutomaticUpdateTest : public ::testing::Test
{
protected:
    // The history as another program left it: each draw with "0000".
    void StoreDraws(const std::vector<std::string>& draws) const
    {
        CNumbersDataBase database;
        for (const std::string& draw : draws) {
            database.InsertDraw(draw, "0000");
        }
        // A failed ASSERT leaves only this helper; the test that called it would go on.
        ASSERT_TRUE(SaveHistory(database, m_path));
    }

    // Runs the update, noting each draw it asked for.
    UpdateReport Update(HistoryStore& store, DownloadOptions options, const RunningFlag* goingOn = nullptr)
    {
        UpdateRequest request;
        request.options = std::move(options);
        request.goingOn = goingOn;
        // Records the draw of each progress report in order. The list is not cleared between
        // calls, so a test that compares it should update only once.
        request.progress = [this](const UpdateProgress& progress) { m_asked.push_back(progress.draw); };
        return UpdateHistory(store, request);
    }

    // The file as the update left it.
    CNumbersDataBase Saved() const
    {
        CNumbersDataBase saved;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(LoadHistory(saved, m_path));
        return saved;
    }

    // Must be declared before m_path, which is initialised from it.
    TemporaryFolder m_folder;
    const std::string m_path = m_folder.PathOf("Numbers4DB.dat");
    std::vector<std::int32_t> m_asked;
};

struct WalkCase {
    std::string name;
    std::vector<std::string> stored;
    std::vector<std::int32_t> asked; // the last one is not published
    std::vector<std::string> saved;
};

void PrintTo(const WalkCase& walk, std::ostream* out)
{
    *out << walk.name;
}

class MonthPageWalkTest : public AutomaticUpdateTest, public ::testing::WithParamInterface<WalkCase>
{
};

// The walk starts at 1030, steps over every draw stored (by value) and
// ends at the first draw the pages do not hold; nothing stored is fetched
// or replaced.
TEST_P(MonthPageWalkTest, StartsAt1030AndAsksOnlyForTheDrawsNotStored)
{
    // Has to come before the store is made, so that the file is there when the store opens it.
    StoreDraws(GetParam().stored);
    // Publishes from 1000 on, so that draws before 1030 are left out by the walk's own rule and
    // not because the page lacks them.
    const ResultsServer server(MonthPageOf(Published(1000, 1036)));
    HistoryStore store(m_path);

    const UpdateReport report = Update(store, MonthPageOptions(server.Address()));

    EXPECT_EQ(m_asked, GetParam().asked);
    // Everything asked for was added except the last draw, whose absence ended the walk. With
    // 1030, 1032 and 1035 stored, it asks for 1031, 1033, 1034, 1036 and 1037 and adds the first
    // four.
    EXPECT_EQ(report.added, std::vector<std::int32_t>(GetParam().asked.begin(), GetParam().asked.end() - 1));
    EXPECT_FALSE(report.failure);
    // The newest published draw is reported even if the walk passed over gaps before it.
    EXPECT_EQ(report.newestPublished, 1036);
    const CNumbersDataBase saved = Saved();
    EXPECT_EQ(saved.m_drawNumbers, GetParam().saved);
    for (std::size_t k = 0; k < saved.DrawCount(); ++k) {
        // Compares the text and not the value, because a stored "01030" keeps its spelling in the
        // file.
        const bool wasStored =
            std::ranges::find(GetParam().stored, saved.m_drawNumbers[k]) != GetParam().stored.end();
        // A stored draw that had been fetched again would show its own number here instead of
        // "0000".
        EXPECT_EQ(saved.m_winningNumbers[k], wasStored ? "0000" : saved.m_drawNumbers[k])
            << saved.m_drawNumbers[k];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Histories, MonthPageWalkTest,
    ::testing::Values(WalkCase{"Empty",
                               {},
                               {1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037},
                               {"1030", "1031", "1032", "1033", "1034", "1035", "1036"}},
                      WalkCase{"ARunFrom1030",
                               {"1030", "1031", "1032", "1033", "1034"},
                               {1035, 1036, 1037},
                               {"1030", "1031", "1032", "1033", "1034", "1035", "1036"}},
                      WalkCase{"Gaps",
                               {"1030", "1032", "1035"},
                               {1031, 1033, 1034, 1036, 1037},
                               {"1030", "1031", "1032", "1033", "1034", "1035", "1036"}},
                      // Draws before 1030 are never asked for.
                      WalkCase{"DrawsBefore1030",
                               {"1000", "1029", "1031"},
                               {1030, 1032, 1033, 1034, 1035, 1036, 1037},
                               {"1000", "1029", "1030", "1031", "1032", "1033", "1034", "1035", "1036"}},
                      // "01030" is draw 1030.
                      WalkCase{"LeadingZero",
                               {"01030", "1031", "1032", "1033", "1034", "1035"},
                               {1036, 1037},
                               {"01030", "1031", "1032", "1033", "1034", "1035", "1036"}}),
    [](const auto& param) { return param.param.name; });

TEST_F(AutomaticUpdateTest, AWholeUpdateStampsTheHistoryAndAFailedOneDoesNot)
{
    {
        // The block ends the first server and store before the failing half begins.
        const ResultsServer server(MonthPageOf(Published(1030, 1031)));
        HistoryStore store(m_path);
        ASSERT_FALSE(Update(store, MonthPageOptions(server.Address())).Failed());
        EXPECT_FALSE(store.Snapshot()->UpdateStamp().empty());
    }
    // A second folder, so that the new store does not load the stamp just written.
    TemporaryFolder other;
    HistoryStore store(other.PathOf("Numbers4DB.dat"));
    const UpdateReport report = Update(store, MonthPageOptions(ClosedAddress()));
    ASSERT_TRUE(report.Failed());
    EXPECT_TRUE(store.Snapshot()->UpdateStamp().empty());
}

// The draws added before the failure stay; the message names the draw and
// the reason.
TEST_F(AutomaticUpdateTest, APageCutShortEndsTheUpdateWithItsDescription)
{
    // Draw 1031 has its row but no winning number after it, so the page ends in the middle of that
    // draw.
    MonthPageBuilder page;
    page.Draw("1030", "0812").DrawRow("1031");
    // Answers each address with the same page, whatever month is asked for.
    const ResultsServer server([built = page.Build()](const std::string&) { return ServedPage{200, built}; });
    HistoryStore store(m_path);

    const UpdateReport report = Update(store, MonthPageOptions(server.Address()));

    EXPECT_EQ(report.added, std::vector<std::int32_t>{1030});
    ASSERT_TRUE(report.failure);
    EXPECT_EQ(report.failure->code, DownloadErrorCode::PageCutShort);
    EXPECT_EQ(report.failedDraw, 1031);
    // Read back from the file: draw 1030 had been saved before 1031 failed.
    EXPECT_EQ(Saved().m_drawNumbers, std::vector<std::string>{"1030"});
    const UpdateMessage message = UpdateMessageOf(report);
    EXPECT_TRUE(message.warning);
    EXPECT_EQ(message.text.bytes, "第1031回の結果を取得できないため、更新を終えました。\n"
                                  "抽選結果のページが途中で終わっています。\n"
                                  "それまでに第1030回の結果を追加しました。");
}

// Only the flag ends the update, before its next draw, and what was added
// is kept.
TEST_F(AutomaticUpdateTest, ClearingTheFlagEndsTheUpdateAfterTheDrawInProgress)
{
    RunningFlag goingOn{1};
    // Atomic because the server has to answer while the test's own thread waits in the update.
    std::atomic<int> requests = 0;
    // Declared before the server, whose handler refers to it, so it is destroyed after the server.
    const PageSource published = MonthPageOf(Published(1030, 1040));
    const ResultsServer server([&](const std::string& target) {
        // The second request is the one for draw 1031. The flag falls before the page is sent, yet
        // the draw is still added, and 1032 is not begun.
        if (++requests == 2) {
            goingOn.store(0);
        }
        return published(target);
    });
    HistoryStore store(m_path);

    const UpdateReport report = Update(store, MonthPageOptions(server.Address()), &goingOn);

    EXPECT_EQ(report.added, (std::vector<std::int32_t>{1030, 1031}));
    EXPECT_TRUE(report.Stopped());
    EXPECT_FALSE(report.Failed());
    EXPECT_EQ(Saved().m_drawNumbers, (std::vector<std::string>{"1030", "1031"}));
    // A stopped update is not a failed one, but it does not stamp the history either.
    EXPECT_TRUE(store.Snapshot()->UpdateStamp().empty());
    EXPECT_EQ(UpdateMessageOf(report).text.bytes,
              "更新を中止しました。\nそれまでに第1030〜1031回の結果を追加しました。");
}

TEST_F(AutomaticUpdateTest, AFailedSaveEndsTheUpdateAtTheFirstDraw)
{
    const ResultsServer server(MonthPageOf(Published(1030, 1035)));
    // The folder to create is taken by a file.
    std::ofstream(m_folder.PathOf("taken")) << "x";
    // "taken" is a plain file, so no folder of that name can be created and the save must fail.
    HistoryStore store(m_folder.PathOf("taken/Numbers4DB.dat"));

    const UpdateReport report = Update(store, MonthPageOptions(server.Address()));

    ASSERT_TRUE(report.saveFailure);
    EXPECT_FALSE(report.saveFailure->bytes.empty());
    EXPECT_TRUE(report.Failed());
    // Draw 1030 was fetched but not saved, so it is neither reported as added nor kept in the
    // store's snapshot.
    EXPECT_TRUE(report.added.empty());
    EXPECT_EQ(m_asked, std::vector<std::int32_t>{1030});
    EXPECT_TRUE(store.Snapshot()->Empty());
    EXPECT_TRUE(UpdateMessageOf(report).warning);
}

TEST_F(AutomaticUpdateTest, AnUpdateUpToADrawFetchesNoneAfterItAndDoesNotStamp)
{
    const ResultsServer server(MonthPageOf(Published(1030, 1040)));
    HistoryStore store(m_path);
    UpdateRequest request;
    request.options = MonthPageOptions(server.Address());
    // The limit is included. The server has draws up to 1040, so only this value can end the walk
    // at 1032.
    request.upTo = 1032;

    const UpdateReport report = UpdateHistory(store, request);

    EXPECT_EQ(report.added, (std::vector<std::int32_t>{1030, 1031, 1032}));
    EXPECT_FALSE(report.Failed());
    // One request per draw and none for 1033: the walk does not look past the limit.
    EXPECT_EQ(server.RequestedTargets().size(), 3U);
    // No stamp even though nothing failed, because the walk did not reach the end of what is
    // published.
    EXPECT_TRUE(store.Snapshot()->UpdateStamp().empty());
}

} // namespace
} // namespace kestrun
