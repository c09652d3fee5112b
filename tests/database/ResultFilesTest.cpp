/*
 * Checks the way from the operator's results folder to the saved history: downloading one draw's
 * file, updating a whole history, and the message the player reads afterwards. A ResultsServer
 * plays the operator's site from an OperatorSite and records the requests, so the tests compare
 * what was asked for, and in which order, as well as what was stored. An update reads the index
 * first and then the file of each missing draw, oldest first, and adds each draw it reads. The
 * fixture keeps the history in a temporary folder; a test first writes the history it needs, then
 * runs the update, then reads the file back from disk.
 */
#include <chrono>
#include <filesystem>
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
#include "database/HistoryEdits.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "database/ResultFilesDownload.h"
#include "database/ResultsUpdate.h"
#include "database/UpdateMessage.h"
#include "database/UpdateStamp.h"

namespace kestrun {
namespace {

using namespace std::chrono_literals;

// No pause between requests, so the tests do not wait; the pacing test sets its own interval. The
// short limits keep a server that does not answer from holding up the run.
DownloadOptions FilesOptions(std::string address)
{
    DownloadOptions options;
    options.source = ResultSourceKind::Files;
    options.filesAddress = std::move(address);
    options.requestInterval = 0ms;
    options.limits.connectTimeout = 1s;
    options.limits.totalTimeout = 3s;
    return options;
}

TEST(ResultFilesDownloadTest, TheRealFileGivesTheWinningNumberPrizeTextsAndDetails)
{
    OperatorSite site;
    // The index stays unset here: a single draw is read from its own file, as the one recorded
    // request confirms.
    site.files[7123] = {200, *ReadWholeFile(TestDataPath("operator-files/A1007123.CSV"))};
    const ResultsServer server(site.Pages());
    DrawResult result;

    ASSERT_TRUE(DownloadResult("7123", ResultVariant::Full, FilesOptions(FilesAddress(server)), result));

    EXPECT_EQ(server.RequestedTargets(), std::vector<std::string>{FileTarget(7123)});
    EXPECT_EQ(result.winningNumber, "9822");
    // The texts carry thousands separators while the details hold plain numbers. PerCategory has a
    // fifth place for mini, which a Numbers4 result leaves empty.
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
    // The real file's text is served as it is, without a byte order mark and without any word on
    // its encoding.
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
    // Without its last slash the folder must still be joined correctly to the file's name. A
    // target such as "/numbers/csvA1007123.CSV" would be answered 404 and give an error in place
    // of the winning number.
    address.pop_back();
    EXPECT_EQ(DownloadWinningNumber("7123", FilesOptions(address)), WinningNumberOf(7123));
}

// A category nobody won shows as the month pages showed it; one the file
// does not tell stays empty, so no winnings are computed from it.
TEST(ResultFilesDownloadTest, NoWinnersReadsAsNoneAndAnUnknownCategoryStaysEmpty)
{
    // Built by hand, as the conversion needs neither a server nor a file.
    PublishedDraw draw;
    draw.numbers4.winningNumber = "1111";
    // No winners decides the text even where a prize is given: {0, 84000} shows as 該当なし and not as
    // "84,000".
    draw.numbers4.categories = {CategoryResult{0, 0}, CategoryResult{0, 84000}, CategoryResult{52, 546000},
                                CategoryResult{}};
    draw.numbers3.winningNumber = "111";
    draw.numbers3.categories = {CategoryResult{1, 90000}, CategoryResult{}, CategoryResult{},
                                CategoryResult{}, CategoryResult{0, 0}};
    EXPECT_EQ(DrawResultOf(draw, Game::Numbers4).prizes,
              (PerCategory<std::string>{Sjis("該当なし"), Sjis("該当なし"), "546,000", ""}));
    // The same draw gives its Numbers3 side when asked for that game; mini, the fifth category,
    // takes part here.
    const DrawResult numbers3 = DrawResultOf(draw, Game::Numbers3);
    EXPECT_EQ(numbers3.winningNumber, "111");
    EXPECT_EQ(numbers3.prizes, (PerCategory<std::string>{"90,000", "", "", "", Sjis("該当なし")}));
}

struct FailureCase {
    std::string name;
    // What the server answers for draw 7123: a status and a body.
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

