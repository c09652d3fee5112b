#pragma once

#include <array>
#include <cstddef>

#include "core/DigitTally.h"
#include "core/NumberPattern.h"

namespace kestrun {

// The classes of a number by how often its digits repeat. A ナンバーズ3
// number is a Triple (one digit three times), a Double or a Single.
enum class NumberClass {
    All,          // オール: one digit four times
    Triple,       // トリプル: one digit three times
    DoubleDouble, // ダブルダブル: two digits twice each
    Double,       // ダブル: exactly one digit twice
    Single,       // シングル: every digit different
};

// One entry per class, at ClassIndex; a game without a class leaves its entry
// unused.
inline constexpr std::size_t kNumberClassCount = 5;
template <class T> using PerClass = std::array<T, kNumberClassCount>;
constexpr std::size_t ClassIndex(NumberClass numberClass)
{
    return static_cast<std::size_t>(numberClass);
}

NumberClass ClassifyTally(const DigitTally& tally);
// The class of the number the span's digits make.
NumberClass ClassifyNumber(const NumberPattern& pattern, DigitSpan span = {});

} // namespace kestrun
