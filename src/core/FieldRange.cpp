/*
 * Builds the texts that name a number field and its range in UTF-8, converting a Shift-JIS message
 * before joining it to the range line.
 */
#include "core/FieldRange.h"

#include "core/DecimalText.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

std::string ValueText(std::int64_t value, std::size_t digits)
{
    if (digits == 0) {
        return GroupedNumberText(value);
    }
    std::string text = std::to_string(value);
    // Pads on the left only: 0 with four digits becomes "0000", and a longer text stays as it is.
    text.insert(0, text.size() < digits ? digits - text.size() : 0, '0');
    return text;
}

} // namespace

Utf8Text RangeLine(const FieldRange& field)
{
    return {field.label + ": " + ValueText(field.minimum, field.digits) + "〜" +
            ValueText(field.maximum, field.digits)};
}

Utf8Text NamingField(const SjisText& message, const FieldRange& field)
{
    return {Utf8Of(message).bytes + "\n" + RangeLine(field).bytes};
}

Utf8Text InvalidNumberFor(const FieldRange& field)
{
    return NamingField({Sjis("入力された数値は正しくありません。")}, field);
}

} // namespace kestrun
