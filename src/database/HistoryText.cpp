/*
 * Turns the raw bytes of a history file into UTF-8 by trying the stricter reading first.
 * DecodeHistoryText refuses a NUL byte, then lets a byte-order mark or a pass through IsValidUtf8
 * settle the encoding, and converts from Shift-JIS only as the last resort. The validator walks
 * the bytes one sequence at a time, using the length and lower bound that LeadOf gives for each
 * lead byte.
 */
#include "database/HistoryText.h"

#include "core/text/Sjis.h"

namespace kestrun {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence a lead byte starts and the lowest code
// point it may encode (so overlong forms are refused); 0 for a byte that
// starts none.
struct Utf8Lead {
    int length;
    char32_t lowest;
};

Utf8Lead LeadOf(unsigned char byte)
{
    if (byte < 0x80) {
        return {1, 0};
    }
    if ((byte & 0xE0) == 0xC0) {
        return {2, 0x80};
    }
    if ((byte & 0xF0) == 0xE0) {
        return {3, 0x800};
    }
    if ((byte & 0xF8) == 0xF0) {
        return {4, 0x10000};
    }
    return {0, 0};
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const Utf8Lead form = LeadOf(lead);
        // The length is checked before a continuation byte is read, so a sequence cut off at the
        // end is refused instead of read past the view.
        if (form.length == 0 || at + static_cast<std::size_t>(form.length) > bytes.size()) {
            return false;
        }
        // The lead byte's payload: the bits below its length marker.
        const unsigned payloadMask = form.length == 1 ? 0x7Fu : 0x7Fu >> form.length;
        // For E3 81 82 the mask is 0x7F >> 3 = 0x0F, which leaves 3; the two following bytes add
        // six bits each, giving 0xC1 and then 0x3042.
        char32_t code = lead & payloadMask;
        for (int k = 1; k < form.length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // C0 80 decodes to 0, below the 0x80 a two-byte form must reach, so it is refused; so are
        // surrogates, which are not characters.
        if (code < form.lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        at += static_cast<std::size_t>(form.length);
    }
    return true;
}

std::expected<Utf8Text, SjisMessage> DecodeHistoryText(std::string_view bytes)
{
    if (bytes.find('\0') != std::string_view::npos) {
        return std::unexpected(SjisMessage{Sjis("テキストファイルではありません。")});
    }
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
        if (!IsValidUtf8(bytes)) {
            return std::unexpected(SjisMessage{Sjis("文字コードを判別できません。")});
        }
        return Utf8Text{std::string(bytes)};
    }
    // Has to come before the Shift-JIS attempt: many UTF-8 byte runs also read as Shift-JIS and
    // would turn into wrong characters without an error.
    if (IsValidUtf8(bytes)) {
        return Utf8Text{std::string(bytes)};
    }
    auto utf8 = SjisToUtf8(bytes);
    if (!utf8) {
        return std::unexpected(SjisMessage{Sjis("文字コードを判別できません。")});
    }
    return Utf8Text{std::move(*utf8)};
}

} // namespace kestrun
