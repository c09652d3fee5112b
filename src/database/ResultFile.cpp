#include "database/ResultFile.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "database/DelimitedText.h"
#include "database/HistoryTable.h"
#include "database/HistoryText.h"

namespace kestrun {

namespace {

// The index lists some hundred draws in a few kilobytes.
constexpr std::size_t kLargestResultIndex = 1024 * 1024;

constexpr std::string_view kNoWinner = "該当なし";
constexpr std::string_view kWinnersUnit = "口";
// Labels as they read once full-width forms are folded to ASCII.
constexpr std::string_view kNumbers3Header = "ナンバーズ3抽せん数字";
constexpr std::string_view kNumbers4Header = "ナンバーズ4抽せん数字";
constexpr std::string_view kSalesLabel = "販売実績額";
constexpr std::string_view kMiniLabel = "ミニ";
constexpr std::string_view kStraightLabel = "ストレート";

struct CategoryLabel {
    std::string_view label;
    HitKind category;
};
constexpr std::array<CategoryLabel, 5> kCategoryLabels{{{kStraightLabel, HitKind::Straight},
                                                        {"ボックス", HitKind::Box},
                                                        {"セット(ストレート)", HitKind::SetStraight},
                                                        {"セット(ボックス)", HitKind::SetBox},
                                                        {kMiniLabel, HitKind::Mini}}};

struct Era {
    std::string_view name;
    int yearBeforeFirst;
};
constexpr std::array<Era, 2> kEras{{{"令和", 2018}, {"平成", 1988}}};

std::unexpected<SjisMessage> NotAResultsFile(std::string_view reason)
{
    return std::unexpected(SjisMessage{Sjis("結果ファイルではありません（" + std::string(reason) + "）。")});
}

std::unexpected<SjisMessage> NotAResultIndex(std::string_view reason)
{
    return std::unexpected(SjisMessage{Sjis("結果一覧ではありません（" + std::string(reason) + "）。")});
}

// The full-width forms U+FF01..U+FF5E as their ASCII characters: the
// operator writes the digits and brackets of its labels full-width.
std::string FoldFullWidth(std::string_view utf8)
{
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[at + k]); };
        if (at + 2 < utf8.size() && byte(0) == 0xEF && (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80) {
            const char32_t code = 0xF000 | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                folded += static_cast<char>(code - 0xFEE0);
                at += 2;
                continue;
            }
        }
        folded += utf8[at];
    }
    return folded;
}

std::string_view Field(const DelimitedRecord& record, std::size_t index)
{
    return index < record.fields.size() ? std::string_view(record.fields[index]) : std::string_view();
}

std::string LabelOf(const DelimitedRecord& record)
{
    return FoldFullWidth(Field(record, 0));
}

// The fields from `first` on as the line wrote them: an amount with
// thousands separators and no quotes was split at its commas.
std::string JoinedFrom(const DelimitedRecord& record, std::size_t first)
{
    std::string joined;
    for (std::size_t k = first; k < record.fields.size(); ++k) {
        joined += k == first ? "" : ",";
        joined += record.fields[k];
    }
    return joined;
}

bool IsDigits(std::string_view text, std::size_t length)
{
    return text.size() == length && std::ranges::all_of(text, IsAsciiDigit);
}

// "9口", "1,008,000円" or "該当なし" (0); nothing for anything else.
std::optional<std::int64_t> ReadAmount(std::string_view text, std::string_view unit)
{
    if (text != kNoWinner) {
        if (!text.ends_with(unit)) {
            return std::nullopt;
        }
        text.remove_suffix(unit.size());
    }
    const auto amount = ReadPrizeText(text);
    return amount ? *amount : std::nullopt;
}

// Where the winners of "9口,1,008,000円" or "該当なし,…" end.
std::size_t WinnersEnd(std::string_view text)
{
    if (text.starts_with(kNoWinner)) {
        return kNoWinner.size();
    }
    const std::size_t unitAt = text.find(kWinnersUnit);
    return unitAt == std::string_view::npos ? unitAt : unitAt + kWinnersUnit.size();
}

// "9口,1,008,000円": the winners, a comma, the prize per unit.
std::optional<CategoryResult> ReadCategoryAmounts(std::string_view text)
{
    const std::size_t winnersEnd = WinnersEnd(text);
    if (winnersEnd >= text.size() || text[winnersEnd] != ',') {
        return std::nullopt;
    }
    const auto winners = ReadAmount(text.substr(0, winnersEnd), kWinnersUnit);
    const auto prize = ReadAmount(text.substr(winnersEnd + 1), "円");
    if (!winners || !prize) {
        return std::nullopt;
    }
    return CategoryResult{winners, prize};
}

