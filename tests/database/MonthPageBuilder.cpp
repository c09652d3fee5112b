/*
 * Builds a month page as one growing string. Each appending call adds to m_page and returns the
 * builder, so calls chain and their order is the order on the page. The constructor opens the
 * document, Draw puts a block together from the smaller pieces, and Build closes it.
 */
#include "MonthPageBuilder.h"

#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// Paired by index with the prize cells, so the order must match theirs.
constexpr std::string_view kCategoryNames[] = {"ストレート", "ボックス", "セット（ストレート）",
                                               "セット（ボックス）"};

} // namespace

MonthPageBuilder::MonthPageBuilder()
{
    Line("<html><head><title>ナンバーズ4 当せん番号</title></head><body>");
    Line("<h2>抽せん結果</h2>");
}

MonthPageBuilder& MonthPageBuilder::Draw(std::string_view drawNumber, std::string_view winningNumber,
                                         const PerCategory<std::string>& prizeCells)
{
    DrawRow(drawNumber);
    WinningNumber(winningNumber);
    for (std::size_t k = 0; k < CategoryCount(Game::Numbers4); ++k) {
        Prize(kCategoryNames[k], prizeCells[k]);
    }
    // Closes the table DrawRow opened; a block put together from the pieces needs its own such
    // line.
    return Line("</table>");
}

MonthPageBuilder& MonthPageBuilder::DrawRow(std::string_view drawNumber)
{
    Line("<table class=\"typeTK\">");
    Line("<tr><th colspan=\"3\">第" + std::string(drawNumber) + "回</th></tr>");
    return Line("<tr><th>抽せん日</th><td colspan=\"2\">H16.3.1</td></tr>");
}

MonthPageBuilder& MonthPageBuilder::WinningNumber(std::string_view winningNumber)
{
    Line("<tr><th>当せん番号</th>");
    return Line("<td colspan=\"2\" class=\"alnCenter\"><strong>" + std::string(winningNumber) +
                "</strong></td></tr>");
}

MonthPageBuilder& MonthPageBuilder::Prize(std::string_view category, std::string_view cell)
{
    Line("<tr><th>" + std::string(category) + "</th>");
    Line("<td class=\"alnRight\">123口</td>");
    return Line("<td class=\"alnRight\">" + std::string(cell) + "</td></tr>");
}

MonthPageBuilder& MonthPageBuilder::Line(std::string_view utf8)
{
    m_page += Sjis(utf8) + "\r\n";
    return *this;
}

MonthPageBuilder& MonthPageBuilder::Bytes(std::string_view bytes)
{
    m_page += bytes;
    return *this;
}

// Adds the closing tags to a copy, so more can be appended and Build called again.
std::string MonthPageBuilder::Build() const
{
    return m_page + Sjis("</body></html>\r\n");
}

} // namespace kestrun
