/*
 * Tests the byte form of a plan and the saving and opening of plan files. Small helpers spell out
 * expected bytes by hand, so that Serialize is measured against something it did not write itself.
 * RandomPlan fills a plan from a seed instead, for tests that send its bytes through Deserialize
 * and back, or damage them on the way. The DocumentFileTest cases go through SaveDocument and
 * OpenDocument in a temporary folder and check the modified flag, the error texts and that a
 * refused file leaves the open plan as it was.
 */
#include <climits>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "PlanSetup.h"
#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/LineText.h"
#include "core/RandomGenerator.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "document/DocumentFile.h"
#include "document/KestrunDoc.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;

class FixedPrintSettings : public PrintSettingsSource
{
public:
    explicit FixedPrintSettings(PrintSettings settings = {}) : m_settings(settings) {}
    PrintSettings ReadPrintSettings() const override { return m_settings; }

private:
    PrintSettings m_settings;
};

// Puts the lowest byte first: 10000 is 0x2710 and becomes 10 27 00 00. The cast to unsigned makes
// a negative value shift as plain bits, so -1 gives four FF bytes.
std::string Int32(std::int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::string Repeat(const std::string& piece, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += piece;
    }
    return all;
}

// The empty plan written out field by field from the file layout, independent
// of the document's own writer.
std::string EmptyPlanBytes()
{
    const std::string emptyText(1, '\0');
    // The literal is in two pieces because a hex escape takes in every hex digit that follows:
    // joined, it would be the single byte 0x10 and not a length of 1 before the character 0.
    const std::string zeroText = "\x01"
                                 "0";
    // In bytes: 20 + 2 + 8 + 5 + 16 + 10 + 20 + 160 + 32 + 1 + 4 = 278. The 40 integers are the
    // digit grid, ten for each of four positions; the last four bytes are two 16-bit counts, of
    // the lines and of the hit kinds.
    return Repeat(Int32(0), 5) + Repeat(emptyText, 2) + Repeat(Int32(0), 2) + Repeat(emptyText, 5) +
           Repeat(Int32(0), 4) + Repeat(zeroText, 5) + Int32(0) + Int32(0) + Int32(2) + Int32(2) + Int32(1) +
           Repeat(Int32(0), 40) + Repeat(Int32(0), 8) + emptyText + std::string(4, '\0');
}

CKestrunDoc NewPlan(PrintSettings settings = {}, Game game = Game::Numbers4)
{
    CKestrunDoc doc;
    doc.OnNewDocument(FixedPrintSettings(settings), game);
    return doc;
}

// The empty ナンバーズ3 plan field by field: its signature and version, then
// the ナンバーズ4 layout with a ミニ prize, count and amount after the other
// categories' and a grid of three positions.
std::string EmptyNumbers3PlanBytes()
{
    const std::string emptyText(1, '\0');
    const std::string zeroText = "\x01"
                                 "0";
    // The explicit length of 20 keeps the closing zero byte, at which a plain conversion from the
    // literal would stop. With the 0xFF bytes the signature takes 35, so the version starts at
    // offset 35.
    const std::string signature = std::string("Kestrun.Numbers3\r\n\x1a\0", 20) + std::string(15, '\xff');
    return signature + Int32(1) + Repeat(Int32(0), 5) + Repeat(emptyText, 2) + Repeat(Int32(0), 2) +
           Repeat(emptyText, 6) + Repeat(Int32(0), 5) + Repeat(zeroText, 6) + Int32(0) + Int32(0) + Int32(2) +
           Int32(2) + Int32(1) + Repeat(Int32(0), 30) + Repeat(Int32(0), 8) + emptyText +
           std::string(4, '\0');
}

TEST(KestrunDocTest, EmptyPlanIs278Bytes)
{
    const std::string bytes = NewPlan().Serialize();
    EXPECT_EQ(bytes.size(), 278u);
    EXPECT_EQ(bytes, EmptyPlanBytes());
}

