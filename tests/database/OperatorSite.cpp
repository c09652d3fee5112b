/*
 * Imitates the operator's results site for tests. PublishedDraws makes one results file per draw
 * by rewriting a real one, plus an index, and Pages turns these into a function from request
 * target to page. Winning numbers and dates come from the draw number by fixed sums, so a test can
 * work out what to expect.
 */
#include "OperatorSite.h"

#include <cstdio>
#include <stdexcept>

#include "TestData.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// Goes on searching after the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty: it would match everywhere and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::string RealResultFileText()
{
    const auto bytes = ReadWholeFile(TestDataPath("operator-files/A1007123.CSV"));
    const auto text = bytes ? SjisToUtf8(*bytes) : std::unexpected(TextError::InvalidInput);
    if (!text) {
        throw std::runtime_error("the real results file cannot be read");
    }
    return *text;
}

std::string ResultFileOf(std::int64_t drawNumber, std::string_view winningNumber, int day,
                         std::string_view numbers3WinningNumber)
{
    // Edited as UTF-8 because the literals searched for are UTF-8 and would not match the
    // Shift-JIS bytes. Conversion back comes last.
    std::string text = RealResultFileText();
    ReplaceAll(text, "第7123回", "第" + std::to_string(drawNumber) + "回");
    ReplaceAll(text, "9822", winningNumber);
    ReplaceAll(text, ",412", "," + std::string(numbers3WinningNumber));
    ReplaceAll(text, "令和8年11月26日,", "令和8年11月" + std::to_string(day) + "日,");
    return Sjis(text);
}

// The remainder keeps it within four digits, padded with zeros: 7123 gives 263551 and so 3551,
// draw 1 gives 0037.
std::string WinningNumberOf(std::int64_t drawNumber)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(drawNumber * 37 % 10000));
    return text;
}

std::string Numbers3WinningNumberOf(std::int64_t drawNumber)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(drawNumber * 53 % 1000));
    return text;
}

// From 1 to 28, so the day exists in any month: 7123 leaves 11 and gives 12.
int DayOf(std::int64_t drawNumber)
{
    return static_cast<int>(drawNumber % 28) + 1;
}

std::string DateOf(std::int64_t drawNumber)
{
    char text[16];
    std::snprintf(text, sizeof text, "2026-11-%02d", DayOf(drawNumber));
    return text;
}

std::string ResultIndexOf(const std::vector<std::int64_t>& drawsNewestFirst)
{
    std::string text;
    for (const std::int64_t draw : drawsNewestFirst) {
        text += "A50\r\n第" + std::to_string(draw) + "回ナンバーズ,数字選択式全国自治宝くじ,令和8年11月" +
                std::to_string(DayOf(draw)) + "日,東京 宝くじドリーム館\r\n";
    }
    return Sjis(text);
}

PageSource OperatorSite::Pages() const
{
    // Holds a copy of the site, so the function stays usable after this object is gone and does
    // not see later changes.
    return [site = *this](const std::string& target) {
        if (target == std::string(kResultsFolder) + "numbers.csv") {
            return site.index;
        }
        for (const auto& [draw, file] : site.files) {
            if (target == FileTarget(draw)) {
                return file;
            }
        }
        return ServedPage{404, "<html><body>Not Found</body></html>"};
    };
}

OperatorSite PublishedDraws(std::int64_t first, std::int64_t last)
{
    OperatorSite site;
    std::vector<std::int64_t> listed;
    for (std::int64_t draw = last; draw >= first; --draw) {
        listed.push_back(draw);
        site.files[draw] = {
            200, ResultFileOf(draw, WinningNumberOf(draw), DayOf(draw), Numbers3WinningNumberOf(draw))};
    }
    site.index = {200, ResultIndexOf(listed)};
    return site;
}

std::string FilesAddress(const ResultsServer& server)
{
    return server.Address() + std::string(kResultsFolder);
}

std::string FileTarget(std::int64_t drawNumber)
{
    char name[32];
    // Draw 7123 gives A1007123.CSV; shorter numbers are padded to four digits.
    std::snprintf(name, sizeof name, "A100%04lld.CSV", static_cast<long long>(drawNumber));
    return std::string(kResultsFolder) + name;
}

} // namespace kestrun
