#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FieldRange.h"
#include "core/Game.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The outcome of judging one line, stored as a 32-bit integer per line.
enum class HitKind : std::int32_t { None = 0, Straight = 1, Box = 2, SetStraight = 3, SetBox = 4, Mini = 5 };

// The prize categories in the order of every result and amount: straight,
// box, set-straight, set-box and, in ナンバーズ3 only, ミニ. A category's index
// is its hit kind's value − 1.
inline constexpr std::array<HitKind, 5> kPrizeCategories{
    HitKind::Straight, HitKind::Box, HitKind::SetStraight, HitKind::SetBox, HitKind::Mini};

// A value per category of either game; ナンバーズ4 leaves the ミニ entry at
// its initial value.
template <class T> using PerCategory = std::array<T, kPrizeCategories.size()>;

// The categories the game pays: the first four, or all five in ナンバーズ3.
std::span<const HitKind> PrizeCategories(Game game);
// How many they are: a PerCategory array's entries 0 .. CategoryCount − 1.
std::size_t CategoryCount(Game game);

// The category's name: "ストレート", "ボックス", "セットストレート",
// "セットボックス" or "ミニ".
Utf8Text CategoryName(HitKind category);

// A category's prize field as a refusal names it: "ストレートの賞金: 0〜400,000,000".
FieldRange PrizeField(HitKind category);

// The entries of the game's categories in a PerCategory array.
template <class T> std::span<T> EntriesOf(PerCategory<T>& values, Game game)
{
    return std::span<T>(values).first(CategoryCount(game));
}
template <class T> std::span<const T> EntriesOf(const PerCategory<T>& values, Game game)
{
    return std::span<const T>(values).first(CategoryCount(game));
}

// The index of a category (any kind but None) in a PerCategory array.
std::size_t CategoryIndex(HitKind category);

struct Judgement {
    std::vector<HitKind> hitKinds; // one per line, in line order
    PerCategory<int> hitCounts{};
};

// A line whose number text equals the winning number hits as straight, box
// or set-straight by the play type; another order of the same digits hits as
// box or set-box; a straight play hits only with the equal line. A ミニ line
// hits when its two digits equal the winning number's 十の位 and 一の位.
Judgement JudgeLines(const PatternList& lines, Game game, PlayType playType, std::string_view winningNumber);

// As many characters as the game has digits (four, or three) whose leading
// integer lies in 0..9999 (0..999).
bool IsValidWinningNumber(std::string_view text, Game game);

// The winning number of the game as a refusal names it: "当選番号: 0000〜9999"
// ("000〜999").
FieldRange WinningNumberField(Game game);

// The sections of the result, one per category of the game, each a heading
// and the hit lines of its category with their positions in the whole list,
// or "なし". Hit kinds read from a file may be fewer than the lines; lines
// without a hit kind are left out.
SjisText ResultText(const PatternList& lines, std::span<const HitKind> hitKinds, Game game,
                    PlayType playType);

struct Amounts {
    PerCategory<std::string> categories; // with thousands separators
    std::string total;                   // with thousands separators
};

// The price of one purchase line in yen.
inline constexpr long long kLinePrice = 200;

// A prize text's yen: commas ignored, read as a leading integer.
std::int64_t PrizeTextValue(std::string_view text);

// Each category's prize per line (commas ignored, read as a leading integer)
// times its hit count, and their sum. Products and sum saturate at the 64-bit
// limits instead of wrapping: prize texts that skipped the field checks (a
// download, an opened plan) may hold any value.
Amounts ComputeAmounts(const PerCategory<std::string>& prizeTexts, const PerCategory<int>& hitCounts);

// The highest prize per line a field accepts.
std::int64_t PrizeLimit(HitKind category);

// The prize field accepts a text that, with its commas removed, holds only
// ASCII digits and whose value does not exceed the category's limit.
bool IsValidPrizeText(std::string_view text, HitKind category);

} // namespace kestrun
