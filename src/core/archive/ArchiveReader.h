#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace kestrun {

// Why reading an archive stopped. Both mean the bytes are not a file the
// program wrote; callers report them with their own message.
enum class ArchiveError {
    UnexpectedEnd,  // a value, a text or an announced list runs past the end
    LengthTooLarge, // a text length that does not fit in 31 bits
    InvalidText,    // a UTF-16 text without a Shift-JIS form
};

// Reads the encodings written by ArchiveWriter from bytes held in memory.
// Every length and count is checked against what is left before anything is
// allocated, so a damaged file can never ask for a giant allocation.
class ArchiveReader
{
public:
    explicit ArchiveReader(std::string_view bytes) : m_bytes(bytes) {}
    // The reader only views the bytes; they must outlive it.
    explicit ArchiveReader(std::string&&) = delete;

    std::expected<std::int32_t, ArchiveError> ReadInt32();
    // Accepts the UTF-16 form too, converted to Shift-JIS. The text ends at
    // its first zero byte.
    std::expected<std::string, ArchiveError> ReadText();
    // An element count, checked against the bytes left: each element takes at
    // least minElementSize bytes.
    std::expected<std::size_t, ArchiveError> ReadCount(std::size_t minElementSize);

    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

private:
    std::expected<std::uint8_t, ArchiveError> ReadUInt8();
    std::expected<std::uint16_t, ArchiveError> ReadUInt16();
    std::expected<std::uint32_t, ArchiveError> ReadUInt32();
    std::expected<std::uint64_t, ArchiveError> ReadUInt64();
    // The length prefix; sets isUtf16 when it carries the UTF-16 marker, after
    // which a second prefix follows.
    std::expected<std::size_t, ArchiveError> ReadTextLength(bool& isUtf16);
    std::expected<std::string_view, ArchiveError> Take(std::size_t count);

    std::string_view m_bytes;
    std::size_t m_offset = 0;
};

} // namespace kestrun
