/*
 * Turns a plan into one JSON object written by hand, without a JSON library. Each field becomes a
 * Member whose value is already finished JSON: the small helpers do the quoting and build the
 * arrays, and PlanJson joins the members in their order. Text held in Shift_JIS must be converted
 * to UTF-8 before it is quoted, because the escaping works on single bytes.
 */
#include "cli/PlanJson.h"

#include <algorithm>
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
    // Going byte by byte is sound for UTF-8, where each byte of a multibyte character is 0x80 or
    // above and cannot match a quote, a backslash or a control character.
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
            // The cast matters where char is signed: a UTF-8 byte such as 0xE3 would be negative,
            // compare below 0x20 and be escaped by mistake.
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

// Joins the items as they are, so callers must quote them first. No items give "[]".
std::string Array(const std::vector<std::string>& quotedItems)
{
    std::string array = "[";
    for (std::size_t k = 0; k < quotedItems.size(); ++k) {
        array += (k == 0 ? "" : ", ") + quotedItems[k];
    }
    return array + "]";
}

// One string for each digit position of the span, from `first` up to but not including End().
std::string GridArray(const DigitGrid& grid, DigitSpan digits)
{
    std::vector<std::string> positions;
    for (int position = digits.first; position < digits.End(); ++position) {
        positions.push_back(Quoted(PositionDigitsText(grid, position)));
    }
    return Array(positions);
}

std::string LinesArray(const PatternList& lines, DigitSpan digits)
{
    std::vector<std::string> numbers;
    for (const NumberPattern& line : lines) {
        numbers.push_back(Quoted(NumberText(line, digits)));
    }
    return Array(numbers);
}

// There is no default case, so a compiler that checks enum switches can point out a new kind. None
// and unlisted values share the final return.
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
    case HitKind::Mini:
        return "mini";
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

// Anything other than ナンバーズ3 is written as "numbers4".
std::string_view GameKey(Game game)
{
    return game == Game::Numbers3 ? "numbers3" : "numbers4";
}

using Member = std::pair<std::string_view, std::string>;

// The members after `after` gain the ミニ ones in a ナンバーズ3 plan.
void InsertAfter(std::vector<Member>& members, std::string_view after, Member member)
{
    // `after` must name a member already in the list: the iterator is not compared with end(), and
    // stepping past end() is undefined.
    const auto at = std::ranges::find(members, after, &Member::first);
    members.insert(at + 1, std::move(member));
}

} // namespace

std::string PlanJson(const CKestrunDoc& doc)
{
    const auto number = [](std::int32_t value) { return std::to_string(value); };
    // For Shift_JIS fields without line-end handling. The two long texts below skip it because
    // their line ends must become LF after the conversion and before quoting, which turns the line
    // ends into escapes.
    const auto text = [](const std::string& sjis) { return Quoted(ToUtf8(sjis)); };
    // A vector rather than a map, since the order here is the order of the keys in the output.
    std::vector<Member> members = {
        {"game", Quoted(GameKey(doc.Game()))},
        {"drawNumber", text(doc.DrawNumber())},
        {"digitGrid", GridArray(doc.DigitGrid(), GameDigits(doc.Game()))},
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
        {"lines", LinesArray(doc.Lines(), doc.LineDigits())},
        {"hitKinds", HitKindsArray(doc.HitKinds())},
    };
    // Each insertion finds its place by key, so earlier ones do not disturb later ones. The prizes
    // then read setBoxPrize, miniPrize, straightWins; a ナンバーズ4 plan has no mini keys at all.
    if (doc.Game() == Game::Numbers3) {
        InsertAfter(members, "setBoxPrize", {"miniPrize", text(doc.MiniPrize())});
        InsertAfter(members, "setBoxWins", {"miniWins", number(doc.MiniWins())});
        InsertAfter(members, "setBoxAmount", {"miniAmount", text(doc.MiniAmount())});
    }
    std::string json = "{\n";
    for (std::size_t k = 0; k < members.size(); ++k) {
        json += "  " + Quoted(members[k].first) + ": " + members[k].second;
        // JSON allows no comma after the last member, so that one ends with the line break alone.
        json += k + 1 < members.size() ? ",\n" : "\n";
    }
    return json + "}\n";
}

} // namespace kestrun
