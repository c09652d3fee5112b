/*
 * Checks a purchase, prices it, and turns its lines into the ledger's text and back. The span
 * given to LinesField must also be given to ParseLinesField, since it fixes both the length of
 * each number and the digit positions it fills. Nothing here keeps state.
 */
#include "ledger/LedgerRecord.h"

#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "core/Judging.h"
#include "core/text/Sjis.h"

namespace kestrun {

std::expected<void, SjisMessage> CheckPurchase(const LedgerRecord& record)
{
    const auto refused = [](std::string_view utf8) { return std::unexpected(SjisMessage{Sjis(utf8)}); };
    if (!SellsPlayType(record.game, record.playType)) {
        return refused(GameName(record.game).bytes + "では" + PlayTypeLabel(record.playType).bytes +
                       "は申し込めません。");
    }
    if (record.lines.Empty()) {
        return refused("パターンを作成してください。");
    }
    if (record.firstDraw < kFirstDrawNumber) {
        return refused("開催回を入力してください。");
    }
    if (record.units < 1 || record.units > kMostUnits) {
        return refused("口数は1から99までの数を入力してください。");
    }
    // Bounded before the last draw is worked out below: draw 100 for 3 draws ends at 100 + 3 - 1 =
    // 102.
    if (record.drawCount < 1 || record.drawCount > kMostDraws) {
        return refused("継続回数は1から99までの数を入力してください。");
    }
    // Summed wide: a first draw of any int plus its draws stays exact.
    if (static_cast<std::int64_t>(record.firstDraw) + record.drawCount - 1 > kLastDrawNumber) {
        return refused("開催回は1から999999999までの数を入力してください。");
    }
    return {};
}

std::int64_t CostPerDraw(const LedgerRecord& record)
{
    // The cast comes first so that the product is 64 bits wide; 10 lines of 3 units cost 10 × 3 ×
    // 200 = 6000.
    return static_cast<std::int64_t>(record.lines.Size()) * record.units * kLinePrice;
}

std::int64_t RecordCost(const LedgerRecord& record)
{
    return CostPerDraw(record) * record.drawCount;
}

std::string LinesField(const PatternList& lines, DigitSpan span)
{
    std::string field;
    field.reserve(lines.Size() * static_cast<std::size_t>(span.count + 1));
    for (const NumberPattern& line : lines) {
        if (!field.empty()) {
            field += ',';
        }
        field += NumberText(line, span);
    }
    return field;
}

// An empty field gives an empty list, which CheckPurchase refuses; a number of the wrong length or
// with a non-digit gives nullopt for the whole field.
std::optional<PatternList> ParseLinesField(std::string_view field, DigitSpan span)
{
    PatternList lines;
    while (!field.empty()) {
        const std::size_t end = field.find(',');
        const std::string_view number = field.substr(0, end);
        if (number.size() != static_cast<std::size_t>(span.count)) {
            return std::nullopt;
        }
        NumberPattern line;
        for (int k = 0; k < span.count; ++k) {
            const char digit = number[static_cast<std::size_t>(k)];
            if (!IsAsciiDigit(digit)) {
                return std::nullopt;
            }
            // With a span of first 1 and count 2, "19" sets digits[1] to 1 and digits[2] to 9.
            line.digits[static_cast<std::size_t>(span.first + k)] = digit - '0';
        }
        lines.Append(line);
        field = end == std::string_view::npos ? std::string_view() : field.substr(end + 1);
    }
    return lines;
}

} // namespace kestrun