TEST(KestrunDocTest, OneLinePlanEndsWithTheLineAndAnEmptyHitList)
{
    CKestrunDoc doc = NewPlan();
    AppendLine(doc, NumberPattern{{1, 2, 3, 4}});
    const std::string bytes = doc.Serialize();
    // A 16-bit line count of 1, the four digits as int32, and a hit count of 0. Both counts are
    // already among the 278 bytes of an empty plan, so one line adds only 4 * 4 = 16.
    const std::string tail =
        std::string("\x01\x00", 2) + Int32(1) + Int32(2) + Int32(3) + Int32(4) + std::string("\x00\x00", 2);
    ASSERT_EQ(bytes.size(), 278u + 16u);
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST(KestrunDocTest, NewPlanTakesPrintSettingsAndKeepsTheDrawNumber)
{
    // The plan is changed first, so that the checks can tell a value that was reset from one that
    // was never set.
    CKestrunDoc doc = NewPlan();
    doc.SetDrawNumber("1234");
    AppendLine(doc, NumberPattern{{1, 2, 3, 4}});
    doc.SetTotalAmount("1,000");
    doc.SetModifiedFlag();
    const PrintSettings settings{5, -3, 1, 1, 0, 7, 9, 0};
    doc.OnNewDocument(FixedPrintSettings(settings), Game::Numbers4);

    EXPECT_EQ(doc.DrawNumber(), "1234");
    EXPECT_TRUE(doc.Lines().Empty());
    EXPECT_EQ(doc.TotalAmount(), "0");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.PrintOffsetX(), 5);
    EXPECT_EQ(doc.PrintOffsetY(), -3);
    EXPECT_EQ(doc.SheetOrientation(), 1);
    EXPECT_EQ(doc.PrintMultiple(), 1);
    EXPECT_EQ(doc.PrintContinuation(), 0);
    EXPECT_EQ(doc.MultipleCount(), 7);
    EXPECT_EQ(doc.ContinuationCount(), 9);
    EXPECT_EQ(doc.PrintIndex(), 0);
    EXPECT_EQ(doc.PositionPitchAdjust(), 0);
}

struct PrefixCase {
    std::size_t length;
    std::size_t prefixBytes;
};

class TextPrefixInPlanTest : public testing::TestWithParam<PrefixCase>
{
};

TEST_P(TextPrefixInPlanTest, LongTextsTakeLongerPrefixes)
{
    CKestrunDoc doc = NewPlan();
    doc.SetResultText(std::string(GetParam().length, 'x'));
    const std::string bytes = doc.Serialize();
    // The 278 bytes already hold the one-byte prefix of the empty result text, so it is taken off
    // first: 255 characters give 278 - 1 + 3 + 255 = 535.
    EXPECT_EQ(bytes.size(), 278u - 1u + GetParam().prefixBytes + GetParam().length);

    CKestrunDoc reopened;
    ASSERT_TRUE(reopened.Deserialize(bytes));
    EXPECT_EQ(reopened.ResultText(), doc.ResultText());
}

// The lengths lie on both sides of each change of prefix: one byte up to 254, since 0xFF announces
// a longer form, then 3 bytes up to 65533, and 7 from 65534 on.
INSTANTIATE_TEST_SUITE_P(Boundaries, TextPrefixInPlanTest,
                         testing::Values(PrefixCase{254, 1}, PrefixCase{255, 3}, PrefixCase{65533, 3},
                                         PrefixCase{65534, 7}));

