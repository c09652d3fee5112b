#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text/TypedText.h"

namespace kestrun {

// A number field as a refusal names it: its caption and the values it takes.
struct FieldRange {
    std::string label; // UTF-8, as the window captions the field
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    // The digits every value is written with ("0000"), 0 for as many as it needs.
    std::size_t digits = 0;

    friend bool operator==(const FieldRange&, const FieldRange&) = default;
};

// "口数: 1〜100", "開催回: 1〜999,999,999", "当選番号: 0000〜9999". Built in
// UTF-8: the wave dash would come back from Shift-JIS as a full-width tilde.
Utf8Text RangeLine(const FieldRange& field);

// The message with the field's range line under it.
Utf8Text NamingField(const SjisText& message, const FieldRange& field);

// The one refusal of a number outside the range of a check the window makes
// of its own: "入力された数値は正しくありません。" and the range line.
Utf8Text InvalidNumberFor(const FieldRange& field);

} // namespace kestrun
