/*
 * Checks where the mark sheet layout puts its marks and index text, and which plans it refuses.
 * Small builders make a CKestrunDoc, the layout functions turn it into pages, and the tests
 * compare these with rectangles worked out by hand in tenths of a millimetre, y negative
 * downwards. A page holds five lines, called slots here, and each line adds its digit marks in
 * order and then its play type mark; the indexes into marks rely on that order. Orientation 1 is
 * landscape, with digit values running down the page; orientation 0 is upright, with the card
 * turned so that they run leftwards.
 */
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "PlanSetup.h"
#include "TestData.h"
#include "core/text/Sjis.h"
#include "document/DocumentFile.h"
#include "printing/MarkSheetLayout.h"

namespace kestrun {
namespace {

// Hands out a value-initialised PrintSettings, so a new document in these tests starts from the
// struct's own defaults and not from settings stored on the machine.
class FixedPrintSettings : public PrintSettingsSource
{
public:
    PrintSettings ReadPrintSettings() const override { return {}; }
};

// Builds a plan on a default-constructed document, whose lines take four digits here: 0 becomes
// 0000 and marks row 0 in four columns. The orientation is stored unchecked, which lets the range
// tests start from this plan and then break it.
CKestrunDoc PlanWith(std::initializer_list<int> lines, std::int32_t orientation,
                     PlayType playType = PlayType::Straight)
{
    CKestrunDoc doc;
    for (int value : lines) {
        AppendLine(doc, PatternFromValue(value));
    }
    EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = orientation; });
    doc.SetPlayType(playType);
    return doc;
}

// A plan of the game whose lines are the values at the play type's digits.
CKestrunDoc GamePlanWith(Game game, std::initializer_list<int> lines, std::int32_t orientation,
                         PlayType playType)
{
    CKestrunDoc doc;
    doc.OnNewDocument(FixedPrintSettings{}, game);
    // The play type has to be set before the lines are appended, because LineDigits() depends on
    // it. For Numbers3 as mini the value 23 fills two digits; read as straight it would need
    // three.
    doc.SetPlayType(playType);
    for (int value : lines) {
        AppendLine(doc, PatternFromValue(value, doc.LineDigits()));
    }
    EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = orientation; });
    return doc;
}

// Lines count up from 0, and the remainder keeps each value within four digits. Print settings
// stay at their defaults, which the callers rely on: upright, index printed, no count marks.
CKestrunDoc PlanOfLines(int count)
{
    CKestrunDoc doc;
    for (int i = 0; i < count; ++i) {
        AppendLine(doc, PatternFromValue(i % 10000));
    }
    return doc;
}

// Compares all four edges and ignores the position in the vector, for marks whose place in the
// drawing order the tests do not fix.
bool HasMark(const MarkSheetPage& page, const MarkRect& mark)
{
    return std::ranges::find(page.marks, mark) != page.marks.end();
}

TEST(MarkSheetLayoutTest, PagesHoldFiveLinesEach)
{
    EXPECT_EQ(MarkSheetPageCount(0), 0);
    EXPECT_EQ(MarkSheetPageCount(1), 1);
    EXPECT_EQ(MarkSheetPageCount(5), 1);
    EXPECT_EQ(MarkSheetPageCount(6), 2);
    EXPECT_EQ(MarkSheetPageCount(10000), 2000);

    // Six lines fill page 1 and leave one for page 2. Each line gives four digit marks and one
    // play type mark, so the pages hold 5 × 5 = 25 and 5 marks; the empty slots of page 2 add
    // nothing.
    const CKestrunDoc doc = PlanOfLines(6);
    EXPECT_EQ(LayoutMarkSheetPage(doc, 1).value().marks.size(), 25u);
    EXPECT_EQ(LayoutMarkSheetPage(doc, 2).value().marks.size(), 5u);
}