TEST(KestrunDocTest, TenThousandLinesUseTheLongTextPrefixAndAShortCount)
{
    CKestrunDoc doc = NewPlan();
    for (int value = 0; value < 10000; ++value) {
        AppendLine(doc, PatternFromValue(value));
    }
    // The list text takes 19 bytes a line, 190000 in all, which needs the 7-byte prefix. That is 6
    // more than the empty text's prefix, hence the 6 in the size check at the end.
    doc.SetLinesText(ListText(doc.Lines()).bytes);
    ASSERT_EQ(doc.LinesText().size(), 190000u);
    const std::string bytes = doc.Serialize();

    // The lines text starts after five int32 values.
    EXPECT_EQ(bytes.substr(20, 7), std::string("\xFF\xFF\xFF", 3) + Int32(190000));
    // Counted back from the end: the 2-byte hit count, 10000 lines of 16 bytes, then the 2 bytes
    // of the line count itself.
    const std::size_t countOffset = bytes.size() - 2 - 16 * 10000 - 2;
    EXPECT_EQ(bytes.substr(countOffset, 2), std::string("\x10\x27", 2));
    EXPECT_EQ(bytes.size(), 278u + 6u + 190000u + 160000u);
}

// Gives many fields a value other than their default, so that one lost or read out of order shows
// up as changed bytes. What varies comes from the seed and the game, so a failing seed names the
// plan to look at.
CKestrunDoc RandomPlan(std::uint32_t seed, Game game = Game::Numbers4)
{
    RandomGenerator random(seed);
    // Braces evaluate their values from left to right, so the two draws keep their order; as
    // function arguments they could swap, and a seed would then mean another plan.
    CKestrunDoc doc = NewPlan(PrintSettings{random.Next(), -random.Next(), 1, 1, 1, 3, 4, 0}, game);
    const DigitSpan digits = GameDigits(game);
    DigitGrid grid;
    for (int cell = 0; cell < CellIndex(digits.End(), 0); ++cell) {
        grid.flags[static_cast<std::size_t>(cell)] = random.Next() % 2;
    }
    doc.SetDigitGrid(grid);
    doc.SetPlayType(PlayType::Set);
    EditReductionOptions(doc, [&](ReductionOptions& options) { options.kReductionSet = true; });
    EditReductionOptions(doc, [&](ReductionOptions& options) { options.exclusions.excludeDouble = true; });
    const std::size_t lines = random.Index(300);
    for (std::size_t i = 0; i < lines; ++i) {
        AppendLine(doc, PatternFromValue(random.Next() % 10000, digits));
        AppendHitKind(doc, static_cast<HitKind>(random.Next() % 6));
    }
    doc.SetLinesText(ListText(doc.Lines(), digits).bytes);
    doc.SetResultText(Sjis("\r\n<ストレート>\r\nなし\r\n"));
    doc.SetDrawNumber("5678");
    doc.SetWinningNumber("0123");
    doc.SetPrize(1, Sjis("該当なし"));
    doc.SetPrize(0, "1,000,000");
    doc.SetWins(0, 3);
    // Category 4 is the ミニ one, which the ナンバーズ3 test below reads back through MiniPrize. The
    // ナンバーズ4 layout has fields for categories 0 to 3 only.
    doc.SetPrize(4, "9,200");
    doc.SetWins(4, 2);
    doc.SetAmount(4, "18,400");
    doc.SetTotalAmount("3,000,000");
    // SetLineCounts takes both counts, so each call hands back the current value of the other one.
    // The result is 10000 before reduction and the number of lines after it.
    doc.SetLineCounts(10000, doc.CountAfterReduction());
    doc.SetLineCounts(doc.CountBeforeReduction(), static_cast<std::int32_t>(lines));
    return doc;
}

class EveryGamePlanTest : public testing::TestWithParam<Game>
{
};

TEST_P(EveryGamePlanTest, ReopeningAnyPlanGivesTheSameBytesAndGame)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const std::string bytes = RandomPlan(seed, GetParam()).Serialize();
        CKestrunDoc reopened;
        ASSERT_TRUE(reopened.Deserialize(bytes));
        EXPECT_EQ(reopened.Game(), GetParam());
        // Comparing the two writings covers the fields of the file without naming them. A mistake
        // shared by reader and writer would not show here; the layouts written out by hand are
        // there for that.
        EXPECT_EQ(reopened.Serialize(), bytes) << seed;
    }
}

