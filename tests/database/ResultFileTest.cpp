/*
 * Checks ReadResultFile, ReadResultIndex and ReadEraDate against the operator's real files and
 * against altered copies of them. Most draw-file cases start from the real bytes, decoded to UTF-8
 * so that a passage can be found and changed, then encoded back to Shift-JIS for the reader. A
 * variant that still reads is compared with RealDraw() after the same change is made to the
 * expected draw; a refused one is compared with the full error message. The tables separate two
 * kinds of damage: a doubtful category or sales line leaves its values unknown, while a doubtful
 * title, date, winning number or section order refuses the file.
 */
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestData.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "database/ResultFile.h"

namespace kestrun {

// Stands in kestrun and not in the unnamed namespace below, because GoogleTest finds PrintTo by
// argument-dependent lookup in the namespace of PublishedDraw. The real draw begins "7123
// 2026-11-26 [9822 9/1008000 203/84000", winners before prize.
void PrintTo(const PublishedDraw& draw, std::ostream* out)
{
    // An unknown value prints as "?", so a failed comparison shows it apart from a known 0.
    const auto amount = [](const std::optional<std::int64_t>& value) {
        return value ? std::to_string(*value) : std::string("?");
    };
    *out << draw.drawNumber << ' ' << draw.date;
    for (const Game game : {Game::Numbers4, Game::Numbers3}) {
        const PublishedGame& published = draw.Of(game);
        *out << " [" << published.winningNumber;
        for (const CategoryResult& category : EntriesOf(published.categories, game)) {
            *out << ' ' << amount(category.winners) << '/' << amount(category.prize);
        }
        *out << " sales " << amount(published.sales) << ']';
    }
}

namespace {

constexpr std::int64_t kRealDraw = 7123;

// A test data file that cannot be read gives empty bytes. ReadResultFile refuses those, so a test
// ends at its ASSERT with a message rather than dereferencing an empty optional.
std::string RealDrawBytes()
{
    return ReadWholeFile(TestDataPath("operator-files/A1007123.CSV")).value_or("");
}

std::string RealIndexBytes()
{
    return ReadWholeFile(TestDataPath("operator-files/numbers.csv")).value_or("");
}

// UTF-8, so that the literals of this source can be searched for in it. The variants go back
// through Sjis before they are read.
std::string RealDrawText()
{
    return SjisToUtf8(RealDrawBytes()).value_or("");
}

// What the real file says, typed in by hand. The categories stand in the order straight, box,
// set-straight, set-box, mini, each as winners and then prize. Numbers4 has no mini, so its fifth
// entry stays unknown.
PublishedDraw RealDraw()
{
    return {kRealDraw,
            "2026-11-26",
            {"9822",
             {CategoryResult{9, 1008000}, CategoryResult{203, 84000}, CategoryResult{52, 546000},
              CategoryResult{745, 42000}, CategoryResult{}},
             190686200},
            {"412",
             {CategoryResult{68, 84700}, CategoryResult{381, 14100}, CategoryResult{212, 49400},
              CategoryResult{916, 7000}, CategoryResult{360, 8400}},
             69198600}};
}

std::size_t Index(HitKind category)
{
    return CategoryIndex(category);
}

// The real file's text with its one `from` made `to`, in Shift-JIS.
std::string Replaced(std::string_view from, std::string_view to)
{
    // The passage has to occur exactly once, or the variant could change another line than the
    // case means. That is why cases carry some context: "9822,9口," names the straight line, where
    // "9822" alone also stands in the winning number's line.
    std::string text = RealDrawText();
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    // std::string::replace throws when the position is npos; the EXPECT above has already reported
    // the missing passage.
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return Sjis(text);
}

// The real file cut right after `end`, as a download broken off there.
std::string CutAfter(std::string_view end)
{
    // The passage itself is kept: cutting after "546" leaves a prize that lacks its last digits
    // and its 円.
    const std::string text = RealDrawText();
    const std::size_t at = text.find(end);
    EXPECT_NE(at, std::string::npos) << end;
    return Sjis(text.substr(0, at + end.size()));
}

// The reason is given in UTF-8 and the whole message is turned into Shift-JIS, the encoding in
// which the reader's errors are compared.
std::string Message(const std::string& reason)
{
    return Sjis("結果ファイルではありません（" + reason + "）。");
}

TEST(ResultFileTest, ReadsTheRealDrawFile)
{
    const auto draw = ReadResultFile(RealDrawBytes(), kRealDraw);
    ASSERT_TRUE(draw) << draw.error().bytes;
    EXPECT_EQ(*draw, RealDraw());
}

// The encoding is told from the bytes, as the caller passes no hint of it. The second input begins
// with the UTF-8 byte order mark, which must not hide the title line.
TEST(ResultFileTest, ReadsTheFileServedInUtf8WithOrWithoutMark)
{
    for (const std::string& bytes : {RealDrawText(), "\xEF\xBB\xBF" + RealDrawText()}) {
        const auto draw = ReadResultFile(bytes, kRealDraw);
        ASSERT_TRUE(draw) << draw.error().bytes;
        EXPECT_EQ(*draw, RealDraw());
    }
}

// A variant of the real file that still reads, and how its draw differs.
struct ReadCase {
    // Becomes the end of the test's name, so it has to be unique in its table and made of letters,
    // digits or underscores.
    std::string name;
    // A function and not the bytes, because parameters are built before the tests run. Called
    // inside the test, a failed EXPECT in Replaced is reported against the case it belongs to.
    std::function<std::string()> bytes;
    // Applied to a fresh RealDraw(), so a case states just its difference and the rest of the draw
    // is still compared.
    std::function<void(PublishedDraw&)> change;
};

void PrintTo(const ReadCase& readCase, std::ostream* out)
{
    *out << readCase.name;
}

class ResultFileVariantTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ResultFileVariantTest, ReadsWhatTheFileHolds)
{
    PublishedDraw expected = RealDraw();
    GetParam().change(expected);
    const auto draw = ReadResultFile(GetParam().bytes(), kRealDraw);
    ASSERT_TRUE(draw) << draw.error().bytes;
    EXPECT_EQ(*draw, expected);
}

// For variants that write the same facts in another way.
const auto kUnchanged = [](PublishedDraw&) {};

// The cases keep zero and unknown apart. 該当なし is a known 0 for the field it stands in, while a
// line that is missing or cannot be read leaves both fields of its category empty: "203人,84000円"
// loses the prize too, though that part is well formed. The other lines of the file keep their
// values.
INSTANTIATE_TEST_SUITE_P(
    Variants, ResultFileVariantTest,
    ::testing::Values(
        ReadCase{"NoWinners", [] { return Replaced("9822,9口,", "9822,該当なし,"); },
                 [](PublishedDraw& d) { d.numbers4.categories[Index(HitKind::Straight)].winners = 0; }},
        ReadCase{"NoPrize", [] { return Replaced("203口,84000円", "203口,該当なし"); },
                 [](PublishedDraw& d) { d.numbers4.categories[Index(HitKind::Box)].prize = 0; }},
        ReadCase{"NeitherWinnersNorPrize", [] { return Replaced("52口,546000円", "該当なし,該当なし"); },
                 [](PublishedDraw& d) {
                     // {0, 0} is a known "nobody, nothing"; {} would mean that the file does not
                     // tell.
                     d.numbers4.categories[Index(HitKind::SetStraight)] = {0, 0};
                 }},
        ReadCase{"NoMiniWinners", [] { return Replaced("360口,8400円", "該当なし,該当なし"); },
                 [](PublishedDraw& d) {
                     d.numbers3.categories[Index(HitKind::Mini)] = {0, 0};
                 }},
        ReadCase{"UnreadableNumbers3Line", [] { return Replaced("381口,14100円", "381人,14100円"); },
                 [](PublishedDraw& d) { d.numbers3.categories[Index(HitKind::Box)] = {}; }},
        ReadCase{"WithoutNumbers3",
                 [] {
                     // Drops the text from the Numbers3 heading up to the Numbers4 heading. A file
                     // without Numbers3 still reads, whereas one without Numbers4 is refused, as
                     // CutBeforeTheWinningNumber shows.
                     const std::string text = RealDrawText();
                     const std::size_t from = text.find("ナンバーズ３");
                     const std::size_t to = text.find("ナンバーズ４");
                     return Sjis(text.substr(0, from) + text.substr(to));
                 },
                 [](PublishedDraw& d) { d.numbers3 = {}; }},
        ReadCase{"UnquotedSeparators", [] { return Replaced("1008000円", "1,008,000円"); }, kUnchanged},
        ReadCase{"QuotedSeparators", [] { return Replaced("745口,42000円", "\"1,745口\",\"42,000円\""); },
                 [](PublishedDraw& d) { d.numbers4.categories[Index(HitKind::SetBox)].winners = 1745; }},
        ReadCase{"SalesWithSeparators", [] { return Replaced("190686200円", "190,686,200円"); }, kUnchanged},
        ReadCase{"MissingCategoryLine", [] { return Replaced("ボックス,203口,84000円\r\n", ""); },
                 [](PublishedDraw& d) { d.numbers4.categories[Index(HitKind::Box)] = {}; }},
        ReadCase{"UnreadableCategoryLine", [] { return Replaced("203口,84000円", "203人,84000円"); },
                 [](PublishedDraw& d) { d.numbers4.categories[Index(HitKind::Box)] = {}; }},
        ReadCase{"UnreadableSales", [] { return Replaced("190686200円", "不明"); },
                 [](PublishedDraw& d) { d.numbers4.sales.reset(); }},
        // Only the first readable line of a category counts.
        ReadCase{"DuplicateLines",
                 [] {
                     // The "x口" line cannot be read and is passed over, the next gives 203 winners
                     // and 84000 yen, and the last, with 1 and 1, comes too late.
                     return Replaced("ボックス,203口,84000円",
                                     "ボックス,x口,1円\r\nボックス,203口,84000円\r\nボックス,1口,1円");
                 },
                 kUnchanged},
        ReadCase{"UnknownLineInTheSection",
                 [] {
                     // A line of an unknown kind neither ends the section nor spoils the box line
                     // after it.
                     return Replaced("ボックス,203口,84000円",
                                     "キャリーオーバー,0円\r\nボックス,203口,84000円");
                 },
                 kUnchanged},
        ReadCase{"FullWidthDrawNumber", [] { return Replaced("第7123回", "第７１２３回"); }, kUnchanged},
        ReadCase{"HeiseiDate", [] { return Replaced("令和8年11月26日,", "平成30年4月1日,"); },
                 [](PublishedDraw& d) { d.date = "2018-04-01"; }},
        ReadCase{"FirstYearOfReiwa", [] { return Replaced("令和8年11月26日,", "令和元年5月1日,"); },
                 [](PublishedDraw& d) { d.date = "2019-05-01"; }},
        // Cut in the middle of the set-straight line: what came before stays.
        ReadCase{"Truncated", [] { return CutAfter("セット（ストレート）,52口,546"); },
                 [](PublishedDraw& d) {
                     // "546" without its 円 is not taken for a prize, and the 52 winners before it
                     // go with the line. The set-box line and the sales come later in the file, so
                     // they are lost as well; Numbers3 stands before Numbers4 and stays whole.
                     d.numbers4.categories[Index(HitKind::SetStraight)] = {};
                     d.numbers4.categories[Index(HitKind::SetBox)] = {};
                     d.numbers4.sales.reset();
                 }}),
    [](const ::testing::TestParamInfo<ReadCase>& paramInfo) { return paramInfo.param.name; });

// A file that is refused, and the reason given (UTF-8).
struct RefusedCase {
    std::string name;
    std::function<std::string()> bytes;
    // Just the part between the brackets; Message puts the rest around it.
    std::string reason;
    // The draw asked for. DrawZero and DrawOfTenDigits ask for the very number in their altered
    // title, so the refusal comes from the range and not from a mismatch.
    std::int64_t drawNumber = kRealDraw;
};

void PrintTo(const RefusedCase& refusedCase, std::ostream* out)
{
    *out << refusedCase.name;
}

class ResultFileRefusalTest : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(ResultFileRefusalTest, RefusesWithTheReason)
{
    const auto draw = ReadResultFile(GetParam().bytes(), GetParam().drawNumber);
    ASSERT_FALSE(draw) << ::testing::PrintToString(*draw);
    EXPECT_EQ(draw.error().bytes, Message(GetParam().reason));
}

// The real file's sections in the order ナンバーズ４, ナンバーズ３.
std::string SectionsSwapped()
{
    // Cuts the text at three marks into title, Numbers3, Numbers4 and closing descriptions, then
    // joins them with the two sections exchanged. Both sections stay whole, so their order is the
    // one thing wrong.
    const std::string text = RealDrawText();
    const std::size_t numbers3 = text.find("ナンバーズ３");
    const std::size_t numbers4 = text.find("ナンバーズ４");
    const std::size_t descriptions = text.find("ストレート,数字");
    return Sjis(text.substr(0, numbers3) + text.substr(numbers4, descriptions - numbers4) +
                text.substr(numbers3, numbers4 - numbers3) + text.substr(descriptions));
}

// The padding decides what is tested: spaces after the last line leave a readable file, NUL bytes
// do not.
std::string RealDrawPaddedTo(std::size_t size, char padding)
{
    std::string bytes = RealDrawBytes();
    bytes.resize(size, padding);
    return bytes;
}

// Each case spoils one thing, and the exact reason shows which check caught it. Full-width digits
// are accepted in the draw number and refused in the winning number. The straight line repeats the
// winning number, so 9823 beside 9822 counts as mixed-up content.
INSTANTIATE_TEST_SUITE_P(
    Files, ResultFileRefusalTest,
    ::testing::Values(
        RefusedCase{"AnotherDraw", RealDrawBytes, "第7123回のファイルです", 7122},
        RefusedCase{"TitleNamingAnotherDraw", [] { return Replaced("第7123回", "第7122回"); },
                    "第7122回のファイルです"},
        RefusedCase{"NoTitle", [] { return Replaced("第7123回", "第回"); }, "抽せん回の行がありません"},
        // Outside the range of draws the program takes from any source.
        RefusedCase{"DrawZero", [] { return Replaced("第7123回", "第0回"); }, "抽せん回の行がありません", 0},
        RefusedCase{"DrawOfTenDigits", [] { return Replaced("第7123回", "第1000000000回"); },
                    "抽せん回の行がありません", 1'000'000'000},
        RefusedCase{"UnreadableDate", [] { return Replaced("令和8年11月26日,", "令和8年13月26日,"); },
                    "抽せん日が正しくありません"},
        RefusedCase{"ThreeDigitWinningNumber", [] { return Replaced("数字,9822", "数字,982"); },
                    "当せん番号が正しくありません"},
        RefusedCase{"FullWidthDigitInTheWinningNumber", [] { return Replaced("数字,9822", "数字,98２２"); },
                    "当せん番号が正しくありません"},
        RefusedCase{"CutBeforeTheWinningNumber", [] { return CutAfter("販売実績額,69198600円\r\n"); },
                    "ナンバーズ４の欄がありません"},
        RefusedCase{"SectionsSwapped", SectionsSwapped, "欄の順序が正しくありません"},
        RefusedCase{"TwoNumbers4Sections",
                    [] {
                        // Ends the first Numbers4 section with sales of its own and opens a second
                        // one, so the repeated heading is what the reader meets.
                        return Replaced("販売実績額,190686200円",
                                        "販売実績額,1円\r\nナンバーズ４抽せん数字,1234");
                    },
                    "欄の順序が正しくありません"},
        RefusedCase{
            "MiniInTheNumbers4Section",
            [] { return Replaced("販売実績額,190686200円", "ミニ,下２ケタ,1口,1円\r\n販売実績額,1円"); },
            "欄の内容が混じっています"},
        RefusedCase{"StraightOfAnotherNumber",
                    [] { return Replaced("ストレート,9822,", "ストレート,9823,"); },
                    "欄の内容が混じっています"},
        RefusedCase{"Numbers3WithFourDigits", [] { return Replaced("数字,412", "数字,4120"); },
                    "ナンバーズ３の当せん番号が正しくありません"},
        // The size is checked first: NUL bytes would fail the decoding.
        RefusedCase{"Oversized", [] { return RealDrawPaddedTo(kLargestResultFile + 1, '\0'); },
                    "64KBを超えています"},
        RefusedCase{"NulBytes", [] { return RealDrawBytes() + std::string(1, '\0'); },
                    "文字コードを判別できません"},
        RefusedCase{"UndecodableBytes", [] { return RealDrawBytes() + "\xFF\xFE\x81"; },
                    "文字コードを判別できません"},
        RefusedCase{"Empty", [] { return std::string(); }, "抽せん回の行がありません"}),
    [](const ::testing::TestParamInfo<RefusedCase>& paramInfo) { return paramInfo.param.name; });

// The limit itself is allowed; the Oversized case above is one byte longer. The trailing spaces
// must not disturb the sales line or add a section.
TEST(ResultFileTest, ReadsAFileOfExactlyTheLargestSize)
{
    const auto draw = ReadResultFile(RealDrawPaddedTo(kLargestResultFile, ' '), kRealDraw);
    ASSERT_TRUE(draw) << draw.error().bytes;
    EXPECT_EQ(*draw, RealDraw());
}

TEST(ResultIndexTest, ReadsTheRealIndex)
{
    const auto draws = ReadResultIndex(RealIndexBytes());
    ASSERT_TRUE(draws) << draws.error().bytes;
    EXPECT_EQ(*draws, (std::vector<IndexedDraw>{{7123, "2026-11-26"}, {7122, "2026-11-25"}}));
}

// The first title is spoilt by a day that does not exist, a draw below the range or a number of 15
// digits. The entry for 7122 must still come through, so one bad title does not cost the whole
// list.
TEST(ResultIndexTest, PassesOverATitleWhoseDateOrDrawCannotBeRead)
{
    for (const auto& [from, to] : {std::pair{"11月26日", "11月32日"}, std::pair{"第7123回", "第0回"},
                                   std::pair{"第7123回", "第123456789012345回"}}) {
        std::string text = SjisToUtf8(RealIndexBytes()).value_or("");
        // Replaces the first match, which belongs to 7123, the newest draw and the first in the
        // index.
        text.replace(text.find(from), std::string_view(from).size(), to);
        const auto draws = ReadResultIndex(Sjis(text));
        ASSERT_TRUE(draws) << draws.error().bytes;
        EXPECT_EQ(*draws, (std::vector<IndexedDraw>{{7122, "2026-11-25"}})) << to;
    }
}

TEST(ResultIndexTest, RefusesBytesWithoutADrawAndOversizedBytes)
{
    // The oversized copy still holds both real entries, so its size of one byte over 1 MB is the
    // sole ground for refusing it.
    std::string oversized = RealIndexBytes();
    oversized.resize(1024 * 1024 + 1, ' ');
    for (const std::string& bytes : {std::string("A50\r\n"), std::string("\xFF\xFF"), oversized}) {
        const auto draws = ReadResultIndex(bytes);
        ASSERT_FALSE(draws) << draws->size();
        EXPECT_TRUE(draws.error().bytes.starts_with(Sjis("結果一覧ではありません")));
    }
}

struct DateCase {
    std::string text; // UTF-8
    // Empty when the text has to be refused.
    std::optional<std::string> expected;
};

void PrintTo(const DateCase& dateCase, std::ostream* out)
{
    *out << dateCase.text;
}

class EraDateTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(EraDateTest, ReadsEraAndGregorianDates)
{
    EXPECT_EQ(ReadEraDate(GetParam().text), GetParam().expected);
}

// The first year of an era is 元, so 令和8 is 2018 + 8 = 2026 and 平成31 is 1988 + 31 = 2019. The day
// is checked against the calendar: 令和6 is 2024, a leap year, and has a 29 February, while 令和7 has
// none. Text after the date, a missing day, a two-digit year without an era and a 昭和 date are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Dates, EraDateTest,
    ::testing::Values(DateCase{"令和8年11月26日", "2026-11-26"}, DateCase{"令和元年5月1日", "2019-05-01"},
                      DateCase{"平成元年1月8日", "1989-01-08"}, DateCase{"平成31年4月30日", "2019-04-30"},
                      DateCase{"令和８年１１月２６日", "2026-11-26"},
                      DateCase{"2026年11月26日", "2026-11-26"}, DateCase{"令和6年2月29日", "2024-02-29"},
                      DateCase{"令和7年2月29日", std::nullopt}, DateCase{"令和8年13月1日", std::nullopt},
                      DateCase{"令和8年11月0日", std::nullopt}, DateCase{"令和0年1月1日", std::nullopt},
                      DateCase{"令和123年1月1日", std::nullopt}, DateCase{"昭和64年1月7日", std::nullopt},
                      DateCase{"26年11月26日", std::nullopt}, DateCase{"令和8年11月26日まで", std::nullopt},
                      DateCase{"令和8年11月", std::nullopt}, DateCase{"", std::nullopt}));

} // namespace
} // namespace kestrun
