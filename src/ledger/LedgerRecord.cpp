/*
 * Prices a purchase and turns its lines into the ledger's text and back. LinesField and
 * ParseLinesField mirror each other, so a change to the separator or the digit count belongs in
 * both.
 */
#include "ledger/LedgerRecord.h"

#include "core/DecimalText.h"
#include "core/Judging.h"

namespace kestrun {

std::int64_t CostPerDraw(const LedgerRecord& record)
{
    // The cast comes first so that the whole product is taken in 64 bits: 3 lines at 2 units cost
    // 6 * kLinePrice.
    return static_cast<std::int64_t>(record.lines.Size()) * record.units * kLinePrice;
}

std::int64_t RecordCost(const LedgerRecord& record)
{
    return CostPerDraw(record) * record.drawCount;
}

std::string LinesField(const PatternList& lines)
{
    std::string field;
    field.reserve(lines.Size() * 5);
    for (const NumberPattern& line : lines) {
        if (!field.empty()) {
            field += ',';
        }
        field += NumberText(line);
    }
    return field;
}

std::optional<PatternList> ParseLinesField(std::string_view field)
{
    PatternList lines;
    // An empty field is an empty list, not a failure.
    while (!field.empty()) {
        const std::size_t end = field.find(',');
        const std::string_view number = field.substr(0, end);
        if (number.size() != kPositionCount) {
            return std::nullopt;
        }
        NumberPattern line;
        for (std::size_t position = 0; position < number.size(); ++position) {
            if (!IsAsciiDigit(number[position])) {
                return std::nullopt;
            }
            line.digits[position] = number[position] - '0';
        }
        lines.Append(line);
        // The last number has no comma after it, and the empty rest ends the loop.
        field = end == std::string_view::npos ? std::string_view() : field.substr(end + 1);
    }
    return lines;
}

} // namespace kestrun