    // The outcome comes back as an expected value, and the result is filled through the last
    // argument. After a failure its winning number must still be empty, so a caller cannot take
    // half a result for a draw.
    const auto downloaded =
        DownloadResult("7123", ResultVariant::Full, FilesOptions(FilesAddress(server)), result);

    ASSERT_FALSE(downloaded);
    EXPECT_EQ(downloaded.error().code, GetParam().code);
    const std::string& message = downloaded.error().message.bytes;
    // On failure the message is printed in UTF-8, since Shift-JIS bytes would be unreadable in the
    // log.
    EXPECT_TRUE(message.starts_with(Sjis(GetParam().reason))) << *SjisToUtf8(message);
    EXPECT_TRUE(message.ends_with("\n" + server.Address() + FileTarget(7123))) << *SjisToUtf8(message);
    EXPECT_TRUE(result.winningNumber.empty());
}

// The status decides first: 403, 404 and 500 have a code each. An answer of 200 is then judged by
// its content, and a page of HTML, another draw's file and an oversized file share one code. The
// oversized body is a valid file with 64 KB of spaces after it, so it passes the limit whatever
// the file's own length.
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
    // Compares the whole message, so the reason and the full address of the file must be there
    // with nothing else. The lambda returns nothing, which ASSERT_FALSE requires.
    const auto expectFailure = [](const std::string& folder, std::chrono::milliseconds timeout,
                                  std::string_view reason) {
        DownloadOptions options = FilesOptions(folder);
        options.limits.totalTimeout = timeout;
        const auto downloaded = DownloadWinningNumber("7123", options);
        ASSERT_FALSE(downloaded);
        EXPECT_EQ(downloaded.error().code, DownloadErrorCode::ConnectionFailed);
        EXPECT_EQ(downloaded.error().message.bytes, Sjis(reason) + "\n" + folder + "A1007123.CSV");
    };
    // The refusal has to be recognised as such: with 3 seconds allowed, a wait until the limit
    // would give the other reason.
    expectFailure(ClosedAddress() + "/csv/", 3s, "サーバーに接続できませんでした。");
    const UnansweringServer silent;
    // Shares its error code with the closed port, so the text is what tells the player that the
    // server was reached too late. 300 ms keeps the wait short.
    expectFailure(silent.Address() + "/csv/", 300ms, "サーバーからの応答がタイムアウトしました。");
}

// The address is checked on its own, before a download. An empty one has its own code and names
// the settings command to use, an ftp address is refused as unusable, and the scheme is matched
// without regard to case.
TEST(ResultFilesDownloadTest, AnUnsetOrUnusableAddressAsksForNothing)
{
    const auto unset = CheckSourceAddress(FilesOptions(""));
    ASSERT_FALSE(unset);
    EXPECT_EQ(unset.error().code, DownloadErrorCode::ServerNotSet);
    EXPECT_NE(unset.error().message.bytes.find(Sjis("「結果サーバー設定」")), std::string::npos);
    EXPECT_EQ(CheckSourceAddress(FilesOptions("ftp://example.jp/csv/")).error().code,
              DownloadErrorCode::BadServer);
    EXPECT_TRUE(CheckSourceAddress(FilesOptions("HTTPS://example.jp/csv/")));
}

using Draws = std::pair<std::vector<std::string>, std::vector<std::string>>;

// The two lists run side by side: the winning number at a position belongs to the draw at the same
// position. Comparing both catches a draw stored with another's number.
Draws DrawsOf(const CNumbersDataBase& database)
{
    return {database.m_drawNumbers, database.m_winningNumbers};
}

// A history of the given draws, each with the stand-ins' winning number.
CNumbersDataBase History(std::int64_t first, std::int64_t last)
{
    CNumbersDataBase database;
    for (std::int64_t draw = first; draw <= last; ++draw) {
        database.InsertDraw(std::to_string(draw), WinningNumberOf(draw));
    }
    return database;
}

// Both ends are included; a first above last gives an empty list.
std::vector<std::int32_t> DrawsFrom(std::int32_t first, std::int32_t last)
{
    std::vector<std::int32_t> draws;
    for (std::int32_t draw = first; draw <= last; ++draw) {
        draws.push_back(draw);
    }
    return draws;
}

std::string IndexTarget()
{
    return std::string(kResultsFolder) + "numbers.csv";
}

// The index, then the file of each draw.
std::vector<std::string> Targets(const std::vector<std::int32_t>& draws)
{
    // The index comes first even when no draws are given, so Targets({}) stands for an update that
    // asked for the index alone.
    std::vector<std::string> targets{IndexTarget()};
    for (const std::int32_t draw : draws) {
        targets.push_back(FileTarget(draw));
    }
    return targets;
}

// The update from the files, against a stand-in of the operator's folder.
class ResultFilesUpdateTest : public ::testing::Test
{
protected:
    // The history as the program found it on disk.
    void Store(const CNumbersDataBase& database) const { ASSERT_TRUE(SaveHistory(database, m_path)); }