TEST_P(EveryGamePlanTest, EveryTruncationFailsWithoutReadingPastTheEnd)
{
    const std::string bytes = RandomPlan(3, GetParam()).Serialize();
    // Goes up by one until 64, then by about a 64th of the length (from 640 to 651), so short cuts
    // are all tried and long plans still need few passes. A length of 0 is left to the empty file
    // below.
    for (std::size_t length = 1; length < bytes.size(); length += 1 + length / 64) {
        CKestrunDoc doc;
        // The rest of the plan still follows the view in memory, so a reader that ignored the
        // view's end would find valid data there, succeed, and fail this expectation.
        EXPECT_FALSE(doc.Deserialize(std::string_view(bytes).substr(0, length))) << length;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, EveryGamePlanTest, testing::Values(Game::Numbers4, Game::Numbers3));

TEST(KestrunDocTest, EmptyNumbers3PlanIsItsSignatureVersionAndFields)
{
    EXPECT_EQ(NewPlan({}, Game::Numbers3).Serialize(), EmptyNumbers3PlanBytes());
    // On top of the 278 come signature and version (35 + 4) and the ミニ prize, count and amount (1
    // + 4 + 2); the grid loses one position of ten int32 values. The sum is 284.
    EXPECT_EQ(EmptyNumbers3PlanBytes().size(), 35u + 4u + 278u + 1u + 4u + 2u - 10u * 4u);
}

TEST(KestrunDocTest, Numbers3PlanKeepsItsMiniFieldsAndThreeDigitLines)
{
    CKestrunDoc doc = NewPlan({}, Game::Numbers3);
    doc.SetPlayType(PlayType::Mini);
    const DigitSpan mini = LineDigits(Game::Numbers3, PlayType::Mini);
    // A ミニ line is still stored with three positions, the first of them 0: 23 is written as 0, 2,
    // 3.
    doc.SetLines(PatternList{PatternFromValue(23, mini), PatternFromValue(5, mini)});
    doc.SetPrize(4, "9,200");
    doc.SetWins(4, 1);
    doc.SetAmount(4, "9,200");
    const std::string bytes = doc.Serialize();
    // Two lines of three int32 digits each, then the empty hit list.
    EXPECT_EQ(bytes.substr(bytes.size() - 2 - 24 - 2), std::string("\x02\0", 2) + Int32(0) + Int32(2) +
                                                           Int32(3) + Int32(0) + Int32(0) + Int32(5) +
                                                           std::string(2, '\0'));
    CKestrunDoc reopened;
    ASSERT_TRUE(reopened.Deserialize(bytes));
    EXPECT_EQ(reopened.Game(), Game::Numbers3);
    EXPECT_EQ(reopened.PlayType(), PlayType::Mini);
    EXPECT_EQ(reopened.Lines(), doc.Lines());
    EXPECT_EQ(reopened.MiniPrize(), "9,200");
    EXPECT_EQ(reopened.MiniWins(), 1);
    EXPECT_EQ(reopened.MiniAmount(), "9,200");
}

// A ナンバーズ3 plan with any byte of its signature changed reads as a plan
// without a header, and the 15 bytes of 0xFF then announce a text no plan can
// hold: it is refused, never taken for a ナンバーズ4 plan. Another version is
// refused too.
TEST(KestrunDocTest, ANumbers3PlanIsNeverReadAsAnotherPlan)
{
    const std::string bytes = RandomPlan(5, Game::Numbers3).Serialize();
    // Only the 20 bytes before the 0xFF run are changed. Flipping a bit makes sure that the byte
    // differs, whatever it was.
    for (std::size_t at = 0; at < 20; ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        CKestrunDoc doc;
        const auto read = doc.Deserialize(damaged);
        ASSERT_FALSE(read) << at;
        EXPECT_EQ(read.error().message.bytes, Sjis("予期しないファイル形式です。"));
    }
    std::string otherVersion = bytes;
    otherVersion.replace(35, 4, Int32(2));
    CKestrunDoc doc;
    EXPECT_FALSE(doc.Deserialize(otherVersion));
}

TEST(KestrunDocTest, ANumbers4PlanStaysWithoutAHeader)
{
    const std::string bytes = RandomPlan(5).Serialize();
    EXPECT_FALSE(bytes.starts_with("Kestrun"));
    CKestrunDoc doc;
    ASSERT_TRUE(doc.Deserialize(bytes));
    EXPECT_EQ(doc.Game(), Game::Numbers4);
}

struct LineDigitCase {
    std::int32_t digit;
    bool isPurchaseLine;
};

// The last digit of the last line is the file's last int32 but the count of
// its empty hit list.
TEST(KestrunDocTest, LinesWithDigitsOutsideZeroToNineMakeTheFileDamaged)
{
    // 0 and 9 are the ends of the accepted range, -1 and 10 their neighbours outside it. The low
    // 16 bits of the two large values are zero, so a check made after narrowing the digit would
    // take them for 0 and accept the file.
    const LineDigitCase cases[] = {{0, true},   {9, true},           {-1, false},
                                   {10, false}, {1392705536, false}, {INT32_MIN, false}};
    for (const LineDigitCase& c : cases) {
        CKestrunDoc doc = NewPlan();
        doc.SetLines(PatternList{PatternFromValue(1234), NumberPattern{{5, 6, 7, c.digit}}});
        CKestrunDoc reopened;
        EXPECT_EQ(reopened.Deserialize(doc.Serialize()).has_value(), c.isPurchaseLine) << c.digit;
    }
}

class DocumentFileTest : public testing::Test
{
protected:
    std::string PathOf(const char* name) const { return m_folder.PathOf(name); }

    TemporaryFolder m_folder;
};

TEST_F(DocumentFileTest, SaveAndOpenRoundTripAndClearTheModifiedFlag)
{
    CKestrunDoc doc = RandomPlan(9);
    doc.SetModifiedFlag();
    ASSERT_TRUE(SaveDocument(doc, PathOf("plan.krn")));
    EXPECT_FALSE(doc.IsModified());

    // The flag is set beforehand, so that finding it clear afterwards is the work of OpenDocument.
    CKestrunDoc reopened = NewPlan();
    reopened.SetModifiedFlag();
    ASSERT_TRUE(OpenDocument(reopened, PathOf("plan.krn")));
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_EQ(reopened.Serialize(), doc.Serialize());
    EXPECT_EQ(ReadWholeFile(PathOf("plan.krn")), doc.Serialize());
}

// A file cut short, one whose line holds a digit of 1,392,705,536, and one
// of 0 bytes.
TEST_F(DocumentFileTest, ANonPlanIsRefusedAndKeepsThePlanThatWasOpen)
{
    const std::string bytes = RandomPlan(4).Serialize();
    // The cut is at the very end, so nearly the whole plan reads well before the fault shows. A
    // reader that filled the open document as it went would have overwritten it by then.
    ASSERT_TRUE(WriteFileAtomically(PathOf("cut.krn"), bytes.substr(0, bytes.size() - 3)));

    ASSERT_TRUE(WriteFileAtomically(PathOf("empty.krn"), ""));
    // A damaged plan, or 0 bytes, leaves the plan that was open whole: its
    // lines, its pool and every field.
    for (const std::string& damaged :
         {PathOf("cut.krn"), TestDataPath("marksheet-digit.krn"), PathOf("empty.krn")}) {
        CKestrunDoc doc = RandomPlan(5);
        // The file form has lists for lines and hit kinds but none for the pool, so comparing
        // bytes would miss a lost pool; its size is checked separately.
        doc.SetPatternPool(PatternList{PatternFromValue(1)});
        doc.SetModifiedFlag(true);
        const std::string before = doc.Serialize();
        const auto opened = OpenDocument(doc, damaged);
        ASSERT_FALSE(opened) << damaged;
        EXPECT_EQ(opened.error().code, DocumentErrorCode::UnexpectedFormat);
        EXPECT_EQ(opened.error().message.bytes, Sjis("予期しないファイル形式です。"));
        EXPECT_EQ(doc.Serialize(), before) << damaged;
        EXPECT_EQ(doc.PatternPool().Size(), std::size_t{1});
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(DocumentFileTest, HitKindsFewerThanLinesAreAccepted)
{
    CKestrunDoc doc = NewPlan();
    doc.SetLines(PatternList{PatternFromValue(1234), PatternFromValue(4321)});
    ASSERT_TRUE(SaveDocument(doc, PathOf("unjudged.krn")));
    CKestrunDoc reopened;
    ASSERT_TRUE(OpenDocument(reopened, PathOf("unjudged.krn")));
    EXPECT_EQ(reopened.Lines().Size(), 2u);
    EXPECT_TRUE(reopened.HitKinds().empty());
}

TEST_F(DocumentFileTest, FailedSaveKeepsTheModifiedFlagAndSaysWhichFileAndWhy)
{
    CKestrunDoc doc = NewPlan();
    doc.SetModifiedFlag();
    fs::create_directories(m_folder.Path() / "plan.krn"); // a folder where the file should go
    const auto saved = SaveDocument(doc, PathOf("plan.krn"));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message.bytes, Sjis("ファイルを保存できませんでした。\n") + PathOf("plan.krn") +
                                               Sjis(": ファイルではなくフォルダーです。"));
    // The flag has to stay set after a failed save, because the changes are not on disk yet.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(fs::is_directory(m_folder.Path() / "plan.krn"));

    const auto opened = OpenDocument(doc, PathOf("missing.krn"));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().message.bytes, Sjis("ファイルを開けませんでした。\n") + PathOf("missing.krn") +
                                                Sjis(": ファイルまたはフォルダーが見つかりません。"));
}

TEST_F(DocumentFileTest, SaveIntoAWriteProtectedFolderSaysAccessWasDenied)
{
    CKestrunDoc doc = NewPlan();
    const WriteProtection protection(m_folder.Path());
    const auto saved = SaveDocument(doc, PathOf("plan.krn"));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message.bytes, Sjis("ファイルを保存できませんでした。\n") + PathOf("plan.krn") +
                                               Sjis(": アクセスが拒否されました。"));
}

TEST_F(DocumentFileTest, PlanSavedThroughALinkKeepsTheLinkAndTheFilesMode)
{
    const CKestrunDoc doc = RandomPlan(8);
    ASSERT_TRUE(WriteFileAtomically(PathOf("kept.krn"), "old plan"));
    ASSERT_EQ(::chmod(PathOf("kept.krn").c_str(), 0600), 0);
    fs::create_symlink("kept.krn", m_folder.Path() / "plan.krn");

    // Saving clears the modified flag and so needs a plan it can change; the constant original
    // stays for the comparison.
    CKestrunDoc saved = doc;
    ASSERT_TRUE(SaveDocument(saved, PathOf("plan.krn")));
    // Had the save put a new file in the place of the name it was given, the link would be gone
    // and its target would still hold the old text. The mode of 0600 must survive too.
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "plan.krn"));
    EXPECT_EQ(ReadWholeFile(PathOf("kept.krn")), doc.Serialize());
    EXPECT_EQ(fs::status(PathOf("kept.krn")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The link and its target; a temporary file left behind by the save would make three.
    EXPECT_EQ(m_folder.FileCount(), 2u);
}

} // namespace
} // namespace kestrun