// In landscape, left is 370 + 210 × slot + 35 × column and top is -(150 + 63.3 × row), with the
// fraction cut off before the sign is applied. Row 9 gives 150 + 569.7 = 719.7, hence -719 and not
// -720; the bottom edge lies 40 lower, the right edge 10 further.
TEST(MarkSheetLayoutTest, LandscapeSheetMatchesTheWorkedRectangles)
{
    const CKestrunDoc doc = PlanWith({0, 9000}, 1);
    const MarkSheetPage page = LayoutMarkSheetPage(doc, 1).value();
    ASSERT_EQ(page.marks.size(), 10u);
    EXPECT_EQ(page.marks[0], (MarkRect{370, -150, 380, -190})); // digit 0, thousands, slot 0
    EXPECT_EQ(page.marks[5], (MarkRect{580, -719, 590, -759})); // slot 1, thousands 9: 21 mm further
    EXPECT_EQ(page.marks[4], (MarkRect{510, -213, 520, -253})); // straight: column 4, row 1
    const MarkSheetPage nine = LayoutMarkSheetPage(PlanWith({9000}, 1), 1).value();
    EXPECT_EQ(nine.marks[0], (MarkRect{370, -719, 380, -759}));
}

// Upright, the axes change places: left is 580 - 63.3 × row, and top is -(385 + 210 × slot + 35 ×
// column). Mark 9 is the last of the second line: box takes row 3, 580 - 189.9 = 390.1, cut to
// 390, and column 4 of slot 1 gives 385 + 210 + 140 = 735.
TEST(MarkSheetLayoutTest, UprightSheetMatchesTheWorkedRectangles)
{
    const CKestrunDoc doc = PlanWith({0, 1111}, 0, PlayType::Box);
    const MarkSheetPage page = LayoutMarkSheetPage(doc, 1).value();
    EXPECT_EQ(page.marks[0], (MarkRect{580, -385, 620, -395}));
    EXPECT_EQ(page.marks[9], (MarkRect{390, -735, 430, -745})); // box mark of slot 1
    // Escapement counts tenths of a degree, so 2700 turns the text by 270 degrees to follow the
    // turned card, while landscape text stays level.
    EXPECT_EQ(MarkSheetIndexFont(doc).escapement, 2700);
    EXPECT_EQ(MarkSheetIndexFont(PlanWith({0}, 1)).escapement, 0);
    EXPECT_EQ(MarkSheetIndexFont(doc).face, "Arial");
    EXPECT_EQ(MarkSheetIndexFont(doc).height, 40);
}

// An adjustment is added to the pitch and so grows with the column or row, while an offset shifts
// each mark by the same amount. The two setters are called with the other value read back, since
// SetPitchAdjusts takes both at once.
TEST(MarkSheetLayoutTest, OffsetsAndPitchAdjustmentsMoveTheMarks)
{
    CKestrunDoc doc = PlanWith({1234}, 1);
    EditPrintSettings(doc, [&](PrintSettings& print) { print.offsetX = 12; });
    EditPrintSettings(doc, [&](PrintSettings& print) { print.offsetY = -7; });
    doc.SetPitchAdjusts(2, doc.DigitPitchAdjust());
    doc.SetPitchAdjusts(doc.PositionPitchAdjust(), 1);
    // Here the column pitch is 35 + 2 and the row pitch 63.3 + 1. The digit 2 in column 1 lands at
    // left 12 + 37 + 370 = 419 and at top -(-7 + 128.6 + 150) = -271.6, cut to -271.
    const MarkSheetPage landscape = LayoutMarkSheetPage(doc, 1).value();
    // Hundreds digit 2: column 1 at P = 37; row 2 at D = 64.3.
    EXPECT_EQ(landscape.marks[1], (MarkRect{12 + 37 + 370, -static_cast<int>(-7 + 2 * 64.3 + 150),
                                            12 + 37 + 380, -static_cast<int>(-7 + 2 * 64.3 + 190)}));
    EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = 0; });
    const MarkSheetPage upright = LayoutMarkSheetPage(doc, 1).value();
    // The offsets turn with the card: offsetX now moves the mark down the page, and offsetY is
    // subtracted from x, so -7 moves it right. Left is 580 - 128.6 + 7 = 458.4, cut to 458, and
    // top is -434.
    EXPECT_EQ(upright.marks[1], (MarkRect{static_cast<int>(580 - 2 * 64.3 + 7), -(12 + 37 + 385),
                                          static_cast<int>(620 - 2 * 64.3 + 7), -(12 + 37 + 395)}));
}