// The N of a title line "第N回ナンバーズ,…".
std::optional<std::int64_t> TitleDrawNumber(const DelimitedRecord& record)
{
    const std::string label = LabelOf(record);
    std::string_view text = label;
    if (!text.starts_with("第")) {
        return std::nullopt;
    }
    text.remove_prefix(std::string_view("第").size());
    const std::size_t end = text.find("回");
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return ParseDrawNumber(text.substr(0, end));
}

std::optional<std::string> TitleDate(const DelimitedRecord& record)
{
    return ReadEraDate(Field(record, 2));
}

// The decoded text's records, or the reason it has none.
std::expected<std::vector<DelimitedRecord>, std::string_view>
RecordsOf(std::string_view bytes, std::size_t largest, std::string_view tooLarge)
{
    if (bytes.size() > largest) {
        return std::unexpected(tooLarge);
    }
    const auto text = DecodeHistoryText(bytes);
    if (!text) {
        return std::unexpected("文字コードを判別できません");
    }
    return SplitDelimited(text->bytes, ',');
}

// The lines of both games' sections, in file order. A section out of place
// or holding the other game's lines means a damaged file, whose amounts
// cannot be trusted. A section ends at its sales line, so the descriptions
// of the categories after it are passed over.
class SectionReader
{
public:
    explicit SectionReader(PublishedDraw& draw) : m_draw(draw) {}

    std::expected<void, SjisMessage> ReadLine(const DelimitedRecord& record)
    {
        const std::string label = LabelOf(record);
        if (label == kNumbers3Header) {
            return StartNumbers3(Field(record, 1));
        }
        if (label == kNumbers4Header) {
            return StartNumbers4(Field(record, 1));
        }
        if (m_section == nullptr) {
            return {};
        }
        if (label == kSalesLabel) {
            m_section->sales = ReadAmount(JoinedFrom(record, 1), "円");
            m_section = nullptr;
            return {};
        }
        if ((label == kMiniLabel && m_section == &m_draw.numbers4) || RepeatsAnotherNumber(label, record)) {
            return NotAResultsFile("欄の内容が混じっています");
        }
        ReadCategory(label, record);
        return {};
    }

private:
    bool Numbers4Seen() const { return !m_draw.numbers4.winningNumber.empty(); }

    // A straight line repeating a number other than its section's belongs to
    // the other game. A line that repeats no number at all, such as a
    // description of the category, is only unreadable.
    bool RepeatsAnotherNumber(std::string_view label, const DelimitedRecord& record) const
    {
        const std::string_view repeated = Field(record, 1);
        return label == kStraightLabel && !repeated.empty() && std::ranges::all_of(repeated, IsAsciiDigit) &&
               repeated != m_section->winningNumber;
    }

    std::expected<void, SjisMessage> StartNumbers3(std::string_view number)
    {
        if (!m_draw.numbers3.winningNumber.empty() || Numbers4Seen()) {
            return NotAResultsFile("欄の順序が正しくありません");
        }
        if (!IsDigits(number, 3)) {
            return NotAResultsFile("ナンバーズ３の当せん番号が正しくありません");
        }
        Start(m_draw.numbers3, number);
        return {};
    }

    std::expected<void, SjisMessage> StartNumbers4(std::string_view number)
    {
        if (Numbers4Seen()) {
            return NotAResultsFile("欄の順序が正しくありません");
        }
        if (!IsDigits(number, 4)) {
            return NotAResultsFile("当せん番号が正しくありません");
        }
        Start(m_draw.numbers4, number);
        return {};
    }

    void Start(PublishedGame& section, std::string_view number)
    {
        m_section = &section;
        section.winningNumber = number;
    }

    // The first readable line of a category counts; the straight line
    // repeats the winning number and the ミニ line names its digits
    // ("下２ケタ") before their amounts.
    void ReadCategory(std::string_view label, const DelimitedRecord& record)
    {
        const auto known = std::ranges::find(kCategoryLabels, label, &CategoryLabel::label);
        if (known == kCategoryLabels.end()) {
            return;
        }
        CategoryResult& result = m_section->categories[CategoryIndex(known->category)];
        if (result.winners) {
            return;
        }
        const bool namesItsDigits = known->category == HitKind::Straight || known->category == HitKind::Mini;
        const std::size_t amountsAt = namesItsDigits ? 2 : 1;
        result = ReadCategoryAmounts(JoinedFrom(record, amountsAt)).value_or(CategoryResult{});
    }