    // Runs the update on the fixture's own store. Without a flag it cannot be stopped midway. The
    // progress reports gather in m_progress, which is not cleared between calls.
    UpdateReport Update(const ResultsServer& server, const RunningFlag* goingOn = nullptr)
    {
        UpdateRequest request;
        request.options = FilesOptions(FilesAddress(server));
        request.goingOn = goingOn;
        request.progress = [this](const UpdateProgress& progress) { m_progress.push_back(progress); };
        return UpdateHistory(m_store, request);
    }

    // The draws and winning numbers of the saved database.
    Draws Saved() const
    {
        // Loads from disk and not from m_store, so a draw that reached memory alone would be
        // noticed.
        CNumbersDataBase saved;
        EXPECT_TRUE(LoadHistory(saved, m_path));
        return DrawsOf(saved);
    }

    TemporaryFolder m_folder;
    // The members depend on each other in this order: the path needs the folder, and the store
    // needs the path. Moving one up would use a member before it is constructed.
    const std::string m_path = m_folder.PathOf("Numbers4DB.dat");
    // Constructed before the test body calls Store, so the tests rely on the history being read
    // when it is needed and not at construction.
    HistoryStore m_store{m_path};
    std::vector<UpdateProgress> m_progress;
};

TEST_F(ResultFilesUpdateTest, CatchesUpFromSeveralDrawsBackInOrderWithTheDetails)
{
    // The site also offers 7110 to 7114, which lie before the first stored draw. They are not
    // asked for: the update fills what is missing after the history's start and does not extend it
    // backwards.
    const ResultsServer server(PublishedDraws(7110, 7123).Pages());
    Store(History(7115, 7119));

    const UpdateReport report = Update(server);

    EXPECT_EQ(report.added, DrawsFrom(7120, 7123));
    EXPECT_FALSE(report.failure);
    EXPECT_FALSE(report.saveFailure);
    EXPECT_EQ(report.newestPublished, 7123);
    EXPECT_EQ(server.RequestedTargets(), Targets(DrawsFrom(7120, 7123)));
    // Told before each file, with the draws left counting it.
    EXPECT_EQ(m_progress, (std::vector<UpdateProgress>{{7120, 4}, {7121, 3}, {7122, 2}, {7123, 1}}));
    EXPECT_EQ(Saved(), DrawsOf(History(7115, 7123)));
    const auto details = LoadDrawDetails(m_path);
    ASSERT_TRUE(details);
    const DrawDetails* newest = details->Find("7123");
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->date, DateOf(7123));
    EXPECT_EQ(newest->prizes[0], 1008000);
    EXPECT_EQ(newest->winners[3], 745);
    EXPECT_EQ(newest->sales, 190686200);
    // A draw that was already stored gets no details, although its file is on the site.
    EXPECT_EQ(details->Find("7119"), nullptr);
    EXPECT_FALSE(m_store.Snapshot()->UpdateStamp().empty());
    EXPECT_EQ(UpdateMessageOf(report).text.bytes, "第7120〜7123回の結果を追加しました。");
    EXPECT_EQ(UpdateProgressText({7120, 4}), Utf8Text{"第7120回の結果を取得中（残り 4回）"});
}

TEST_F(ResultFilesUpdateTest, AnEmptyHistoryStartsFromTheOldestListedDraw)
{
    // No history is written first, so there is no file at m_path. The start comes from the index,
    // at 7120, and no gap before it is tried.
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());

    const UpdateReport report = Update(server);

    EXPECT_EQ(report.added, DrawsFrom(7120, 7123));
    EXPECT_EQ(server.RequestedTargets(), Targets(DrawsFrom(7120, 7123)));
    EXPECT_EQ(Saved(), DrawsOf(History(7120, 7123)));
}