// The ナンバーズ3 card: 百 十 一 at c = 0, 1, 2 and the play types at c = 3,
// ミニ in row 7 and on the columns of its two digits only.
TEST(MarkSheetLayoutTest, Numbers3SheetsMatchTheWorkedRectangles)
{
    const MarkSheetPage straight =
        LayoutMarkSheetPage(GamePlanWith(Game::Numbers3, {0}, 1, PlayType::Straight), 1).value();
    EXPECT_EQ(
        straight.marks,
        (std::vector<MarkRect>{
            {370, -150, 380, -190}, {405, -150, 415, -190}, {440, -150, 450, -190}, {475, -213, 485, -253}}));
    // Mini leaves column 0 empty, so the page has three marks and not four. Digit 2 sits in column
    // 1 at 150 + 126.6 = 276.6, digit 3 in column 2 at 339.9, and the play type in column 3, row
    // 7, at 593.1.
    const MarkSheetPage mini =
        LayoutMarkSheetPage(GamePlanWith(Game::Numbers3, {23}, 1, PlayType::Mini), 1).value();
    EXPECT_EQ(mini.marks, (std::vector<MarkRect>{
                              {405, -276, 415, -316}, {440, -339, 450, -379}, {475, -593, 485, -633}}));

    const MarkSheetPage uprightStraight =
        LayoutMarkSheetPage(GamePlanWith(Game::Numbers3, {0}, 0, PlayType::Straight), 1).value();
    EXPECT_EQ(
        uprightStraight.marks,
        (std::vector<MarkRect>{
            {580, -385, 620, -395}, {580, -420, 620, -430}, {580, -455, 620, -465}, {516, -490, 556, -500}}));
    const MarkSheetPage uprightMini =
        LayoutMarkSheetPage(GamePlanWith(Game::Numbers3, {23}, 0, PlayType::Mini), 1).value();
    EXPECT_EQ(
        uprightMini.marks,
        (std::vector<MarkRect>{{453, -420, 493, -430}, {390, -455, 430, -465}, {136, -490, 176, -500}}));
}

TEST(MarkSheetLayoutTest, Numbers3PlayTypesTakeRowsOneThreeFiveSeven)
{
    const std::pair<PlayType, int> rows[] = {
        {PlayType::Straight, 1}, {PlayType::Box, 3}, {PlayType::Set, 5}, {PlayType::Mini, 7}};
    for (const auto& [playType, row] : rows) {
        const MarkSheetPage page =
            LayoutMarkSheetPage(GamePlanWith(Game::Numbers3, {0}, 1, playType), 1).value();
        // Taking 40 from the truncated top gives the same bottom as truncating the deeper edge,
        // because adding a whole number leaves the fraction alone. Row 7 gives 593.1, so the edges
        // are -593 and -633.
        const int top = -static_cast<int>(row * 63.3 + 150);
        EXPECT_EQ(page.marks.back(), (MarkRect{475, top, 485, top - 40})) << row;
    }
}

// One line of 0s as straight on the plan's settings, and the rulers, which
// the offsets do not move; the count marks and the index are left out.
TEST(MarkSheetLayoutTest, TestPageHoldsTheZeroLineAndTwoRulers)
{
    // The plan is given what the test page must ignore: its own lines, the mini play type, a count
    // mark and an index. The offset alone has to show, moving the first column from 370 to 382.
    CKestrunDoc doc = GamePlanWith(Game::Numbers3, {123, 456}, 1, PlayType::Mini);
    EditPrintSettings(doc, [&](PrintSettings& print) {
        print.offsetX = 12;
        print.printMultiple = 1;
        print.printIndex = 1;
    });
    const MarkSheetPage page = LayoutTestPage(doc).value();
    EXPECT_TRUE(page.index.empty());
    const std::vector<MarkRect> zeros(page.marks.begin(), page.marks.begin() + 4);
    EXPECT_EQ(
        zeros,
        (std::vector<MarkRect>{
            {382, -150, 392, -190}, {417, -150, 427, -190}, {452, -150, 462, -190}, {487, -213, 497, -253}}));
    // 201 ticks on each ruler, 0 to 200 mm.
    ASSERT_EQ(page.marks.size(), 4u + 2u * 201u);
    // A tick is 2 units thick and starts at the page edge. Its length tells the scale: 60 units at
    // whole centimetres, 40 at the half centimetres between them and 20 at the other millimetres.
    EXPECT_TRUE(HasMark(page, MarkRect{0, 0, 2, -60}));      // 0 mm along the top
    EXPECT_TRUE(HasMark(page, MarkRect{10, 0, 12, -20}));    // 1 mm
    EXPECT_TRUE(HasMark(page, MarkRect{50, 0, 52, -40}));    // 5 mm
    EXPECT_TRUE(HasMark(page, MarkRect{0, -100, 60, -102})); // 10 mm down the left edge
    EXPECT_TRUE(HasMark(page, MarkRect{0, -2000, 60, -2002}));

    const MarkSheetPage numbers4 = LayoutTestPage(PlanWith({1234}, 1, PlayType::Box)).value();
    EXPECT_EQ(numbers4.marks[0], (MarkRect{370, -150, 380, -190}));
    EXPECT_EQ(numbers4.marks[4], (MarkRect{510, -213, 520, -253})); // straight, not the plan's box
}

