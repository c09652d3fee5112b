#include "cli/PlanJson.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CommandOutput.h"
#include "cli/GridText.h"
#include "core/NumberPattern.h"

namespace kestrun {

namespace {

// A JSON string literal: quotes, backslashes and control characters escaped,
// everything else (UTF-8) as it is.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string Array(const std::vector<std::string>& quotedItems)
{
    std::string array = "[";
    for (std::size_t k = 0; k < quotedItems.size(); ++k) {
        array += (k == 0 ? "" : ", ") + quotedItems[k];
    }
    return array + "]";
}

std::string GridArray(const DigitGrid& grid)
{
    std::vector<std::string> positions;
    for (int position = 0; position < kPositionCount; ++position) {
        positions.push_back(Quoted(PositionDigitsText(grid, position)));
    }
    return Array(positions);
}

std::string LinesArray(const PatternList& lines)
{
    std::vector<std::string> numbers;
    for (const NumberPattern& line : lines) {
        numbers.push_back(Quoted(NumberText(line)));
    }
    return Array(numbers);
}

std::string_view HitKindKey(HitKind kind)
{
    switch (kind) {
    case HitKind::Straight:
        return "straight";
    case HitKind::Box:
        return "box";
    case HitKind::SetStraight:
        return "setStraight";
    case HitKind::SetBox:
        return "setBox";
    case HitKind::None:
        break;
    }
    return "none";
}

std::string HitKindsArray(const std::vector<HitKind>& kinds)
{
    std::vector<std::string> keys;
    for (const HitKind kind : kinds) {
        keys.push_back(Quoted(HitKindKey(kind)));
    }
    return Array(keys);
}

} // namespace

std::string PlanJson(const CKestrunDoc& doc)
{
    const auto number = [](std::int32_t value) { return std::to_string(value); };
    const auto text = [](const std::string& sjis) { return Quoted(ToUtf8(sjis)); };
    const std::pair<std::string_view, std::string> members[] = {
        {"drawNumber", text(doc.DrawNumber())},
        {"digitGrid", GridArray(doc.DigitGrid())},
        {"playType", number(static_cast<std::int32_t>(doc.PlayType()))},
        {"kReductionBox", number(doc.KReductionBox())},
        {"kReductionSet", number(doc.KReductionSet())},
        {"excludeAll", number(doc.ExcludeAll())},
        {"excludeTriple", number(doc.ExcludeTriple())},
        {"excludeDoubleDouble", number(doc.ExcludeDoubleDouble())},
        {"excludeDouble", number(doc.ExcludeDouble())},
        {"excludeSingle", number(doc.ExcludeSingle())},
        {"countBeforeReduction", number(doc.CountBeforeReduction())},
        {"countAfterReduction", number(doc.CountAfterReduction())},
        {"winningNumber", text(doc.WinningNumber())},
        {"straightPrize", text(doc.StraightPrize())},
        {"boxPrize", text(doc.BoxPrize())},
        {"setStraightPrize", text(doc.SetStraightPrize())},
        {"setBoxPrize", text(doc.SetBoxPrize())},
        {"straightWins", number(doc.StraightWins())},
        {"boxWins", number(doc.BoxWins())},
        {"setStraightWins", number(doc.SetStraightWins())},
        {"setBoxWins", number(doc.SetBoxWins())},
        {"straightAmount", text(doc.StraightAmount())},
        {"boxAmount", text(doc.BoxAmount())},
        {"setStraightAmount", text(doc.SetStraightAmount())},
        {"setBoxAmount", text(doc.SetBoxAmount())},
        {"totalAmount", text(doc.TotalAmount())},
        {"printOffsetX", number(doc.PrintOffsetX())},
        {"printOffsetY", number(doc.PrintOffsetY())},
        {"positionPitchAdjust", number(doc.PositionPitchAdjust())},
        {"digitPitchAdjust", number(doc.DigitPitchAdjust())},
        {"sheetOrientation", number(doc.SheetOrientation())},
        {"printMultiple", number(doc.PrintMultiple())},
        {"printContinuation", number(doc.PrintContinuation())},
        {"multipleCount", number(doc.MultipleCount())},
        {"continuationCount", number(doc.ContinuationCount())},
        {"printIndex", number(doc.PrintIndex())},
        {"linesText", Quoted(WithLfLineEnds(ToUtf8(doc.LinesText())))},
        {"resultText", Quoted(WithLfLineEnds(ToUtf8(doc.ResultText())))},
        {"lines", LinesArray(doc.Lines())},
        {"hitKinds", HitKindsArray(doc.HitKinds())},
    };
    std::string json = "{\n";
    for (std::size_t k = 0; k < std::size(members); ++k) {
        json += "  " + Quoted(members[k].first) + ": " + members[k].second;
        json += k + 1 < std::size(members) ? ",\n" : "\n";
    }
    return json + "}\n";
}

} // namespace kestrun