TEST_F(ResultFilesUpdateTest, ACurrentHistoryAsksForTheIndexAloneAndOnlyStampsIt)
{
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());
    Store(History(7120, 7123));
    // The database is compared byte for byte: an update that finds nothing must not rewrite it.
    // The stamp is read by the path and still appears, so it is kept outside these bytes.
    const std::string before = *ReadWholeFile(m_path);

    const UpdateReport report = Update(server);

    EXPECT_TRUE(report.added.empty());
    EXPECT_FALSE(report.Failed());
    EXPECT_EQ(server.RequestedTargets(), Targets({}));
    EXPECT_EQ(*ReadWholeFile(m_path), before);
    // With no draw added there are no details to keep, and no companion file is made for them.
    EXPECT_FALSE(std::filesystem::exists(DrawDetailsPath(m_path)));
    EXPECT_FALSE(ReadUpdateStamp(m_path).empty());
    const UpdateMessage message = UpdateMessageOf(report);
    EXPECT_EQ(message.text.bytes, "新しい結果はありません。");
    EXPECT_FALSE(message.warning);
}

// The files reach back some weeks only: the part of a gap before them is
// reported for a history file to fill, and the update goes on with the
// draws the files hold. Nothing is skipped silently.
TEST_F(ResultFilesUpdateTest, AGapBeforeTheFilesIsReportedAndTheRestIsFilled)
{
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());
    // Missing are 7055 to 7123, 69 draws: 65 up to 7119, before the oldest listed draw, and the 4
    // that the site holds. The progress therefore starts at 69 and falls to 4 once 7055 turns out
    // to have no file.
    Store(History(7050, 7054));

    const UpdateReport report = Update(server);

    EXPECT_EQ(report.added, DrawsFrom(7120, 7123));
    EXPECT_EQ(report.unfilled, (std::vector<DrawRange>{{7055, 7119}}));
    EXPECT_FALSE(report.failure);
    // One file tells the gap is out of reach; its other draws are not asked for.
    EXPECT_EQ(server.RequestedTargets(), Targets({7055, 7120, 7121, 7122, 7123}));
    EXPECT_EQ(m_progress,
              (std::vector<UpdateProgress>{{7055, 69}, {7120, 4}, {7121, 3}, {7122, 2}, {7123, 1}}));
    // The expected history has a hole in it: the new draws are stored after 7054 without waiting
    // for the gap to be filled.
    CNumbersDataBase expected = History(7050, 7054);
    for (std::int64_t draw = 7120; draw <= 7123; ++draw) {
        expected.InsertDraw(std::to_string(draw), WinningNumberOf(draw));
    }
    EXPECT_EQ(Saved(), DrawsOf(expected));
    // Not up to date: no stamp.
    EXPECT_TRUE(ReadUpdateStamp(m_path).empty());
    const UpdateMessage message = UpdateMessageOf(report);
    EXPECT_TRUE(message.warning);
    EXPECT_EQ(message.text.bytes, "第7120〜7123回の結果を追加しました。\n"
                                  "第7055〜7119回の結果ファイルはありません。\n"
                                  "「インポート...」で履歴ファイルから取り込んでください。");
}

