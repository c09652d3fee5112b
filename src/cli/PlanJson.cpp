/*
 * Writes a plan document as one JSON object for other programs to read. Each member's value is
 * first turned into finished JSON text, a number, a quoted string or an array of strings, and the
 * object is then put together by joining. Text held in the document is converted to UTF-8 before
 * it is quoted, and the quoting does all the escaping.
 */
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
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative,
            // count as below 0x20 and be escaped one by one.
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

// The items must already be JSON text, as they are joined without further quoting. No items give
// "[]"; the separator goes before each item but the first, so none trails.
std::string Array(const std::vector<std::string>& quotedItems)
{
    std::string array = "[";
    for (std::size_t k = 0; k < quotedItems.size(); ++k) {
        array += (k == 0 ? "" : ", ") + quotedItems[k];
    }
    return array + "]";
}

// Every position gets a string, empty when no digit is ticked, so an index in the array is the
// position, with 0 the thousands.
std::string GridArray(const DigitGrid& grid)
{
    std::vector<std::string> positions;
    for (int position = 0; position < kPositionCount; ++position) {
        positions.push_back(Quoted(PositionDigitsText(grid, position)));
    }
    return Array(positions);
}

// Numbers are written as strings because JSON numbers cannot have leading zeros: "0056" would
// otherwise lose its first two digits.
std::string LinesArray(const PatternList& lines)
{
    std::vector<std::string> numbers;
    for (const NumberPattern& line : lines) {
        numbers.push_back(Quoted(NumberText(line)));
    }
    return Array(numbers);
}

// These keys are part of the output format, so renaming an enumerator must not change them. The
// return after the switch serves None and also a value outside the enumerators.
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

// Keeps the order of the kinds and writes one key for each, None included, so positions in the
// array match those in the document's list.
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
    // Conversion comes before quoting. In Shift_JIS the second byte of a character can be 0x5C,
    // the backslash, and escaping it there would break the character.
    const auto text = [](const std::string& sjis) { return Quoted(ToUtf8(sjis)); };
    // An array of pairs keeps the members in the order written here, which is the order of the
    // output; a sorted map would not. The second of each pair is finished JSON and goes out
    // unchanged, so a new text member must be quoted here.
    const std::pair<std::string_view, std::string> members[] = {
        {"drawNumber", text(doc.m_drawNumber)},
        {"digitGrid", GridArray(doc.m_digitGrid)},
        {"playType", number(static_cast<std::int32_t>(doc.m_playType))},
        {"kReductionBox", number(doc.m_kReductionBox)},
        {"kReductionSet", number(doc.m_kReductionSet)},
        {"excludeAll", number(doc.m_excludeAll)},
        {"excludeTriple", number(doc.m_excludeTriple)},
        {"excludeDoubleDouble", number(doc.m_excludeDoubleDouble)},
        {"excludeDouble", number(doc.m_excludeDouble)},
        {"excludeSingle", number(doc.m_excludeSingle)},
        {"countBeforeReduction", number(doc.m_countBeforeReduction)},
        {"countAfterReduction", number(doc.m_countAfterReduction)},
        {"winningNumber", text(doc.m_winningNumber)},
        {"straightPrize", text(doc.m_straightPrize)},
        {"boxPrize", text(doc.m_boxPrize)},
        {"setStraightPrize", text(doc.m_setStraightPrize)},
        {"setBoxPrize", text(doc.m_setBoxPrize)},
        {"straightWins", number(doc.m_straightWins)},
        {"boxWins", number(doc.m_boxWins)},
        {"setStraightWins", number(doc.m_setStraightWins)},
        {"setBoxWins", number(doc.m_setBoxWins)},
        {"straightAmount", text(doc.m_straightAmount)},
        {"boxAmount", text(doc.m_boxAmount)},
        {"setStraightAmount", text(doc.m_setStraightAmount)},
        {"setBoxAmount", text(doc.m_setBoxAmount)},
        {"totalAmount", text(doc.m_totalAmount)},
        {"printOffsetX", number(doc.m_printOffsetX)},
        {"printOffsetY", number(doc.m_printOffsetY)},
        {"positionPitchAdjust", number(doc.m_positionPitchAdjust)},
        {"digitPitchAdjust", number(doc.m_digitPitchAdjust)},
        {"sheetOrientation", number(doc.m_sheetOrientation)},
        {"printMultiple", number(doc.m_printMultiple)},
        {"printContinuation", number(doc.m_printContinuation)},
        {"multipleCount", number(doc.m_multipleCount)},
        {"continuationCount", number(doc.m_continuationCount)},
        {"printIndex", number(doc.m_printIndex)},
        {"linesText", Quoted(WithLfLineEnds(ToUtf8(doc.m_linesText)))},
        {"resultText", Quoted(WithLfLineEnds(ToUtf8(doc.m_resultText)))},
        {"lines", LinesArray(doc.m_lines)},
        {"hitKinds", HitKindsArray(doc.m_hitKinds)},
    };
    std::string json = "{\n";
    for (std::size_t k = 0; k < std::size(members); ++k) {
        json += "  " + Quoted(members[k].first) + ": " + members[k].second;
        // JSON allows no comma after the last member, so that one gets just the line end.
        json += k + 1 < std::size(members) ? ",\n" : "\n";
    }
    return json + "}\n";
}

} // namespace kestrun
