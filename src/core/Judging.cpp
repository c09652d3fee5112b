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

struct WinningNumber {
    std::string_view text;
    DigitTally tally;
};

HitKind JudgeLine(const NumberPattern& line, PlayType playType, const WinningNumber& winning)
{
    const std::string lineText = NumberText(line);
    const bool equal = lineText == winning.text;
    if (playType == PlayType::Straight) {
        return equal ? HitKind::Straight : HitKind::None;
    }
    if (!IsBoxEquivalent(BuildTally(lineText), winning.tally)) {
        return HitKind::None;
    }
    if (playType == PlayType::Box) {
        return HitKind::Box;
    }
    return equal ? HitKind::SetStraight : HitKind::SetBox;
}

std::string SectionHeading(HitKind category)
{
    switch (category) {
    case HitKind::Straight:
        return Sjis("\r\n<ストレート>\r\n");
    case HitKind::Box:
        return Sjis("\r\n<ボックス>\r\n");
    case HitKind::SetStraight:
        return Sjis("\r\n<セットストレート>\r\n");
    case HitKind::SetBox:
        return Sjis("\r\n<セットボックス>\r\n");
    case HitKind::None:
        break;
    }
    return {};
}

std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return product;
}

std::int64_t SaturatingSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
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

std::size_t CategoryIndex(HitKind category)
{
    return static_cast<std::size_t>(category) - 1;
}

Judgement JudgeLines(const PatternList& lines, PlayType playType, std::string_view winningNumber)
{
    const WinningNumber winning{winningNumber, BuildTally(winningNumber)};
    Judgement judgement;
    judgement.hitKinds.reserve(lines.Size());
    for (const NumberPattern& line : lines) {
        const HitKind kind = JudgeLine(line, playType, winning);
        judgement.hitKinds.push_back(kind);
        if (kind != HitKind::None) {
            ++judgement.hitCounts[CategoryIndex(kind)];
        }
    }
    return judgement;
}

namespace {

constexpr std::size_t kWinningNumberLength = 4;
constexpr std::int64_t kHighestNumber = 9999;

} // namespace

bool IsValidWinningNumber(std::string_view text)
{
    if (text.size() != kWinningNumberLength) {
        return false;
    }
    const std::int64_t value = ReadLeadingInteger(text);
    return value >= 0 && value <= kHighestNumber;
}

FieldRange WinningNumberField()
{
    return {"当選番号", 0, kHighestNumber, kWinningNumberLength};
}

SjisText ResultText(const PatternList& lines, std::span<const HitKind> hitKinds)
{
    const std::size_t judged = std::min(lines.Size(), hitKinds.size());
    std::string text;
    for (const HitKind category : kPrizeCategories) {
        text += SectionHeading(category);
        bool any = false;
        for (std::size_t i = 0; i < judged; ++i) {
            if (hitKinds[i] == category) {
                text += FormatLineText(i, lines[i]);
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
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        const std::int64_t prize = PrizeTextValue(prizeTexts[k]);
        const std::int64_t amount = SaturatingProduct(prize, hitCounts[k]);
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
    return std::ranges::all_of(commaFree, IsAsciiDigit) &&
           ReadLeadingInteger(commaFree) <= PrizeLimit(category);
}

} // namespace kestrun
