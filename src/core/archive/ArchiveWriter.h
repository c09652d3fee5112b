#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrun {

// Writes the three byte encodings both file formats are made of: int32, text
// with a 1-, 3- or 7-byte length prefix, and the element count. Little-endian
// throughout, no padding.
class ArchiveWriter
{
public:
    void WriteInt32(std::int32_t value);
    // Shift-JIS bytes, written as they stand with no terminator.
    void WriteText(std::string_view text);
    void WriteCount(std::size_t count);

    const std::string& Bytes() const { return m_bytes; }

private:
    void WriteUInt16(std::uint16_t value);
    void WriteUInt32(std::uint32_t value);

    std::string m_bytes;
};

} // namespace kestrun