// A player at 7054 with the index at 7122-7123 adds 7123 with what DL
// read: it keeps its date and prizes, and the next update fetches 7122 and
// reports the draws before the files as unfilled instead of stopping at
// 7123 as up to date.
TEST_F(ResultFilesUpdateTest, ADrawAddedByHandAheadOfAGapKeepsItsDetailsAndTheGapIsReported)
{
    const ResultsServer server(PublishedDraws(7122, 7123).Pages());
    Store(History(7050, 7054));
    // Reads a single draw without storing it, as the next steps show: the draw enters the history
    // through AddDrawByHand.
    const auto read = FetchDraw(m_store, 7123, FilesOptions(FilesAddress(server)));
    ASSERT_TRUE(read);
    // The download is handed over together with the typed values, so that the stored draw can take
    // its date and prizes from it.
    const HistoryEntry downloaded{"7123", read->winningNumber, DetailsOfResult(*read)};
    // The change runs inside Write, and an error returned from it makes Write fail. The added
    // value itself is not needed, so success returns empty.
    ASSERT_TRUE(m_store.Write([&](HistoryState& state) -> std::expected<void, SjisMessage> {
        auto added = AddDrawByHand(state, "7123", read->winningNumber, downloaded);
        if (!added) {
            return std::unexpected(added.error());
        }
        return {};
    }));
    ASSERT_NE(m_store.Snapshot()->DetailsOf(7123), nullptr);
    EXPECT_EQ(m_store.Snapshot()->DetailsOf(7123)->date, DateOf(7123));
    EXPECT_EQ(m_store.Snapshot()->DetailsOf(7123)->prizes[0], 1008000);

    const UpdateReport report = Update(server);

    // The newest stored draw equals the newest published one, yet 7122 is fetched: the update
    // looks for missing draws and does not simply go on from the last one stored.
    EXPECT_EQ(report.added, std::vector<std::int32_t>{7122});
    EXPECT_EQ(report.unfilled, (std::vector<DrawRange>{{7055, 7121}}));
    // Just the last request is compared, because the same server also recorded the earlier fetch
    // of 7123.
    EXPECT_EQ(server.RequestedTargets().back(), FileTarget(7122));
    const auto history = m_store.Snapshot();
    EXPECT_EQ(history->MissingBetween(7050, 7123), DrawsFrom(7055, 7121));
    ASSERT_NE(history->DetailsOf(7123), nullptr);
    // Checked in memory here and on disk in the next line; writing 7122 must not drop or alter the
    // details of its neighbour.
    EXPECT_EQ(*history->DetailsOf(7123), downloaded.details);
    EXPECT_EQ(*LoadDrawDetails(m_path)->Find("7123"), downloaded.details);
    // A bundled history up to 7054 ends right before the gap, so it cannot help and the warning
    // stays.
    const UpdateMessage message = UpdateMessageOf(report, DrawRange{1, 7054});
    EXPECT_TRUE(message.warning);
    EXPECT_NE(message.text.bytes.find("第7055〜7121回の結果ファイルはありません。"), std::string::npos)
        << message.text.bytes;
}

