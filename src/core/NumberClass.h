#pragma once

#include "core/DigitTally.h"
#include "core/NumberPattern.h"

namespace kestrun {

enum class NumberClass {
    All,          // オール: one digit four times
    Triple,       // トリプル: one digit three times
    DoubleDouble, // ダブルダブル: two digits twice each
    Double,       // ダブル: exactly one digit twice
    Single,       // シングル: four different digits
};

NumberClass ClassifyTally(const DigitTally& tally);
NumberClass ClassifyNumber(const NumberPattern& pattern);

} // namespace kestrun