// Pairs a play type with the row its mark must take in column 4, the one after the four digit
// columns.
struct PlayTypeCase {
    PlayType playType;
    int row;
};

TEST(MarkSheetLayoutTest, PlayTypeMarksTakeRowsOneThreeFive)
{
    for (const PlayTypeCase c : {PlayTypeCase{PlayType::Straight, 1}, PlayTypeCase{PlayType::Box, 3},
                                 PlayTypeCase{PlayType::Set, 5}}) {
        const MarkSheetPage page = LayoutMarkSheetPage(PlanWith({0}, 1, c.playType), 1).value();
        const int top = -static_cast<int>(c.row * 63.3 + 150);
        EXPECT_EQ(page.marks[4], (MarkRect{510, top, 520, top - 40})) << c.row;
    }
}

// Two pages are needed to show that the count marks come from the settings and not from the lines:
// page 2 holds a single line and still carries both. A count of n marks row n - 1.
TEST(MarkSheetLayoutTest, CountMarksAppearOnEveryPage)
{
    CKestrunDoc doc = PlanOfLines(6);
    EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = 1; });
    EditPrintSettings(doc, [&](PrintSettings& print) { print.printMultiple = 1; });
    EditPrintSettings(doc, [&](PrintSettings& print) { print.multipleCount = 2; });
    EditPrintSettings(doc, [&](PrintSettings& print) { print.printContinuation = 1; });
    EditPrintSettings(doc, [&](PrintSettings& print) { print.continuationCount = 10; });
    for (int page = 1; page <= 2; ++page) {
        const MarkSheetPage layout = LayoutMarkSheetPage(doc, page).value();
        // The count columns lie where columns 1 and 2 of a sixth slot would be: 405 + 5 × 210 =
        // 1455 for the multiple and 440 + 1050 = 1490 for the continuation.
        EXPECT_TRUE(HasMark(layout, MarkRect{1455, -213, 1465, -253})) << page; // multiple 2: row 1
        EXPECT_TRUE(HasMark(layout, MarkRect{1490, -719, 1500, -759})) << page; // continuation 10: row 9
    }
    EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = 0; });
    // The adjustment multiplies the column within the slot, not the slot itself. With a pitch of
    // 38 the multiple lies at 385 + 1050 + 38 = 1473 and the continuation at 385 + 1050 + 76 =
    // 1511.
    doc.SetPitchAdjusts(3, doc.DigitPitchAdjust());
    const MarkSheetPage upright = LayoutMarkSheetPage(doc, 2).value();
    EXPECT_TRUE(HasMark(upright, MarkRect{516, -1473, 556, -1483}));
    EXPECT_TRUE(HasMark(upright, MarkRect{10, -1511, 50, -1521}));
}

TEST(MarkSheetLayoutTest, IndexNamesThePageAndItsSlots)
{
    CKestrunDoc doc = PlanOfLines(7);
    EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = 1; });
    // The range names the slots of the page, not the lines in use: page 2 of a seven-line plan
    // still reads 6 to 10. The numbers are padded to five digits.
    const MarkSheetPage page = LayoutMarkSheetPage(doc, 2).value();
    EXPECT_EQ(page.index,
              (std::vector<IndexText>{{70, -70, "2 Page"}, {70, -110, "No.00006"}, {70, -150, " - 00010"}}));

    // The largest plan tested fills all five digits of the number: page 2000 starts at 1999 × 5 +
    // 1 = 9996. Upright, successive index lines step left by 40, the font height, where landscape
    // steps down.
    const CKestrunDoc full = PlanOfLines(10000);
    const MarkSheetPage last = LayoutMarkSheetPage(full, 2000).value(); // upright by default
    EXPECT_EQ(last.index, (std::vector<IndexText>{
                              {700, -80, "2000 Page"}, {660, -80, "No.09996"}, {620, -80, " - 10000"}}));

    EditPrintSettings(doc, [&](PrintSettings& print) { print.printIndex = 0; });
    EXPECT_TRUE(LayoutMarkSheetPage(doc, 1).value().index.empty());
}

