#include "core/text/Sjis.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace kestrun {
namespace {

constexpr const char* kSjisCodeset = "CP932";
constexpr const char* kUtf8Codeset = "UTF-8";
// Explicit byte order, so iconv neither expects nor skips a byte order mark.
constexpr const char* kUtf16Codeset = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

constexpr std::size_t kIconvFailed = static_cast<std::size_t>(-1);

// One descriptor per conversion: an iconv descriptor keeps shift state and
// must not be shared between the worker threads that convert concurrently.
class IconvDescriptor
{
public:
    IconvDescriptor(const char* toCodeset, const char* fromCodeset)
        : m_descriptor(iconv_open(toCodeset, fromCodeset))
    {
        // A C library without the codeset is a broken installation, not bad input.
        if (m_descriptor == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) {
            throw std::system_error(errno, std::generic_category(), "iconv_open");
        }
    }
    IconvDescriptor(const IconvDescriptor&) = delete;
    IconvDescriptor& operator=(const IconvDescriptor&) = delete;
    ~IconvDescriptor() { iconv_close(m_descriptor); }

    // Converts what `input` points at (or, given null, writes the closing
    // shift sequence), growing `output` beyond `produced` as often as needed.
    bool Run(char** input, std::size_t* inputLeft, std::string& output, std::size_t& produced)
    {
        for (;;) {
            char* next = output.data() + produced;
            std::size_t outputLeft = output.size() - produced;
            const std::size_t result = iconv(m_descriptor, input, inputLeft, &next, &outputLeft);
            produced = output.size() - outputLeft;
            if (result != kIconvFailed) {
                return true;
            }
            if (errno != E2BIG) {
                // EILSEQ: invalid or unconvertible; EINVAL: cut off at the end.
                return false;
            }
            output.resize(output.size() * 2);
        }
    }

private:
    iconv_t m_descriptor;
};

std::expected<std::string, TextError> Convert(const char* toCodeset, const char* fromCodeset,
                                              std::string_view input)
{
    IconvDescriptor descriptor(toCodeset, fromCodeset);
    std::string output(input.size() + 16, '\0');
    std::size_t produced = 0;
    // iconv takes a non-const pointer but never writes through it.
    char* next = const_cast<char*>(input.data());
    std::size_t inputLeft = input.size();
    if (!descriptor.Run(&next, &inputLeft, output, produced) ||
        !descriptor.Run(nullptr, nullptr, output, produced)) {
        return std::unexpected(TextError::InvalidInput);
    }
    output.resize(produced);
    return output;
}

// A lead byte as the very last byte steps past the end, which ends the walk
// just as counting it as one byte would.
std::size_t SjisCharLength(std::string_view text, std::size_t position)
{
    return IsSjisLeadByte(static_cast<unsigned char>(text[position])) ? 2 : 1;
}

// The bytes of the UTF-8 character at `position`: those its lead byte claims
// when they are all there and continue it, else just the one byte.
std::size_t Utf8CharLength(std::string_view utf8, std::size_t position)
{
    const auto lead = static_cast<unsigned char>(utf8[position]);
    const std::size_t claimed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (claimed > utf8.size() - position) {
        return 1;
    }
    for (std::size_t i = 1; i < claimed; ++i) {
        if ((static_cast<unsigned char>(utf8[position + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return claimed;
}

} // namespace

std::expected<std::string, TextError> Utf8ToSjis(std::string_view utf8)
{
    return Convert(kSjisCodeset, kUtf8Codeset, utf8);
}

std::expected<std::string, TextError> SjisToUtf8(std::string_view sjis)
{
    return Convert(kUtf8Codeset, kSjisCodeset, sjis);
}

std::expected<std::string, TextError> Utf16ToSjis(std::u16string_view utf16)
{
    const std::string_view bytes(reinterpret_cast<const char*>(utf16.data()),
                                 utf16.size() * sizeof(char16_t));
    return Convert(kSjisCodeset, kUtf16Codeset, bytes);
}

std::string Sjis(std::string_view utf8Literal)
{
    auto sjis = Utf8ToSjis(utf8Literal);
    if (!sjis) {
        throw std::logic_error("literal without a CP932 form: " + std::string(utf8Literal));
    }
    return std::move(*sjis);
}

std::string Utf8ToSjisReplacing(std::string_view utf8)
{
    if (auto whole = Utf8ToSjis(utf8)) {
        return std::move(*whole);
    }
    // Character by character, so one stray byte costs only itself.
    std::string sjis;
    for (std::size_t position = 0; position < utf8.size();) {
        const std::size_t length = Utf8CharLength(utf8, position);
        const auto character = Utf8ToSjis(utf8.substr(position, length));
        sjis += character ? *character : "?";
        position += length;
    }
    return sjis;
}

Utf8Text Utf8Of(const SjisText& text)
{
    return {SjisToUtf8(text.bytes).value_or(text.bytes)};
}

SjisText SjisOf(const Utf8Text& text)
{
    return {Utf8ToSjisReplacing(text.bytes)};
}

std::size_t SjisFind(std::string_view text, std::string_view needle, std::size_t from)
{
    // Written so that no sum can wrap, whatever `from` is.
    for (std::size_t position = from; position <= text.size() && needle.size() <= text.size() - position;
         position += SjisCharLength(text, position)) {
        if (text.substr(position).starts_with(needle)) {
            return position;
        }
    }
    return std::string_view::npos;
}

std::string FoldFullWidthDigits(std::string_view sjis)
{
    // "０" to "９" are 0x82 0x4F to 0x82 0x58, "，" is 0x81 0x43.
    std::string folded;
    folded.reserve(sjis.size());
    for (std::size_t position = 0; position < sjis.size();) {
        const std::size_t length = SjisCharLength(sjis, position);
        const std::string_view character = sjis.substr(position, length);
        const auto trail = character.size() == 2 ? static_cast<unsigned char>(character[1]) : 0;
        if (character.size() == 2 && character[0] == '\x82' && trail >= 0x4F && trail <= 0x58) {
            folded += static_cast<char>('0' + (trail - 0x4F));
        } else if (character == "\x81\x43") {
            folded += ',';
        } else {
            folded += character;
        }
        position += length;
    }
    return folded;
}

} // namespace kestrun