// Nothing after the first file that fails is asked for; what came before
// it is kept, and the message names the draw and the reason.
TEST_F(ResultFilesUpdateTest, StopsAtTheFirstBadFileKeepingWhatCameBefore)
{
    const struct {
        const char* name;
        ServedPage file;
        const char* reason;
    } cases[] = {
        {"damaged", {200, "\x82\xa0garbage"}, "結果ファイルではありません"},
        {"another draw's", {200, ResultFileOf(7120, "5555", 3)}, "結果ファイルではありません"},
        // Inside the listed range a missing file is a failure, not a gap.
        {"missing", {404, "Not Found"}, "サーバーにファイルがありません（404）。"},
        {"refused", {403, "Forbidden"}, "サーバーにアクセスを拒否されました。"},
        {"failing", {500, "Internal Server Error"}, "サーバーがエラーを返しました（500）"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The cases share one folder. The files of the case before are removed, and each case
        // makes its own store, so that nothing of the earlier history is left to read.
        for (const std::string& file : {m_path, DrawDetailsPath(m_path)}) {
            std::filesystem::remove(file);
        }
        OperatorSite site = PublishedDraws(7110, 7123);
        // 7120 is good and 7121 is not, so a right run adds one draw and sends three requests: the
        // index, 7120 and 7121. 7122 and 7123 would be readable but are not tried.
        site.files[7121] = bad.file;
        const ResultsServer server(site.Pages());
        HistoryStore store(m_path);
        Store(History(7115, 7119));
        UpdateRequest request;
        request.options = FilesOptions(FilesAddress(server));

        const UpdateReport report = UpdateHistory(store, request);

        EXPECT_EQ(report.added, std::vector<std::int32_t>{7120});
        EXPECT_EQ(report.failedDraw, 7121);
        // Although 7121 to 7123 are still missing they are not reported as a gap, which would send
        // the player to import a history file for draws the site lists.
        EXPECT_TRUE(report.unfilled.empty());
        EXPECT_EQ(server.RequestedTargets(), Targets({7120, 7121}));
        EXPECT_EQ(Saved(), DrawsOf(History(7115, 7120)));
        EXPECT_TRUE(ReadUpdateStamp(m_path).empty());
        const UpdateMessage message = UpdateMessageOf(report);
        EXPECT_TRUE(message.warning);
        // The message is checked in its parts: the draw and the reason at the start, the address
        // on a line of its own, and the draws kept at the end.
        EXPECT_TRUE(message.text.bytes.starts_with("第7121回の結果を取得できないため、更新を終えました。\n" +
                                                   std::string(bad.reason)))
            << message.text.bytes;
        EXPECT_NE(message.text.bytes.find("\n" + server.Address() + FileTarget(7121) + "\n"),
                  std::string::npos)
            << message.text.bytes;
        EXPECT_TRUE(message.text.bytes.ends_with("\nそれまでに第7120回の結果を追加しました。"))
            << message.text.bytes;
    }
}

TEST_F(ResultFilesUpdateTest, AnIndexThatCannotBeHadEndsTheUpdateWithItsReason)
{
    Store(History(7119, 7119));
    // One index is refused by the server and the other arrives but lists no draw. Both end the
    // update in the same way. Nothing is added in either round, so the history stored above serves
    // both.
    for (const ServedPage& index : {ServedPage{403, "Forbidden"}, ServedPage{200, "not an index"}}) {
        OperatorSite site = PublishedDraws(7120, 7123);
        site.index = index;
        const ResultsServer server(site.Pages());

        const UpdateReport report = Update(server);

        EXPECT_TRUE(report.added.empty());
        ASSERT_TRUE(report.failure);
        // The failure has no draw number, which is how the message comes to speak of the list and
        // not of a draw.
        EXPECT_FALSE(report.failedDraw);
        EXPECT_EQ(server.RequestedTargets(), Targets({}));
        const UpdateMessage message = UpdateMessageOf(report);
        EXPECT_TRUE(message.warning);
        EXPECT_TRUE(message.text.bytes.starts_with("結果の一覧を取得できませんでした。\n"))
            << message.text.bytes;
        EXPECT_TRUE(message.text.bytes.ends_with("\n" + server.Address() + IndexTarget()))
            << message.text.bytes;
    }
}

// Where nothing listens, the update says so, from either source: never
// that there is nothing new.
TEST_F(ResultFilesUpdateTest, ARefusedConnectionIsAWarningWithTheReason)
{
    const std::string closed = ClosedAddress();
    UpdateRequest request;
    request.options = FilesOptions(closed + "/csv/");
    const UpdateMessage files = UpdateMessageOf(UpdateHistory(m_store, request));
    EXPECT_TRUE(files.warning);
    EXPECT_EQ(files.text.bytes, "結果の一覧を取得できませんでした。\n"
                                "サーバーに接続できませんでした。\n" +
                                    closed + "/csv/numbers.csv");

    // The same request is turned to the month pages. That source fails on a draw and not on an
    // index; with no history stored it begins at kFirstUpdateDraw, the 1030 of the message.
    request.options.source = ResultSourceKind::MonthPages;
    request.options.server = closed;
    const UpdateReport report = UpdateHistory(m_store, request);
    EXPECT_EQ(report.failedDraw, kFirstUpdateDraw);
    const UpdateMessage pages = UpdateMessageOf(report);
    EXPECT_TRUE(pages.warning);
    EXPECT_TRUE(pages.text.bytes.starts_with("第1030回の結果を取得できないため、更新を終えました。\n"
                                             "サーバーに接続できませんでした。"))
        << pages.text.bytes;
    // Two failed updates on an empty history must not leave an empty database behind.
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

// The bundled history is named only where it holds the whole gap.
TEST(UpdateMessageTest, TheGapAdviceNamesTheBundledHistoryOnlyWhenItHoldsTheGap)
{
    UpdateReport report;
    report.unfilled = {{7055, 7119}};
    const std::string importOnly = "第7055〜7119回の結果ファイルはありません。\n"
                                   "「インポート...」で履歴ファイルから取り込んでください。";
    const std::string orBundled = "第7055〜7119回の結果ファイルはありません。\n"
                                  "「インポート...」か同梱の履歴で取り込んでください。";
    // The gap is 7055 to 7119. A bundled 1 to 7100 ends 19 draws early and 7060 to 7200 begins 5
    // late, so neither is offered; 7055 to 7119 fits exactly and is. Both ends count as held.
    const struct {
        std::optional<DrawRange> bundled;
        std::string message;
    } cases[] = {
        {std::nullopt, importOnly},         {DrawRange{1, 7054}, importOnly},
        {DrawRange{1, 7100}, importOnly},   {DrawRange{7060, 7200}, importOnly},
        {DrawRange{1, 7119}, orBundled},    {DrawRange{7055, 7119}, orBundled},
        {DrawRange{1000, 8000}, orBundled},
    };
    for (const auto& gap : cases) {
        SCOPED_TRACE(gap.bundled
                         ? std::to_string(gap.bundled->first) + "-" + std::to_string(gap.bundled->last)
                         : "none");
        const UpdateMessage message = UpdateMessageOf(report, gap.bundled);
        EXPECT_TRUE(message.warning);
        EXPECT_EQ(message.text.bytes, gap.message);
    }
}

// A failure, however it came, is a warning naming the draw and the reason.
TEST(UpdateMessageTest, AFailureIsNeverNothingNew)
{
    // The reports are built by hand, without a server, so the wording is tested for these codes
    // apart from the download that would cause them.
    const struct {
        DownloadErrorCode code;
        const char* reason;
    } cases[] = {
        {DownloadErrorCode::AccessDenied, "サーバーにアクセスを拒否されました。"},
        {DownloadErrorCode::DrawNotFound, "サーバーにファイルがありません（404）。"},
        {DownloadErrorCode::ConnectionFailed, "サーバーに接続できませんでした。"},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.reason);
        UpdateReport report;
        report.failure =
            DownloadError{failure.code, SjisMessage{Sjis(failure.reason) + "\nhttps://example.jp/"}};
        report.failedDraw = 7121;
        const UpdateMessage message = UpdateMessageOf(report);
        EXPECT_TRUE(message.warning);
        EXPECT_EQ(message.text.bytes, "第7121回の結果を取得できないため、更新を終えました。\n" +
                                          std::string(failure.reason) + "\nhttps://example.jp/");
    }
}

// A draw stored by hand inside the reach of the files is the player's:
// the draws missing around it are filled, it is never fetched again.
TEST_F(ResultFilesUpdateTest, NothingStoredIsReplaced)
{
    const ResultsServer server(PublishedDraws(7118, 7123).Pages());
    CNumbersDataBase history = History(7118, 7119);
    // "0000" stands for what the player typed, a number that the site's file for 7122 does not
    // give. It would show at once if the file were read over it.
    history.InsertDraw("7122", "0000");
    Store(history);

    const UpdateReport report = Update(server);

    EXPECT_EQ(report.added, (std::vector<std::int32_t>{7120, 7121, 7123}));
    EXPECT_EQ(server.RequestedTargets(), Targets({7120, 7121, 7123}));
    const Draws saved = Saved();
    EXPECT_EQ(saved.first, (std::vector<std::string>{"7118", "7119", "7120", "7121", "7122", "7123"}));
    // Position 4 is draw 7122, counted from 7118; the player's number is still there between the
    // fetched ones.
    EXPECT_EQ(saved.second[4], "0000");
    EXPECT_EQ(LoadDrawDetails(m_path)->Find("7122"), nullptr);
}

// Stored draws after the newest the index lists are reported to be
// checked, and kept.
TEST_F(ResultFilesUpdateTest, DrawsBeyondTheNewestPublishedAreReported)
{
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());
    // 7124 to 7129 are missing too, but they are not published. The exact message below has no
    // line about a gap, so the search for missing draws ends at the newest listed one.
    CNumbersDataBase history = History(7122, 7123);
    history.InsertDraw("7130", "0000");
    history.InsertDraw("7131", "0000");
    Store(history);

    const UpdateReport report = Update(server);

    EXPECT_TRUE(report.added.empty());
    EXPECT_EQ(report.beyondPublished, (std::vector<std::int32_t>{7130, 7131}));
    // Reported and not removed: whether 7130 and 7131 are mistakes is left to the player.
    EXPECT_EQ(Saved(), DrawsOf(history));
    const UpdateMessage message = UpdateMessageOf(report);
    EXPECT_TRUE(message.warning);
    EXPECT_EQ(message.text.bytes, "第7130〜7131回は公開済みの最新（第7123回）より後の回です。\n"
                                  "「管理」で開催回を確かめてください。");
}