TEST(MarkSheetLayoutTest, PageRangeKeepsTheirOwnNumbers)
{
    const CKestrunDoc doc = PlanOfLines(20);
    const std::vector<MarkSheetPage> pages = LayoutMarkSheets(doc, 2, 3).value();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].number, 2);
    EXPECT_EQ(pages[0].index[0].text, SjisText{"2 Page"});
    EXPECT_EQ(pages[1].index[1].text, SjisText{"No.00011"});
    // A range wider than the plan is cut to the pages it has, here 20 / 5 = 4, and is not an
    // error.
    EXPECT_EQ(LayoutMarkSheets(doc, 0, 99)->size(), 4u);
}

// Each case changes a plan of five lines, all holding the digit 9, that
// prints as it stands.
struct SettingsCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything; whatever
    // they change has to be reached through the document.
    void (*change)(CKestrunDoc&);
    bool printed;

    // Found by GoogleTest through argument-dependent lookup; without it a failing case would be
    // shown as the raw bytes of the struct.
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class PrintSettingsRangeTest : public testing::TestWithParam<SettingsCase>
{
};

TEST_P(PrintSettingsRangeTest, SettingsTheDialogCannotGiveAreRefusedInBothOrientations)
{
    for (const std::int32_t orientation : {0, 1}) {
        // Five lines of 9s use slot 4 and row 9, the places that the pitch cases push past the
        // limit. Lines of 0s would stay in row 0, where the row pitch has no effect on the digits.
        CKestrunDoc doc = PlanWith({9999, 9999, 9999, 9999, 9999}, orientation);
        EditPrintSettings(doc, [&](PrintSettings& print) { print.printMultiple = 1; });
        EditPrintSettings(doc, [&](PrintSettings& print) { print.printContinuation = 1; });
        EditPrintSettings(doc, [&](PrintSettings& print) { print.multipleCount = 10; });
        EditPrintSettings(doc, [&](PrintSettings& print) { print.continuationCount = 10; });
        // Runs after the base settings so that a case can override any of them, including the
        // orientation set by the loop.
        GetParam().change(doc);
        const auto page = LayoutMarkSheetPage(doc, 1);
        EXPECT_EQ(page.has_value(), GetParam().printed) << orientation;
        // The single page and the range are separate entry points, and both must refuse the same
        // plans with the same error.
        const auto pages = LayoutMarkSheets(doc, 1, 1);
        EXPECT_EQ(pages.has_value(), GetParam().printed) << orientation;
        if (!page) {
            EXPECT_EQ(page.error(), (MarkSheetError{MarkSheetErrorCode::SettingsOutOfRange,
                                                    {Sjis("印刷設定が範囲外のため印刷できません。")}}));
            EXPECT_EQ(pages.error(), page.error());
        }
    }
}

