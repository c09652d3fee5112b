/*
 * Judges purchase lines against a winning number and turns the hits into a result text and prize
 * amounts. JudgeLines prepares the winning number once, gives each line one hit kind and counts
 * the hits per category. ResultText groups the lines by those kinds, and ComputeAmounts multiplies
 * the counts by the prizes typed for them. Arrays per category share one order, that of
 * kPrizeCategories, with CategoryIndex as the way in.
 */
#include "core/Judging.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/DecimalText.h"
#include "core/DigitTally.h"
#include "core/LineText.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

constexpr std::int64_t kBoxPrizeLimit = 150'000'000;
constexpr std::int64_t kOtherPrizeLimit = 400'000'000;

// These must stay the first four of kPrizeCategories in the same order, because CategoryCount is
// used to cut a PerCategory array down to the game's entries.
constexpr std::array kNumbers4Categories{HitKind::Straight, HitKind::Box, HitKind::SetStraight,
                                         HitKind::SetBox};

// The winning number with its tally, built once for all lines. The text is only a view, so the
// caller's string must outlive it.
struct WinningNumber {
    std::string_view text;
    DigitTally tally;
    DigitSpan digits; // the game's
};

WinningNumber WinningNumberOf(std::string_view text, Game game)
{
    const DigitSpan digits = GameDigits(game);
    return {text, BuildTally(text, static_cast<std::size_t>(digits.count)), digits};
}

// The winning number's characters at the span's positions ("23" of "123"
// for ミニ); a text too short for them gives what it has.
std::string_view WinningDigitsAt(std::string_view text, DigitSpan span)
{
    const auto first = static_cast<std::size_t>(span.first);
    return first < text.size() ? text.substr(first, static_cast<std::size_t>(span.count))
                               : std::string_view{};
}

// Tests from the narrowest rule to the widest: ミニ by its two digits, straight by equal text, then
// box and set by equal tallies. The equality found on the way later tells a set-straight from a
// set-box.
HitKind JudgeLine(const NumberPattern& line, Game game, PlayType playType, const WinningNumber& winning)
{
    if (playType == PlayType::Mini && SellsPlayType(game, playType)) {
        const DigitSpan mini = LineDigits(game, playType);
        return NumberText(line, mini) == WinningDigitsAt(winning.text, mini) ? HitKind::Mini : HitKind::None;
    }
    const std::string lineText = NumberText(line, winning.digits);
    const bool equal = lineText == winning.text;
    if (playType == PlayType::Straight) {
        return equal ? HitKind::Straight : HitKind::None;
    }
    const auto length = static_cast<std::size_t>(winning.digits.count);
    if (!IsBoxEquivalent(BuildTally(lineText, length), winning.tally)) {
        return HitKind::None;
    }
    // A box play gives Box even when the digits are also in the winning order.
    if (playType == PlayType::Box) {
        return HitKind::Box;
    }
    return equal ? HitKind::SetStraight : HitKind::SetBox;
}

// "\r\n<ストレート>\r\n".
std::string SectionHeading(HitKind category)
{
    return Sjis("\r\n<" + CategoryName(category).bytes + ">\r\n");
}

std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        // An overflowing product has no zero factor, so it is negative exactly when one of the two
        // signs is.
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return product;
}

std::int64_t SaturatingSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum can overflow only when both values have the same sign, so the sign of a alone
        // picks the limit.
        return a < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return sum;
}

std::string WithoutCommas(std::string_view text)
{
    // A comma byte is never part of a double-byte character, so bytes can be
    // dropped one by one.
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), [](char c) { return c != ','; });
    return kept;
}

} // namespace

std::span<const HitKind> PrizeCategories(Game game)
{
    if (game == Game::Numbers3) {
        return kPrizeCategories;
    }
    return kNumbers4Categories;
}

Utf8Text CategoryName(HitKind category)
{
    switch (category) {
    case HitKind::Straight:
        return {"ストレート"};
    case HitKind::Box:
        return {"ボックス"};
    case HitKind::SetStraight:
        return {"セットストレート"};
    case HitKind::SetBox:
        return {"セットボックス"};
    case HitKind::Mini:
        return {"ミニ"};
    case HitKind::None:
        break;
    }
    return {};
}

FieldRange PrizeField(HitKind category)
{
    return {CategoryName(category).bytes + "の賞金", 0, PrizeLimit(category)};
}