TEST_F(ResultFilesUpdateTest, StoppingMidwayKeepsTheDrawsAdded)
{
    // Declared before the server, whose answers refer to it, so that it is destroyed after the
    // server.
    RunningFlag goingOn{1};
    OperatorSite site = PublishedDraws(7120, 7123);
    const PageSource published = site.Pages();
    const ResultsServer server([&](const std::string& target) {
        // Clears the flag while the file of 7121 is being answered. That file is still read and
        // stored, and the flag takes effect before the next draw, so 7120 and 7121 are added and
        // 7122 is not.
        if (target == FileTarget(7121)) {
            goingOn.store(0);
        }
        return published(target);
    });
    Store(History(7119, 7119));

    const UpdateReport report = Update(server, &goingOn);

    EXPECT_EQ(report.added, DrawsFrom(7120, 7121));
    EXPECT_TRUE(report.Stopped());
    EXPECT_EQ(Saved(), DrawsOf(History(7119, 7121)));
    // The history still lacks 7122 and 7123, so it must not be stamped as up to date.
    EXPECT_TRUE(ReadUpdateStamp(m_path).empty());
}

TEST_F(ResultFilesUpdateTest, RequestsArePacedByTheInterval)
{
    const ResultsServer server(PublishedDraws(7122, 7123).Pages());
    Store(History(7121, 7121));
    UpdateRequest request;
    request.options = FilesOptions(FilesAddress(server));
    request.options.requestInterval = 150ms;

    // The steady clock is used because a change of the system time must not alter the measured
    // span. Two pauses of 150 ms give the lower bound of 300 ms; there is no upper one, since a
    // busy machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    const UpdateReport report = UpdateHistory(m_store, request);

    EXPECT_EQ(report.added, DrawsFrom(7122, 7123));
    // The index, then two files, each after a pause.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

// A damaged history is never written over, and the operator's site is not
// asked for draws that could not be kept.
TEST_F(ResultFilesUpdateTest, AnUnreadableCompanionFileStopsTheUpdateBeforeAnyRequest)
{
    const ResultsServer server(PublishedDraws(7120, 7123).Pages());
    // The length is given because a string made from the literal alone would end at its first NUL
    // and be empty.
    ASSERT_TRUE(WriteFileAtomically(DrawDetailsPath(m_path), std::string("\0\0\0", 3)));
    Store(History(7119, 7119));
    // Taken after Store, so the later comparison shows what the update did to the database and not
    // what the setup wrote.
    const std::string database = *ReadWholeFile(m_path);

    const UpdateReport report = Update(server);

    EXPECT_TRUE(report.added.empty());
    ASSERT_TRUE(report.saveFailure);
    EXPECT_FALSE(report.saveFailure->bytes.empty());
    // Not even the index is asked for, so the stored files are read before the first request goes
    // out.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(*ReadWholeFile(DrawDetailsPath(m_path)), std::string("\0\0\0", 3));
    EXPECT_EQ(*ReadWholeFile(m_path), database);
    EXPECT_TRUE(UpdateMessageOf(report).warning);
}

TEST_F(ResultFilesUpdateTest, TheExportHoldsTheDatesPrizesWinnersAndSales)
{
    const ResultsServer server(PublishedDraws(7123, 7123).Pages());
    // With no history stored and one draw listed, the export has a single line of data. An ASSERT,
    // as the rest has no meaning without that draw.
    ASSERT_EQ(Update(server).added.size(), 1U);

    ASSERT_TRUE(ExportHistory(*m_store.Snapshot(), m_folder.PathOf("export.csv")));

    const std::string winning = WinningNumberOf(7123);
    std::string digits;
    // Each digit brings its own comma, so the text ends with the separator before the straight
    // prize: "1234" would become "1,2,3,4,".
    for (const char digit : winning) {
        digits += std::string(1, digit) + ",";
    }
    // The byte order mark is a literal of its own because a hex escape takes in as many hex digits
    // as follow, and the "d" of draw_no would be read as one. The lines end in LF, and numbers are
    // written without separators, as a comma would open a new column.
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