// The pitch cases sit on either side of one metre, 10000 units. For columns, 1375 + 4 × 2000 =
// 9375 prints and 1375 + 4 × 2200 = 10175 does not. For rows, 9 × 1063.3 = 9569.7 prints and 9 ×
// 1263.3 = 11369.7 does not.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrintSettingsRangeTest,
    testing::Values(
        SettingsCase{"AsTheyStand", [](CKestrunDoc&) {}, true},
        SettingsCase{"OffsetsAtTheirLimits",
                     [](CKestrunDoc& d) {
                         EditPrintSettings(d, [&](PrintSettings& print) { print.offsetX = -2000; });
                         EditPrintSettings(d, [&](PrintSettings& print) { print.offsetY = 3000; });
                     },
                     true},
        SettingsCase{
            "OffsetXBeyond",
            [](CKestrunDoc& d) { EditPrintSettings(d, [&](PrintSettings& print) { print.offsetX = 2001; }); },
            false},
        SettingsCase{"OffsetXBelow",
                     [](CKestrunDoc& d) {
                         EditPrintSettings(d, [&](PrintSettings& print) { print.offsetX = -2001; });
                     },
                     false},
        SettingsCase{
            "OffsetYBeyond",
            [](CKestrunDoc& d) { EditPrintSettings(d, [&](PrintSettings& print) { print.offsetY = 3001; }); },
            false},
        SettingsCase{"OffsetXIntMax",
                     [](CKestrunDoc& d) {
                         EditPrintSettings(d, [&](PrintSettings& print) { print.offsetX = INT32_MAX; });
                     },
                     false},
        SettingsCase{"OffsetYIntMin",
                     [](CKestrunDoc& d) {
                         // The smallest int has no positive counterpart, so a range check that
                         // first took the absolute value would overflow on it.
                         EditPrintSettings(d, [&](PrintSettings& print) { print.offsetY = INT32_MIN; });
                     },
                     false},
        SettingsCase{"CountsAtTheirLimits",
                     [](CKestrunDoc& d) {
                         // Covers both ends of the range at once: the multiple becomes 2, while
                         // the continuation keeps the 10 from the base settings.
                         EditPrintSettings(d, [&](PrintSettings& print) { print.multipleCount = 2; });
                     },
                     true},
        SettingsCase{"CountOfOne",
                     [](CKestrunDoc& d) {
                         EditPrintSettings(d, [&](PrintSettings& print) { print.multipleCount = 1; });
                     },
                     false},
        SettingsCase{"CountOfElevenNotPrinted",
                     [](CKestrunDoc& d) {
                         // The count is refused even though its mark is switched off, so the range
                         // check does not depend on the print switches.
                         EditPrintSettings(d, [&](PrintSettings& print) { print.printContinuation = 0; });
                         EditPrintSettings(d, [&](PrintSettings& print) { print.continuationCount = 11; });
                     },
                     false},
        SettingsCase{"CountIntMin",
                     [](CKestrunDoc& d) {
                         EditPrintSettings(
                             d, [&](PrintSettings& print) { print.continuationCount = INT32_MIN; });
                     },
                     false},
        SettingsCase{"OrientationTwo",
                     [](CKestrunDoc& d) {
                         EditPrintSettings(d, [&](PrintSettings& print) { print.sheetOrientation = 2; });
                     },
                     false},
        SettingsCase{"OrientationMinusOne",
                     [](CKestrunDoc& d) {
                         EditPrintSettings(d, [&](PrintSettings& print) { print.sheetOrientation = -1; });
                     },
                     false},
        // The columns of slot 4 reach 1375 + 4 × adjustment from the origin.
        SettingsCase{"ColumnPitchWithinAMetre",
                     [](CKestrunDoc& d) { d.SetPitchAdjusts(2000, d.DigitPitchAdjust()); }, true},
        SettingsCase{"ColumnPitchBeyondAMetre",
                     [](CKestrunDoc& d) { d.SetPitchAdjusts(2200, d.DigitPitchAdjust()); }, false},
        SettingsCase{"ColumnPitchIntMax",
                     [](CKestrunDoc& d) { d.SetPitchAdjusts(INT32_MAX, d.DigitPitchAdjust()); }, false},
        SettingsCase{"ColumnPitchIntMin",
                     [](CKestrunDoc& d) { d.SetPitchAdjusts(INT32_MIN, d.DigitPitchAdjust()); }, false},
        // Row 9 lies 9 × (63.3 + adjustment) from row 0.
        SettingsCase{"RowPitchWithinAMetre",
                     [](CKestrunDoc& d) { d.SetPitchAdjusts(d.PositionPitchAdjust(), 1000); }, true},
        SettingsCase{"RowPitchBeyondAMetre",
                     [](CKestrunDoc& d) { d.SetPitchAdjusts(d.PositionPitchAdjust(), 1200); }, false},
        SettingsCase{"RowPitchIntMax",
                     [](CKestrunDoc& d) { d.SetPitchAdjusts(d.PositionPitchAdjust(), INT32_MAX); }, false},
        SettingsCase{"RowPitchIntMin",
                     [](CKestrunDoc& d) { d.SetPitchAdjusts(d.PositionPitchAdjust(), INT32_MIN); }, false}),
    [](const testing::TestParamInfo<SettingsCase>& tested) { return std::string(tested.param.name); });

