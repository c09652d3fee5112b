/*
 * Appends each value to one growing byte string, low byte first, with the wider integers split
 * into 16-bit writes. Texts and counts get a prefix sized to their value, where an all-ones field
 * says that a wider one follows.
 */
#include "core/archive/ArchiveWriter.h"

namespace kestrun {

void ArchiveWriter::WriteUInt16(std::uint16_t value)
{
    m_bytes.push_back(static_cast<char>(value & 0xFFu));
    m_bytes.push_back(static_cast<char>(value >> 8));
}

void ArchiveWriter::WriteUInt32(std::uint32_t value)
{
    WriteUInt16(static_cast<std::uint16_t>(value & 0xFFFFu));
    WriteUInt16(static_cast<std::uint16_t>(value >> 16));
}

void ArchiveWriter::WriteInt32(std::int32_t value)
{
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void ArchiveWriter::WriteText(std::string_view text)
{
    const std::size_t length = text.size();
    if (length < 0xFF) {
        m_bytes.push_back(static_cast<char>(length));
    } else if (length < 0xFFFE) {
        // 0xFFFE and 0xFFFF as a 16-bit length are markers, so they need the long form.
        m_bytes.push_back('\xFF');
        // A length of 300 is written as FF 2C 01.
        WriteUInt16(static_cast<std::uint16_t>(length));
    } else {
        m_bytes.push_back('\xFF');
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<std::uint32_t>(length));
    }
    m_bytes.append(text);
}

// 65535 itself takes the long form, FF FF FF FF 00 00, because a short 0xFFFF is the sign for it.
void ArchiveWriter::WriteCount(std::size_t count)
{
    if (count < 0xFFFF) {
        WriteUInt16(static_cast<std::uint16_t>(count));
    } else {
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<std::uint32_t>(count));
    }
}

} // namespace kestrun
