/*
 * Decodes little-endian values from a byte view, moving one shared offset forward. Everything read
 * passes through Take, which does the bounds check, and the wider integers are built from the
 * narrower reads. Texts and counts start with a short prefix whose highest value announces a wider
 * one. Errors are handed up unchanged, and a failed read does not rewind: the parts already taken
 * stay consumed, so a caller cannot simply retry from the same place.
 */
#include "core/archive/ArchiveReader.h"

#include "core/text/Sjis.h"

namespace kestrun {

namespace {

constexpr std::uint64_t kMaxTextLength = 0x7FFFFFFF;

// Without a zero byte, find gives npos and substr keeps the whole text.
std::string UpToFirstZero(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

} // namespace

std::expected<std::string_view, ArchiveError> ArchiveReader::Take(std::size_t count)
{
    // Comparing with what is left, not adding count to the offset first, keeps a huge count from
    // wrapping round. On failure the offset stays put.
    if (count > Remaining()) {
        return std::unexpected(ArchiveError::UnexpectedEnd);
    }
    const std::string_view taken = m_bytes.substr(m_offset, count);
    m_offset += count;
    return taken;
}

std::expected<std::uint8_t, ArchiveError> ArchiveReader::ReadUInt8()
{
    const auto bytes = Take(1);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    return static_cast<std::uint8_t>((*bytes)[0]);
}

std::expected<std::uint16_t, ArchiveError> ArchiveReader::ReadUInt16()
{
    const auto bytes = Take(2);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    // Each char goes through uint8_t first: where char is signed, a low byte of 0x80 or more would
    // otherwise spread its sign over the high byte.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>((*bytes)[0]) |
                                      static_cast<std::uint8_t>((*bytes)[1]) << 8);
}

std::expected<std::uint32_t, ArchiveError> ArchiveReader::ReadUInt32()
{
    const auto low = ReadUInt16();
    // When the first half failed, its error is copied into high, so the one test below covers both
    // halves.
    const auto high = low ? ReadUInt16() : low;
    if (!high) {
        return std::unexpected(high.error());
    }
    return std::uint32_t{*low} | std::uint32_t{*high} << 16;
}

std::expected<std::uint64_t, ArchiveError> ArchiveReader::ReadUInt64()
{
    const auto low = ReadUInt32();
    const auto high = low ? ReadUInt32() : low;
    if (!high) {
        return std::unexpected(high.error());
    }
    return std::uint64_t{*low} | std::uint64_t{*high} << 32;
}

std::expected<std::int32_t, ArchiveError> ArchiveReader::ReadInt32()
{
    const auto value = ReadUInt32();
    if (!value) {
        return std::unexpected(value.error());
    }
    return static_cast<std::int32_t>(*value);
}

// Widens step by step: one byte, then 16, 32 and 64 bits, each step taken when the previous field
// is all ones. The bytes FF 2C 01 give 0x012C, a length of 300.
std::expected<std::size_t, ArchiveError> ArchiveReader::ReadTextLength(bool& isUtf16)
{
    const auto shortLength = ReadUInt8();
    if (!shortLength || *shortLength < 0xFF) {
        return shortLength;
    }
    const auto mediumLength = ReadUInt16();
    if (!mediumLength) {
        return std::unexpected(mediumLength.error());
    }
    // Testing isUtf16 limits the recursion to one level; after the marker, a second 0xFFFE counts
    // as the plain length 65534.
    if (*mediumLength == 0xFFFE && !isUtf16) {
        // The UTF-16 marker: a second prefix of the same kind gives the unit count.
        isUtf16 = true;
        return ReadTextLength(isUtf16);
    }
    if (*mediumLength < 0xFFFF) {
        return *mediumLength;
    }
    const auto longLength = ReadUInt32();
    if (!longLength) {
        return std::unexpected(longLength.error());
    }
    std::uint64_t length = *longLength;
    if (length == 0xFFFFFFFF) {
        const auto hugeLength = ReadUInt64();
        if (!hugeLength) {
            return std::unexpected(hugeLength.error());
        }
        length = *hugeLength;
    }
    if (length > kMaxTextLength) {
        return std::unexpected(ArchiveError::LengthTooLarge);
    }
    return static_cast<std::size_t>(length);
}

std::expected<std::string, ArchiveError> ArchiveReader::ReadText()
{
    bool isUtf16 = false;
    const auto length = ReadTextLength(isUtf16);
    if (!length) {
        return std::unexpected(length.error());
    }
    if (!isUtf16) {
        const auto bytes = Take(*length);
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        return UpToFirstZero(*bytes);
    }
    // Halving the remainder avoids overflow in doubling the length; 5 bytes left allow 2 units. It
    // also ensures that the Take below succeeds, which is why its result is used untested.
    if (*length > Remaining() / 2) {
        return std::unexpected(ArchiveError::UnexpectedEnd);
    }
    const auto bytes = Take(*length * 2);
    std::u16string units(*length, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<std::uint8_t>((*bytes)[2 * i]) |
                                         static_cast<std::uint8_t>((*bytes)[2 * i + 1]) << 8);
    }
    const auto converted = Utf16ToSjis(units);
    if (!converted) {
        return std::unexpected(ArchiveError::InvalidText);
    }
    return UpToFirstZero(*converted);
}

std::expected<std::size_t, ArchiveError> ArchiveReader::ReadCount(std::size_t minElementSize)
{
    const auto shortCount = ReadUInt16();
    if (!shortCount) {
        return std::unexpected(shortCount.error());
    }
    std::size_t count = *shortCount;
    if (count == 0xFFFF) {
        const auto longCount = ReadUInt32();
        if (!longCount) {
            return std::unexpected(longCount.error());
        }
        count = *longCount;
    }
    // With 10 bytes left and elements of at least 4, a count of 3 is refused, as 10 / 4 is 2. A
    // minimum of 0 skips the test and leaves the count unbounded by the data.
    if (minElementSize > 0 && count > Remaining() / minElementSize) {
        return std::unexpected(ArchiveError::UnexpectedEnd);
    }
    return count;
}

} // namespace kestrun