    PublishedDraw& m_draw;
    PublishedGame* m_section = nullptr;
};

// Digits (at most `longest`) and the marker after them at the start of
// `text`, which moves past both.
std::optional<int> TakeNumberBefore(std::string_view& text, std::string_view marker, std::size_t longest)
{
    const std::size_t end = text.find(marker);
    if (end == std::string_view::npos || end == 0 || end > longest ||
        !std::ranges::all_of(text.substr(0, end), IsAsciiDigit)) {
        return std::nullopt;
    }
    const auto value = static_cast<int>(ReadLeadingInteger(text.substr(0, end)));
    text.remove_prefix(end + marker.size());
    return value;
}

// The year of "令和8年", "平成元年" or "2026年", which `text` moves past.
std::optional<int> TakeYear(std::string_view& text)
{
    constexpr std::string_view kFirstYear = "元年";
    for (const Era& era : kEras) {
        if (!text.starts_with(era.name)) {
            continue;
        }
        text.remove_prefix(era.name.size());
        if (text.starts_with(kFirstYear)) {
            text.remove_prefix(kFirstYear.size());
            return era.yearBeforeFirst + 1;
        }
        const auto year = TakeNumberBefore(text, "年", 2);
        return year && *year >= 1 ? std::optional(era.yearBeforeFirst + *year) : std::nullopt;
    }
    const auto year = TakeNumberBefore(text, "年", 4);
    return year && *year >= 1000 ? year : std::nullopt;
}

} // namespace

std::expected<std::vector<IndexedDraw>, SjisMessage> ReadResultIndex(std::string_view bytes)
{
    const auto records = RecordsOf(bytes, kLargestResultIndex, "1MBを超えています");
    if (!records) {
        return NotAResultIndex(records.error());
    }
    std::vector<IndexedDraw> draws;
    for (const DelimitedRecord& record : *records) {
        const auto drawNumber = TitleDrawNumber(record);
        auto date = drawNumber ? TitleDate(record) : std::nullopt;
        if (date) {
            draws.push_back({*drawNumber, std::move(*date)});
        }
    }
    if (draws.empty()) {
        return NotAResultIndex("抽せん回の行がありません");
    }
    return draws;
}

std::expected<PublishedDraw, SjisMessage> ReadResultFile(std::string_view bytes, std::int64_t drawNumber)
{
    const auto records = RecordsOf(bytes, kLargestResultFile, "64KBを超えています");
    if (!records) {
        return NotAResultsFile(records.error());
    }
    const auto title = std::ranges::find_if(
        *records, [](const DelimitedRecord& record) { return TitleDrawNumber(record).has_value(); });
    if (title == records->end()) {
        return NotAResultsFile("抽せん回の行がありません");
    }
    if (const std::int64_t named = *TitleDrawNumber(*title); named != drawNumber) {
        return NotAResultsFile(Format("第%lld回のファイルです", static_cast<long long>(named)));
    }
    PublishedDraw draw;
    draw.drawNumber = drawNumber;
    // The date is what the player checks a draw by: a file without one is
    // not trusted.
    auto date = TitleDate(*title);
    if (!date) {
        return NotAResultsFile("抽せん日が正しくありません");
    }
    draw.date = std::move(*date);
    SectionReader sections(draw);
    for (const DelimitedRecord& record : *records) {
        if (auto read = sections.ReadLine(record); !read) {
            return std::unexpected(std::move(read.error()));
        }
    }
    if (draw.numbers4.winningNumber.empty()) {
        return NotAResultsFile("ナンバーズ４の欄がありません");
    }
    return draw;
}

std::optional<std::string> ReadEraDate(std::string_view utf8)
{
    const std::string folded = FoldFullWidth(utf8);
    std::string_view text = folded;
    const auto year = TakeYear(text);
    const auto month = year ? TakeNumberBefore(text, "月", 2) : std::nullopt;
    const auto day = month ? TakeNumberBefore(text, "日", 2) : std::nullopt;
    if (!day || !text.empty()) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                                           std::chrono::day(unsigned(*day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return Format("%04d-%02d-%02d", *year, *month, *day);
}

} // namespace kestrun
