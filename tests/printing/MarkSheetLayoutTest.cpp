#include <gtest/gtest.h>

#include <algorithm>

#include "printing/MarkSheetLayout.h"

namespace kestrun {
namespace {

CKestrunDoc PlanWith(std::initializer_list<int> lines, std::int32_t orientation, PlayType playType = PlayType::Straight)
{
    CKestrunDoc doc;
    for (int value : lines) {
        doc.m_lines.Append(PatternFromValue(value));
    }
    doc.m_sheetOrientation = orientation;
    doc.m_playType = playType;
    return doc;
}

CKestrunDoc PlanOfLines(int count)
{
    CKestrunDoc doc;
    for (int i = 0; i < count; ++i) {
        doc.m_lines.Append(PatternFromValue(i % 10000));
    }
    return doc;
}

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

    const CKestrunDoc doc = PlanOfLines(6);
    EXPECT_EQ(LayoutMarkSheetPage(doc, 1).marks.size(), 25u);
    EXPECT_EQ(LayoutMarkSheetPage(doc, 2).marks.size(), 5u);
}

TEST(MarkSheetLayoutTest, LandscapeSheetMatchesTheWorkedRectangles)
{
    const CKestrunDoc doc = PlanWith({0, 9000}, 1);
    const MarkSheetPage page = LayoutMarkSheetPage(doc, 1);
    ASSERT_EQ(page.marks.size(), 10u);
    EXPECT_EQ(page.marks[0], (MarkRect{370, -150, 380, -190})); // digit 0, thousands, slot 0
    EXPECT_EQ(page.marks[5], (MarkRect{580, -719, 590, -759})); // slot 1, thousands 9: 21 mm further
    EXPECT_EQ(page.marks[4], (MarkRect{510, -213, 520, -253})); // straight: column 4, row 1
    const MarkSheetPage nine = LayoutMarkSheetPage(PlanWith({9000}, 1), 1);
    EXPECT_EQ(nine.marks[0], (MarkRect{370, -719, 380, -759}));
}

TEST(MarkSheetLayoutTest, UprightSheetMatchesTheWorkedRectangles)
{
    const CKestrunDoc doc = PlanWith({0, 1111}, 0, PlayType::Box);
    const MarkSheetPage page = LayoutMarkSheetPage(doc, 1);
    EXPECT_EQ(page.marks[0], (MarkRect{580, -385, 620, -395}));
    EXPECT_EQ(page.marks[9], (MarkRect{390, -735, 430, -745})); // box mark of slot 1
    EXPECT_EQ(MarkSheetIndexFont(doc).escapement, 900);
    EXPECT_EQ(MarkSheetIndexFont(PlanWith({0}, 1)).escapement, 0);
    EXPECT_EQ(MarkSheetIndexFont(doc).face, "Arial");
    EXPECT_EQ(MarkSheetIndexFont(doc).height, 40);
}

TEST(MarkSheetLayoutTest, OffsetsAndPitchAdjustmentsMoveTheMarks)
{
    CKestrunDoc doc = PlanWith({1234}, 1);
    doc.m_printOffsetX = 12;
    doc.m_printOffsetY = -7;
    doc.m_positionPitchAdjust = 2;
    doc.m_digitPitchAdjust = 1;
    const MarkSheetPage landscape = LayoutMarkSheetPage(doc, 1);
    // Hundreds digit 2: column 1 at P = 37; row 2 at D = 64.3.
    EXPECT_EQ(landscape.marks[1], (MarkRect{12 + 37 + 370, -static_cast<int>(-7 + 2 * 64.3 + 150), 12 + 37 + 380,
                                            -static_cast<int>(-7 + 2 * 64.3 + 190)}));
    doc.m_sheetOrientation = 0;
    const MarkSheetPage upright = LayoutMarkSheetPage(doc, 1);
    EXPECT_EQ(upright.marks[1], (MarkRect{static_cast<int>(580 - 2 * 64.3 + 7), -(12 + 37 + 385),
                                          static_cast<int>(620 - 2 * 64.3 + 7), -(12 + 37 + 395)}));
}

struct PlayTypeCase {
    PlayType playType;
    int row;
};

TEST(MarkSheetLayoutTest, PlayTypeMarksTakeRowsOneThreeFive)
{
    for (const PlayTypeCase c : {PlayTypeCase{PlayType::Straight, 1}, PlayTypeCase{PlayType::Box, 3},
                                 PlayTypeCase{PlayType::Set, 5}}) {
        const MarkSheetPage page = LayoutMarkSheetPage(PlanWith({0}, 1, c.playType), 1);
        const int top = -static_cast<int>(c.row * 63.3 + 150);
        EXPECT_EQ(page.marks[4], (MarkRect{510, top, 520, top - 40})) << c.row;
    }
}

TEST(MarkSheetLayoutTest, CountMarksAppearOnEveryPage)
{
    CKestrunDoc doc = PlanOfLines(6);
    doc.m_sheetOrientation = 1;
    doc.m_printMultiple = 1;
    doc.m_multipleCount = 2;
    doc.m_printContinuation = 1;
    doc.m_continuationCount = 10;
    for (int page = 1; page <= 2; ++page) {
        const MarkSheetPage layout = LayoutMarkSheetPage(doc, page);
        EXPECT_TRUE(HasMark(layout, MarkRect{1455, -213, 1465, -253})) << page;  // multiple 2: row 1
        EXPECT_TRUE(HasMark(layout, MarkRect{1490, -719, 1500, -759})) << page;  // continuation 10: row 9
    }
    doc.m_sheetOrientation = 0;
    doc.m_positionPitchAdjust = 3;
    const MarkSheetPage upright = LayoutMarkSheetPage(doc, 2);
    EXPECT_TRUE(HasMark(upright, MarkRect{516, -1473, 556, -1483}));
    EXPECT_TRUE(HasMark(upright, MarkRect{10, -1511, 50, -1521}));
}

TEST(MarkSheetLayoutTest, IndexNamesThePageAndItsSlots)
{
    CKestrunDoc doc = PlanOfLines(7);
    doc.m_sheetOrientation = 1;
    const MarkSheetPage page = LayoutMarkSheetPage(doc, 2);
    EXPECT_EQ(page.index, (std::vector<IndexText>{{70, -70, "2 Page"}, {70, -110, "No.00006"},
                                                  {70, -150, " - 00010"}}));

    const CKestrunDoc full = PlanOfLines(10000);
    const MarkSheetPage last = LayoutMarkSheetPage(full, 2000); // upright by default
    EXPECT_EQ(last.index, (std::vector<IndexText>{{700, -80, "2000 Page"}, {660, -80, "No.09996"},
                                                  {620, -80, " - 10000"}}));

    doc.m_printIndex = 0;
    EXPECT_TRUE(LayoutMarkSheetPage(doc, 1).index.empty());
}

TEST(MarkSheetLayoutTest, PageRangeKeepsTheirOwnNumbers)
{
    const CKestrunDoc doc = PlanOfLines(20);
    const std::vector<MarkSheetPage> pages = LayoutMarkSheets(doc, 2, 3);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].number, 2);
    EXPECT_EQ(pages[0].index[0].text, "2 Page");
    EXPECT_EQ(pages[1].index[1].text, "No.00011");
    EXPECT_EQ(LayoutMarkSheets(doc, 0, 99).size(), 4u);
}

} // namespace
} // namespace kestrun
