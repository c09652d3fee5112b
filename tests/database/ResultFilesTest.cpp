/*
 * Tests fetching draw results as files and updating a stored history from them, with a test server
 * in place of the real site. An OperatorSite holds the pages, ResultsServer serves them and
 * records what was asked for, and FilesOptions points the download at it. An update asks for the
 * index, fetches the draws after the newest stored one in rising order, stops at the first failure
 * and saves what it gained. The update tests therefore look at up to three things: the report, the
 * requests the server saw and the history read back from disk.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "OperatorSite.h"
#include "ResultsServer.h"
#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "database/ResultFilesDownload.h"
#include "database/ResultsUpdate.h"

namespace kestrun {
namespace {

using namespace std::chrono_literals;

// The address goes in unchanged, so tests can also pass an empty, slashless or unusable one.
DownloadOptions FilesOptions(std::string address)
{
    DownloadOptions options;
    options.source = ResultSourceKind::Files;
    options.filesAddress = std::move(address);
    // No pause, so that updates over several files stay quick; the pacing test sets its own
    // interval.
    options.requestInterval = 0ms;
    options.limits.connectTimeout = 1s;
    options.limits.totalTimeout = 3s;
    return options;
}

TEST(ResultFilesDownloadTest, TheRealFileGivesTheWinningNumberPrizeTextsAndDetails)
{
    OperatorSite site;
    site.files[7123] = {200, *ReadWholeFile(TestDataPath("operator-files/A1007123.CSV"))};
    const ResultsServer server(site.Pages());
    DrawResult result;

    ASSERT_TRUE(DownloadResult("7123", ResultVariant::Full, FilesOptions(FilesAddress(server)), result));

    // A single draw is fetched straight from its own file, without a request for the index.
    EXPECT_EQ(server.RequestedTargets(), std::vector<std::string>{FileTarget(7123)});
    EXPECT_EQ(result.winningNumber, "9822");
    // The same amounts come twice: here as text with separators for display, below in the details
    // as plain numbers, so 1,008,000 and 1008000 belong together.
    EXPECT_EQ(result.prizes, (PerCategory<std::string>{"1,008,000", "84,000", "546,000", "42,000"}));
    EXPECT_EQ(result.details.date, "2026-11-26");
    EXPECT_EQ(result.details.prizes,
              (PerCategory<std::optional<std::int64_t>>{1008000, 84000, 546000, 42000}));
    EXPECT_EQ(result.details.winners, (PerCategory<std::optional<std::int64_t>>{9, 203, 52, 745}));
    EXPECT_EQ(result.details.sales, 190686200);
}

// A file served in UTF-8 reads as the Shift-JIS one does.
TEST(ResultFilesDownloadTest, AFileInUtf8ReadsTheSame)
{
    OperatorSite site;
    site.files[7123] = {200, RealResultFileText()};
    const ResultsServer server(site.Pages());
    DrawResult result;
    ASSERT_TRUE(DownloadResult("7123", ResultVariant::Full, FilesOptions(FilesAddress(server)), result));
    EXPECT_EQ(result.winningNumber, "9822");
    EXPECT_EQ(result.details.sales, 190686200);
}

TEST(ResultFilesDownloadTest, TheFolderAddressMayLackItsSlash)
{
    const ResultsServer server(PublishedDraws(7123, 7123).Pages());
    std::string address = FilesAddress(server);
    // Takes off the closing slash. The file is found only if the download puts it back between the
    // folder and the file name.
    address.pop_back();
    EXPECT_EQ(DownloadWinningNumber("7123", FilesOptions(address)), WinningNumberOf(7123));
}

// A category nobody won shows as the month pages showed it; one the file
// does not tell stays empty, so no winnings are computed from it.
TEST(ResultFilesDownloadTest, NoWinnersReadsAsNoneAndAnUnknownCategoryStaysEmpty)
{
    PublishedDraw draw;
    draw.winningNumber = "1111";
    // The second category has a prize of 84000 but 0 winners: the count decides, and the text says
    // that nobody won. The last has neither value and gives an empty text, which must not be
    // mistaken for "none".
    draw.categories = {CategoryResult{0, 0}, CategoryResult{0, 84000}, CategoryResult{52, 546000},
                       CategoryResult{}};
    const DrawResult result = DrawResultOf(draw);
    EXPECT_EQ(result.prizes, (PerCategory<std::string>{Sjis("該当なし"), Sjis("該当なし"), "546,000", ""}));
}

struct FailureCase {
    std::string name;
    // Status and body that the server answers with when draw 7123 is asked for.
    ServedPage file;
    DownloadErrorCode code;
    std::string reason; // the message's first line begins so
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class ResultFileFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

// Every failure names its reason and, on the line after, the address.
TEST_P(ResultFileFailureTest, SaysWhyAndWhere)
{
    OperatorSite site;
    site.files[7123] = GetParam().file;
    const ResultsServer server(site.Pages());
    DrawResult result;

    const auto downloaded =
        DownloadResult("7123", ResultVariant::Full, FilesOptions(FilesAddress(server)), result);

    ASSERT_FALSE(downloaded);
    EXPECT_EQ(downloaded.error().code, GetParam().code);
    const std::string& message = downloaded.error().message.bytes;
    // Just the start is compared, because details may follow the reason, such as why a file is no
    // results file.
    EXPECT_TRUE(message.starts_with(Sjis(GetParam().reason))) << *SjisToUtf8(message);
    EXPECT_TRUE(message.ends_with("\n" + server.Address() + FileTarget(7123))) << *SjisToUtf8(message);
    // The result is passed in by reference, so a failed download must not leave a winning number
    // in it that a caller could take for a real one.
    EXPECT_TRUE(result.winningNumber.empty());
}

// A 404 has a code of its own, apart from other bad statuses, because it can simply mean that the
// draw is not published. The last three cases arrive with status 200 and fail on their content: no
// results file at all, a well-formed file of draw 7122, and a good file that 64 * 1024 added
// spaces push over the size limit.
INSTANTIATE_TEST_SUITE_P(
    Files, ResultFileFailureTest,
    ::testing::Values(FailureCase{"Forbidden",
                                  {403, "Forbidden"},
                                  DownloadErrorCode::AccessDenied,
                                  "サーバーにアクセスを拒否されました。"},
                      FailureCase{"ServerError",
                                  {500, "oops"},
                                  DownloadErrorCode::BadStatus,
                                  "サーバーがエラーを返しました（500）"},
                      FailureCase{"Missing",
                                  {404, "Not Found"},
                                  DownloadErrorCode::DrawNotFound,
                                  "サーバーにファイルがありません（404）"},
                      FailureCase{"Garbage",
                                  {200, "<html>maintenance</html>"},
                                  DownloadErrorCode::NotResultsFile,
                                  "結果ファイルではありません"},
                      FailureCase{"AnotherDraw",
                                  {200, ResultFileOf(7122, "1234", 25)},
                                  DownloadErrorCode::NotResultsFile,
                                  "結果ファイルではありません"},
                      FailureCase{"Oversized",
                                  {200, ResultFileOf(7123, "9822", 26) + std::string(64 * 1024, ' ')},
                                  DownloadErrorCode::NotResultsFile,
                                  "結果ファイルではありません"}),
    [](const ::testing::TestParamInfo<FailureCase>& paramInfo) { return paramInfo.param.name; });

TEST(ResultFilesDownloadTest, AClosedPortAndATimeoutNameTheAddress)
{
    // Both failures share one error code, so the text is what tells them apart. ASSERT_FALSE
    // leaves just this lambda, and the second call still runs if the first one fails.
    const auto expectFailure = [](const std::string& folder, std::chrono::milliseconds timeout,
                                  std::string_view reason) {
        DownloadOptions options = FilesOptions(folder);
        options.limits.totalTimeout = timeout;
        const auto downloaded = DownloadWinningNumber("7123", options);
        ASSERT_FALSE(downloaded);
        EXPECT_EQ(downloaded.error().code, DownloadErrorCode::ConnectionFailed);
        EXPECT_EQ(downloaded.error().message.bytes, Sjis(reason) + "\n" + folder + "A1007123.CSV");
    };
    expectFailure(ClosedAddress() + "/csv/", 3s, "サーバーに接続できませんでした。");
    const UnansweringServer silent;
    // A short limit keeps the test from waiting the full three seconds for an answer that does not
    // come.
    expectFailure(silent.Address() + "/csv/", 300ms, "サーバーからの応答がタイムアウトしました。");
}

TEST(ResultFilesDownloadTest, AnUnsetOrUnusableAddressAsksForNothing)
{
    // The address is checked without a server. An empty one has its own code, and its message
    // names the settings entry where it is to be filled in; another scheme than HTTP is a bad
    // server, and the scheme's case does not matter.
    const auto unset = CheckSourceAddress(FilesOptions(""));
    ASSERT_FALSE(unset);
    EXPECT_EQ(unset.error().code, DownloadErrorCode::ServerNotSet);
    EXPECT_NE(unset.error().message.bytes.find(Sjis("「結果サーバー設定」")), std::string::npos);
    EXPECT_EQ(CheckSourceAddress(FilesOptions("ftp://example.jp/csv/")).error().code,
              DownloadErrorCode::BadServer);
    EXPECT_TRUE(CheckSourceAddress(FilesOptions("HTTPS://example.jp/csv/")));
}

using Draws = std::pair<std::vector<std::string>, std::vector<std::string>>;

Draws DrawsOf(const CNumbersDataBase& database)
{
    // The lists run in parallel: the winning number at a position belongs to the draw number at
    // the same position. Comparing both lists whole also catches a wrong order, a gap or a
    // duplicate.
    return {database.m_drawNumbers, database.m_winningNumbers};
}

// The update from the files, against a stand-in of the operator's folder.
class ResultFilesUpdateTest : public ::testing::Test
{
protected:
    // A history of the given draws, each with the stand-ins' winning number.
    CNumbersDataBase History(std::int64_t first, std::int64_t last) const
    {
        // Both ends are included, so 7115 to 7119 gives five draws. The history exists in memory
        // only; nothing is written to m_path here.
        CNumbersDataBase database;
        for (std::int64_t draw = first; draw <= last; ++draw) {
            database.InsertDraw(std::to_string(draw), WinningNumberOf(draw));
        }
        return database;
    }

    // The update works on the database in memory and saves it to m_path. A null flag is passed on
    // for tests that do not stop the update midway.
    AutomaticUpdateReport Update(CNumbersDataBase& database, const ResultsServer& server,
                                 const RunningFlag* goingOn = nullptr)
    {
        return UpdateFromResultFiles(database, m_path, FilesOptions(FilesAddress(server)), goingOn);
    }

    // The draws and winning numbers of the saved database.
    Draws Saved() const
    {
        // Loads into a new database, so a comparison sees what reached the disk and not the object
        // the update worked on.
        CNumbersDataBase saved;
        EXPECT_TRUE(LoadHistory(saved, m_path));
        return DrawsOf(saved);
    }

    static std::vector<AddedDraw> Added(std::int64_t first, std::int64_t last)
    {
        // Both ends are included, as in History, and the order is the one in which the update must
        // add the draws.
        std::vector<AddedDraw> added;
        for (std::int64_t draw = first; draw <= last; ++draw) {
            added.push_back({std::to_string(draw), WinningNumberOf(draw)});
        }
        return added;
    }

    static std::vector<std::string> Targets(std::int64_t first, std::int64_t last)
    {
        // The index is asked for before any draw's file. A range whose end lies before its start,
        // as in Targets(1, 0), leaves the index alone.
        std::vector<std::string> targets{std::string(kResultsFolder) + "numbers.csv"};
        for (std::int64_t draw = first; draw <= last; ++draw) {
            targets.push_back(FileTarget(draw));
        }
        return targets;
    }

    // Has to be declared before m_path, whose initializer calls it; members are initialized in the
    // order of their declaration.
    TemporaryFolder m_folder;
    const std::string m_path = m_folder.PathOf("Numbers4DB.dat");
};

TEST_F(ResultFilesUpdateTest, CatchesUpFromSeveralDrawsBackInOrderWithTheDetails)
{
    const ResultsServer server(PublishedDraws(7110, 7123).Pages());
    CNumbersDataBase database = History(7115, 7119);

    const AutomaticUpdateReport report = Update(database, server);

    EXPECT_EQ(report.added, Added(7120, 7123));
    // Running out of published draws is the normal end, and it has this code with an empty
    // message, so there is nothing to tell the user.
    EXPECT_EQ(report.endedBy, (DownloadError{DownloadErrorCode::DrawNotFound, {}}));
    ASSERT_TRUE(report.saved);
    // There is no request for 7124, as the index already tells that 7123 is the last, and none for
    // the published draws 7115 to 7119, which are stored.
    EXPECT_EQ(server.RequestedTargets(), Targets(7120, 7123));
    EXPECT_EQ(Saved(), DrawsOf(History(7115, 7123)));
    const auto details = LoadDrawDetails(m_path);
    ASSERT_TRUE(details);
    const DrawDetails* newest = details->Find("7123");
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->date, DateOf(7123));
    EXPECT_EQ(newest->prizes[0], 1008000);
    EXPECT_EQ(newest->winners[3], 745);
    EXPECT_EQ(newest->sales, 190686200);
    // Draw 7119 was in the history before the update. Its file is not fetched afterwards just to
    // fill in the details.
    EXPECT_EQ(details->Find("7119"), nullptr);
}

TEST_F(ResultFilesUpdateTest, AnEmptyHistoryStartsFromTheOldestListedDraw)
{
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());
    CNumbersDataBase database;

    const AutomaticUpdateReport report = Update(database, server);

    // With nothing stored there is no newest draw to go on from, so the first draw in the index is
    // taken as the start.
    EXPECT_EQ(report.added, Added(7120, 7123));
    EXPECT_EQ(server.RequestedTargets(), Targets(7120, 7123));
    EXPECT_EQ(Saved(), DrawsOf(History(7120, 7123)));
}

TEST_F(ResultFilesUpdateTest, ACurrentHistoryAsksForTheIndexAloneAndWritesNothing)
{
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());
    CNumbersDataBase database = History(7120, 7123);

    const AutomaticUpdateReport report = Update(database, server);

    EXPECT_TRUE(report.added.empty());
    EXPECT_TRUE(report.endedBy.message.bytes.empty());
    EXPECT_EQ(server.RequestedTargets(), Targets(1, 0));
    // The history was built in memory, so a file here could only come from a save that had nothing
    // to add.
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(ResultFilesUpdateTest, AHistoryEndingBeforeTheFilesPointsToTheImport)
{
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());
    // The stored draws end at 7054 and the files begin at 7120, so 7055 to 7119 cannot be had from
    // the folder. The message names both ends of the gap and the import as the way to close it.
    CNumbersDataBase database = History(7050, 7054);

    const AutomaticUpdateReport report = Update(database, server);

    EXPECT_TRUE(report.added.empty());
    EXPECT_EQ(report.endedBy.code, DownloadErrorCode::DrawNotFound);
    const std::string message = *SjisToUtf8(report.endedBy.message.bytes);
    EXPECT_NE(message.find("第7054回まで"), std::string::npos) << message;
    EXPECT_NE(message.find("第7120回から"), std::string::npos) << message;
    EXPECT_NE(message.find("インポート"), std::string::npos) << message;
    // The draw after the newest stored one is still asked for, although the index does not list
    // it; the update ends when that file is missing.
    EXPECT_EQ(server.RequestedTargets(), Targets(7055, 7055));
}

// Nothing after the first file that fails is asked for; what came before
// it is kept.
TEST_F(ResultFilesUpdateTest, StopsAtTheFirstBadFileKeepingWhatCameBefore)
{
    const struct {
        const char* name;
        ServedPage file;
        const char* reason;
    } cases[] = {
        {"damaged", {200, "\x82\xa0garbage"}, "結果ファイルではありません"},
        {"another draw's", {200, ResultFileOf(7120, "5555", 3)}, "結果ファイルではありません"},
        {"missing", {404, "Not Found"}, "サーバーにファイルがありません"},
        {"refused", {403, "Forbidden"}, "サーバーにアクセスを拒否されました。"},
        {"failing", {500, "Internal Server Error"}, "サーバーがエラーを返しました（500）"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The rounds share one folder. Removing the saved history keeps Saved from reading what
        // the round before wrote.
        std::filesystem::remove(m_path);
        OperatorSite site = PublishedDraws(7110, 7123);
        // Draw 7120 can be had and 7121 cannot. Going on to 7122 would leave a hole that later
        // updates do not fill, since they start after the newest stored draw.
        site.files[7121] = bad.file;
        const ResultsServer server(site.Pages());
        CNumbersDataBase database = History(7115, 7119);

        const AutomaticUpdateReport report = Update(database, server);

        EXPECT_EQ(report.added, Added(7120, 7120));
        const std::string message = *SjisToUtf8(report.endedBy.message.bytes);
        // The message starts with the draw that stopped the update; the reason of the download
        // itself follows further on.
        EXPECT_TRUE(message.starts_with("第7121回の結果を取得できないため")) << message;
        EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
        EXPECT_EQ(server.RequestedTargets(), Targets(7120, 7121));
        EXPECT_EQ(Saved(), DrawsOf(History(7115, 7120)));
    }
}

TEST_F(ResultFilesUpdateTest, AnIndexThatCannotBeHadEndsTheUpdateWithItsReason)
{
    // One index is refused by the server, the other arrives but cannot be read. Draws after 7119
    // are waiting in both rounds, yet no file may be asked for without a list.
    for (const ServedPage& index : {ServedPage{403, "Forbidden"}, ServedPage{200, "not an index"}}) {
        OperatorSite site = PublishedDraws(7120, 7123);
        site.index = index;
        const ResultsServer server(site.Pages());
        CNumbersDataBase database = History(7119, 7119);

        const AutomaticUpdateReport report = Update(database, server);

        EXPECT_TRUE(report.added.empty());
        EXPECT_TRUE(report.endedBy.message.bytes.starts_with(Sjis("結果の一覧を取得できませんでした。\n")));
        EXPECT_EQ(server.RequestedTargets(), Targets(1, 0));
    }
}

// A draw stored by hand beyond the others is the newest stored: nothing at
// or before it is fetched, so nothing stored is replaced.
TEST_F(ResultFilesUpdateTest, NothingStoredIsReplaced)
{
    const ResultsServer server(PublishedDraws(7118, 7123).Pages());
    CNumbersDataBase database = History(7118, 7119);
    // The next draw is counted from here: 7122 + 1 = 7123. Draws 7120 and 7121 are published but
    // stay missing.
    database.InsertDraw("7122", "0000");

    const AutomaticUpdateReport report = Update(database, server);

    EXPECT_EQ(report.added, Added(7123, 7123));
    EXPECT_EQ(server.RequestedTargets().back(), FileTarget(7123));
    const Draws saved = Saved();
    EXPECT_EQ(saved.first, (std::vector<std::string>{"7118", "7119", "7122", "7123"}));
    // Position 2 is draw 7122, which keeps the number stored by hand instead of the published one.
    EXPECT_EQ(saved.second[2], "0000");
}

TEST_F(ResultFilesUpdateTest, StoppingMidwayKeepsTheDrawsAdded)
{
    // Nonzero means go on and 0 means stop. The flag and the page source are captured by
    // reference, so they are declared before the server and outlive it.
    RunningFlag goingOn{1};
    OperatorSite site = PublishedDraws(7120, 7123);
    const PageSource published = site.Pages();
    const ResultsServer server([&](const std::string& target) {
        if (target == FileTarget(7121)) {
            // The stop comes while the update waits for draw 7121. That file is still served and
            // kept, and the flag takes effect before 7122 is asked for.
            goingOn.store(0);
        }
        return published(target);
    });
    CNumbersDataBase database = History(7119, 7119);

    const AutomaticUpdateReport report = Update(database, server, &goingOn);

    EXPECT_EQ(report.added, Added(7120, 7121));
    EXPECT_EQ(report.endedBy, (DownloadError{DownloadErrorCode::Stopped, {}}));
    EXPECT_EQ(Saved(), DrawsOf(History(7119, 7121)));
}

TEST_F(ResultFilesUpdateTest, RequestsArePacedByTheInterval)
{
    const ResultsServer server(PublishedDraws(7122, 7123).Pages());
    CNumbersDataBase database = History(7121, 7121);
    // Calls the update directly, because the fixture's Update sets no pause. Two files with 150 ms
    // before each make at least 300 ms; there is no upper bound, as a slow machine may take
    // longer.
    DownloadOptions options = FilesOptions(FilesAddress(server));
    options.requestInterval = 150ms;

    const auto start = std::chrono::steady_clock::now();
    const AutomaticUpdateReport report = UpdateFromResultFiles(database, m_path, options);

    EXPECT_EQ(report.added, Added(7122, 7123));
    // The index, then two files, each after a pause.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

// The companion file of a damaged history is never written over.
TEST_F(ResultFilesUpdateTest, AnUnreadableCompanionFileStopsTheUpdateBeforeAnyRequest)
{
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());
    // The length is given because a string built from the literal alone would end at the first NUL
    // and be empty.
    ASSERT_TRUE(WriteFileAtomically(DrawDetailsPath(m_path), std::string("\0\0\0", 3)));
    CNumbersDataBase database = History(7119, 7119);

    const AutomaticUpdateReport report = Update(database, server);

    EXPECT_TRUE(report.added.empty());
    EXPECT_FALSE(report.endedBy.message.bytes.empty());
    // Not even the index is asked for: the companion file is read first, since an update that
    // could not read it would have to overwrite it when saving.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(*ReadWholeFile(DrawDetailsPath(m_path)), std::string("\0\0\0", 3));
}

TEST_F(ResultFilesUpdateTest, TheExportHoldsTheDatesPrizesWinnersAndSales)
{
    const ResultsServer server(PublishedDraws(7123, 7123).Pages());
    CNumbersDataBase database;
    ASSERT_EQ(Update(database, server).added.size(), 1U);

    // Exports from the saved file and its details, not from the database in memory, so the update
    // before it must have saved.
    ASSERT_TRUE(ExportHistory(m_path, m_folder.PathOf("export.csv")));

    const std::string winning = WinningNumberOf(7123);
    std::string digits;
    for (const char digit : winning) {
        // A comma follows each digit, the last one too, so the prizes can be joined on directly:
        // 9822 gives "9,8,2,2,".
        digits += std::string(1, digit) + ",";
    }
    // The mark stands in a literal of its own because the d of draw_no is a hexadecimal digit and
    // would otherwise be read as part of the last escape. The row gives the four prizes before the
    // four winner counts, with the sales last.
    EXPECT_EQ(*ReadWholeFile(m_folder.PathOf("export.csv")),
              "\xEF\xBB\xBF"
              "draw_no,draw_date,winning_number,digit1,digit2,digit3,digit4,straight_payout,box_payout,"
              "set_straight_payout,set_box_payout,straight_winners,box_winners,set_straight_winners,"
              "set_box_winners,sales\n"
              "7123," +
                  DateOf(7123) + "," + winning + "," + digits +
                  "1008000,84000,546000,42000,9,203,52,745,190686200\n");
}

} // namespace
} // namespace kestrun