std::size_t CategoryCount(Game game)
{
    return PrizeCategories(game).size();
}

std::size_t CategoryIndex(HitKind category)
{
    // Straight (1) gives 0 and ミニ (5) gives 4. None would wrap around to a huge index, so callers
    // must rule it out first, as JudgeLines does.
    return static_cast<std::size_t>(category) - 1;
}

Judgement JudgeLines(const PatternList& lines, Game game, PlayType playType, std::string_view winningNumber)
{
    const WinningNumber winning = WinningNumberOf(winningNumber, game);
    Judgement judgement;
    judgement.hitKinds.reserve(lines.Size());
    for (const NumberPattern& line : lines) {
        const HitKind kind = JudgeLine(line, game, playType, winning);
        judgement.hitKinds.push_back(kind);
        if (kind != HitKind::None) {
            ++judgement.hitCounts[CategoryIndex(kind)];
        }
    }
    return judgement;
}

bool IsValidWinningNumber(std::string_view text, Game game)
{
    const FieldRange field = WinningNumberField(game);
    // The length is compared before the value because leading zeros count: "0042" has the right
    // length for ナンバーズ4, "42" does not.
    if (text.size() != field.digits) {
        return false;
    }
    const std::int64_t value = ReadLeadingInteger(text);
    return value >= field.minimum && value <= field.maximum;
}

FieldRange WinningNumberField(Game game)
{
    const auto digits = static_cast<std::size_t>(GameDigits(game).count);
    // Multiplies up to the first value with too many digits, then takes one off: four digits give
    // 10000 and so 9999, three give 999.
    std::int64_t highest = 1;
    for (std::size_t i = 0; i < digits; ++i) {
        highest *= kDigitCount;
    }
    return {"当選番号", 0, highest - 1, digits};
}

SjisText ResultText(const PatternList& lines, std::span<const HitKind> hitKinds, Game game, PlayType playType)
{
    // The shorter of the two lengths bounds the loop, so neither lines nor hitKinds is read past
    // its end.
    const std::size_t judged = std::min(lines.Size(), hitKinds.size());
    const DigitSpan digits = LineDigits(game, playType);
    std::string text;
    for (const HitKind category : PrizeCategories(game)) {
        text += SectionHeading(category);
        bool any = false;
        for (std::size_t i = 0; i < judged; ++i) {
            if (hitKinds[i] == category) {
                // The index i runs over the whole list, not over the hits, so a line keeps its
                // position in every section.
                text += FormatLineText(i, lines[i], digits);
                text += "\r\n";
                any = true;
            }
        }
        if (!any) {
            text += Sjis("なし\r\n");
        }
    }
    return {text};
}

std::int64_t PrizeTextValue(std::string_view text)
{
    return ReadLeadingInteger(WithoutCommas(text));
}

Amounts ComputeAmounts(const PerCategory<std::string>& prizeTexts, const PerCategory<int>& hitCounts)
{
    Amounts amounts;
    std::int64_t total = 0;
    // Runs over all five categories whatever the game; in ナンバーズ4 the ミニ hit count stays 0 and adds
    // nothing to the total.
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        const std::int64_t prize = PrizeTextValue(prizeTexts[k]);
        const std::int64_t amount = SaturatingProduct(prize, hitCounts[k]);
        // Adds the number, not the text with separators. A product already held at the 64-bit
        // limit keeps the total at that limit when further positive amounts come in.
        total = SaturatingSum(total, amount);
        amounts.categories[k] = InsertThousandsSeparators(std::to_string(amount));
    }
    amounts.total = InsertThousandsSeparators(std::to_string(total));
    return amounts;
}

std::int64_t PrizeLimit(HitKind category)
{
    return category == HitKind::Box ? kBoxPrizeLimit : kOtherPrizeLimit;
}

bool IsValidPrizeText(std::string_view text, HitKind category)
{
    // Digits only also rules out a sign, so the value is never negative.
    const std::string commaFree = WithoutCommas(text);
    // The limit itself is accepted: for a box prize "150,000,000" passes and "150,000,001" does
    // not.
    return std::ranges::all_of(commaFree, IsAsciiDigit) &&
           ReadLeadingInteger(commaFree) <= PrizeLimit(category);
}

} // namespace kestrun
