#include "database/ResultPage.h"

#include <algorithm>
#include <optional>

#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// The page's lines as the scan reads them: a line ends at LF, which is not
// part of it, and every CR is dropped. A last line without LF still counts;
// the end of the page is no line at all.
class PageLines
{
public:
    explicit PageLines(std::string_view page) : m_rest(page) {}

    std::optional<std::string> Next()
    {
        if (m_rest.empty()) {
            return std::nullopt;
        }
        const std::size_t end = m_rest.find('\n');
        std::string line(m_rest.substr(0, end));
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        // CR is never a Shift-JIS trail byte, so dropping it splits no character.
        std::erase(line, '\r');
        return line;
    }

private:
    std::string_view m_rest;
};

bool Contains(std::string_view text, std::string_view needle)
{
    return SjisFind(text, needle) != std::string_view::npos;
}

std::string CleanLine(std::string_view line)
{
    return RemoveSpaces(RemoveTags(line));
}

bool SkipToDrawRow(PageLines& lines, std::string_view drawNumber)
{
    const std::string key = ">" + Sjis("第") + std::string(drawNumber) + Sjis("回") + "<";
    while (const auto line = lines.Next()) {
        if (Contains(*line, key)) {
            return true;
        }
    }
    return false;
}

// Lines of winner counts ("口") and of dates ("H") come before the winning
// number, as do cells of other lengths.
std::optional<std::string> ReadWinningNumber(PageLines& lines)
{
    static const std::string lineMarker = Sjis("口");
    while (const auto line = lines.Next()) {
        std::string text = CleanLine(*line);
        if (text.size() == 4 && !Contains(text, lineMarker) && !Contains(text, "H")) {
            return text;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadPrizeText(PageLines& lines)
{
    static const std::string yen = Sjis("円");
    static const std::string noWinner = Sjis("該当なし");
    while (const auto line = lines.Next()) {
        std::string text = CleanLine(*line);
        if (const std::size_t cut = SjisFind(text, yen); cut != std::string::npos) {
            text.resize(cut);
            return text;
        }
        if (Contains(text, noWinner)) {
            return text;
        }
    }
    return std::nullopt;
}

} // namespace

std::string RemoveTags(std::string_view line)
{
    // One pass: the text kept so far holds no "<", so the next tag to delete
    // always starts after it, and a line of many tags costs no more than
    // its length.
    std::string kept;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = SjisFind(line, "<", from);
        kept.append(line.substr(from, open - from));
        if (open == std::string_view::npos) {
            return kept;
        }
        const std::size_t close = SjisFind(line, ">", open + 1);
        if (close == std::string_view::npos) {
            return kept;
        }
        from = close + 1;
    }
}

std::string RemoveSpaces(std::string_view line)
{
    // A space is never a Shift-JIS trail byte.
    std::string text(line);
    std::erase(text, ' ');
    return text;
}

PageScan ScanResultPage(std::string_view page, std::string_view drawNumber, ResultVariant variant,
                        DrawResult& result)
{
    PageLines lines(page);
    if (!SkipToDrawRow(lines, drawNumber)) {
        return PageScan::NotOnPage;
    }
    auto winningNumber = ReadWinningNumber(lines);
    if (!winningNumber) {
        return PageScan::CutShort;
    }
    result.winningNumber = std::move(*winningNumber);
    if (variant == ResultVariant::WinningNumber) {
        return PageScan::Found;
    }
    for (std::string& prize : EntriesOf(result.prizes, Game::Numbers4)) {
        auto text = ReadPrizeText(lines);
        if (!text) {
            return PageScan::CutShort;
        }
        prize = std::move(*text);
    }
    return PageScan::Found;
}

} // namespace kestrun