// Plans read from files that once printed marks billions of units off the
// page through overflowing int arithmetic.
TEST(MarkSheetLayoutTest, DamagedPlansAreRefusedRatherThanPrintedOffThePage)
{
    for (const char* name : {"pitch-intmax.krn", "offsetx-intmax.krn"}) {
        CKestrunDoc doc;
        ASSERT_TRUE(OpenDocument(doc, TestDataPath(name))) << name;
        // Without lines the page count would be 0 and the layout below would have nothing to
        // place, so the refusal would say nothing about the damaged settings.
        ASSERT_FALSE(doc.Lines().Empty()) << name;
        for (const std::int32_t orientation : {0, 1}) {
            EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = orientation; });
            const auto pages = LayoutMarkSheets(doc, 1, MarkSheetPageCount(doc.Lines().Size()));
            ASSERT_FALSE(pages) << name;
            EXPECT_EQ(pages.error().message.bytes, Sjis("印刷設定が範囲外のため印刷できません。")) << name;
        }
    }
}

// The grid is exactly the places the marks of a sheet without offsets can
// take: every mark any line, play type or count puts there is in it, and it
// holds nothing else.
class MarkSheetGridTest : public testing::TestWithParam<Game>
{
};

TEST_P(MarkSheetGridTest, HoldsEveryPlaceAMarkCanTakeAndNothingElse)
{
    const Game game = GetParam();
    for (const std::int32_t orientation : {0, 1}) {
        const std::vector<MarkRect> grid = MarkSheetGrid(game, orientation);
        // Collects the marks of all the sheets laid out for this orientation; the grid has to
        // equal their union, not any single sheet.
        std::vector<MarkRect> reached;
        for (const PlayType playType : PlayTypesOf(game)) {
            for (int digit = 0; digit <= 9; ++digit) {
                // Builds a number of one repeated digit, as long as the play type allows: 7
                // becomes 777 with three digits and 77 with two. In all five slots it marks one
                // row across the digit columns in use, so ten digits cover all ten rows.
                int same = 0;
                for (int position = 0; position < LineDigits(game, playType).count; ++position) {
                    same = same * 10 + digit;
                }
                CKestrunDoc doc = GamePlanWith(game, {same, same, same, same, same}, orientation, playType);
                EditPrintSettings(doc, [&](PrintSettings& print) { print.printMultiple = 1; });
                EditPrintSettings(doc, [&](PrintSettings& print) { print.printContinuation = 1; });
                // Counts start at 2, so digits 0 and 1 both give 2 and digit 9 gives 10. Over the
                // loop the count marks pass through rows 1 to 9; a count of 1 would be refused and
                // leave no page to read.
                EditPrintSettings(
                    doc, [&](PrintSettings& print) { print.multipleCount = std::max(digit + 1, 2); });
                EditPrintSettings(
                    doc, [&](PrintSettings& print) { print.continuationCount = std::max(digit + 1, 2); });
                const MarkSheetPage page = LayoutMarkSheetPage(doc, 1).value();
                reached.insert(reached.end(), page.marks.begin(), page.marks.end());
            }
        }
        // The comparison further down would catch a stray mark too, but this loop names its
        // orientation and position.
        for (const MarkRect& mark : reached) {
            EXPECT_NE(std::ranges::find(grid, mark), grid.end())
                << orientation << ": " << mark.left << "," << mark.top;
        }
        const auto byPosition = [](const MarkRect& a, const MarkRect& b) {
            return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
        };
        // Sheets repeat places, such as the play type mark that stays put for all ten digits. The
        // sort has to come first, because unique drops only neighbouring equals.
        std::ranges::sort(reached, byPosition);
        const auto [first, last] = std::ranges::unique(reached);
        reached.erase(first, last);
        // The grid is sorted but not thinned, so a place it lists twice fails the comparison as
        // well.
        std::vector<MarkRect> sortedGrid = grid;
        std::ranges::sort(sortedGrid, byPosition);
        EXPECT_EQ(sortedGrid, reached) << orientation;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, MarkSheetGridTest, testing::Values(Game::Numbers4, Game::Numbers3));

} // namespace
} // namespace kestrun
