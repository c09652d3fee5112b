/*
 * Checks the byte format that ArchiveWriter produces and ArchiveReader accepts, for texts, counts
 * and 32-bit integers. The round-trip tests compare the written bytes with literal ones before
 * reading them back, so a mistake shared by both classes cannot cancel itself out. The remaining
 * tests feed the reader handwritten bytes: UTF-16 texts, embedded zeros, and damaged lengths that
 * must give a particular ArchiveError.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/archive/ArchiveReader.h"
#include "core/archive/ArchiveWriter.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

// Takes ints so that values above 0x7F need no cast at the call, and appends one at a time so that
// zero bytes stay in the string.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values) {
        bytes.push_back(static_cast<char>(v));
    }
    return bytes;
}

struct PrefixCase {
    std::size_t length;
    std::string prefix;
};

class TextPrefixTest : public testing::TestWithParam<PrefixCase>
{
};

TEST_P(TextPrefixTest, WritesTheShortestPrefixAndReadsItBack)
{
    const std::string text(GetParam().length, 'a');
    ArchiveWriter writer;
    writer.WriteText(text);
    // The total size shows that the shortest form was chosen: a longer prefix could still read
    // back correctly.
    ASSERT_EQ(writer.Bytes().size(), GetParam().prefix.size() + text.size());
    EXPECT_EQ(writer.Bytes().substr(0, GetParam().prefix.size()), GetParam().prefix);

    ArchiveReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadText(), text);
    EXPECT_EQ(reader.Remaining(), 0u);
}

// Each pair straddles a change of form. Length 255 no longer fits one byte, as 0xFF announces a
// 16-bit length. Length 65534 would be 0xFFFE, the UTF-16 marker, so it moves to 32 bits. 190000
// is 0x2E630, stored low byte first as 30 E6 02 00.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, TextPrefixTest,
    testing::Values(PrefixCase{0, Bytes({0x00})}, PrefixCase{254, Bytes({0xFE})},
                    PrefixCase{255, Bytes({0xFF, 0xFF, 0x00})}, PrefixCase{65533, Bytes({0xFF, 0xFD, 0xFF})},
                    PrefixCase{65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
                    PrefixCase{190000, Bytes({0xFF, 0xFF, 0xFF, 0x30, 0xE6, 0x02, 0x00})}));

struct CountCase {
    std::size_t count;
    std::string bytes;
};

class CountEncodingTest : public testing::TestWithParam<CountCase>
{
};

TEST_P(CountEncodingTest, UsesTwoBytesBelow65535AndSixFromThere)
{
    ArchiveWriter writer;
    writer.WriteCount(GetParam().count);
    EXPECT_EQ(writer.Bytes(), GetParam().bytes);
    ArchiveReader reader(writer.Bytes());
    // No elements follow the count here, so an element size of 0 keeps the reader from refusing it
    // for lack of bytes.
    EXPECT_EQ(reader.ReadCount(0), GetParam().count);
}

// 0xFFFF announces the 32-bit form, so 65535 itself must use it.
INSTANTIATE_TEST_SUITE_P(Boundaries, CountEncodingTest,
                         testing::Values(CountCase{0, Bytes({0, 0})}, CountCase{1, Bytes({1, 0})},
                                         CountCase{65534, Bytes({0xFE, 0xFF})},
                                         CountCase{65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
                                         CountCase{70000, Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})}));

TEST(ArchiveTest, Int32IsLittleEndianTwosComplement)
{
    ArchiveWriter writer;
    writer.WriteInt32(1);
    writer.WriteInt32(-2);
    EXPECT_EQ(writer.Bytes(), Bytes({1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    ArchiveReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadInt32(), 1);
    EXPECT_EQ(reader.ReadInt32(), -2);
    // Both integers used up the eight bytes, so a third read reports the end.
    EXPECT_EQ(reader.ReadInt32(), std::unexpected(ArchiveError::UnexpectedEnd));
}

TEST(ArchiveTest, ReadsUtf16TextsAsShiftJis)
{
    // 0xFF, marker 0xFFFE, then a second prefix with the unit count: "ソ表" and "1".
    const std::string bytes = Bytes({0xFF, 0xFE, 0xFF, 0x03, 0xBD, 0x30, 0x68, 0x88, 0x31, 0x00});
    ArchiveReader reader(bytes);
    EXPECT_EQ(reader.ReadText(), Sjis("ソ表1"));
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ArchiveTest, TextEndsAtItsFirstZeroByte)
{
    const std::string bytes = Bytes({0x04, 'a', 'b', 0, 'c', 0x01, 'z'});
    ArchiveReader reader(bytes);
    EXPECT_EQ(reader.ReadText(), "ab");
    // The first text still consumes its four announced bytes, including the 'c' after the zero;
    // otherwise this read would start in the wrong place.
    EXPECT_EQ(reader.ReadText(), "z");
}

TEST(ArchiveTest, DamagedLengthsAndCountsFailBeforeAllocating)
{
    struct Case {
        const char* name;
        std::string bytes;
        ArchiveError error;
    };
    // The 64-bit length 2^32 has zero low 32 bits, so cutting it to 32 bits would pass it off as
    // an empty text.
    const Case textCases[] = {
        {"text longer than the rest", Bytes({0x05, 'a', 'b'}), ArchiveError::UnexpectedEnd},
        {"prefix cut short", Bytes({0xFF, 0x10}), ArchiveError::UnexpectedEnd},
        {"32-bit length of 2 GiB", Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}),
         ArchiveError::LengthTooLarge},
        {"64-bit length beyond 31 bits",
         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0}),
         ArchiveError::LengthTooLarge},
        {"64-bit length larger than the file",
         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0, 0, 0, 0, 0, 0, 0}),
         ArchiveError::UnexpectedEnd},
        {"UTF-16 units past the end", Bytes({0xFF, 0xFE, 0xFF, 0x20, 0x41, 0x00}),
         ArchiveError::UnexpectedEnd},
        {"UTF-16 lone surrogate", Bytes({0xFF, 0xFE, 0xFF, 0x01, 0x00, 0xD8}), ArchiveError::InvalidText},
    };
    for (const Case& c : textCases) {
        ArchiveReader reader(c.bytes);
        EXPECT_EQ(reader.ReadText(), std::unexpected(c.error)) << c.name;
    }

    // 65,536 sixteen-byte elements announced in a file of a few bytes.
    const std::string tooMany = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 1, 2, 3});
    // At 16 bytes each the elements would need 1 MiB, but three bytes remain.
    ArchiveReader counts(tooMany);
    EXPECT_EQ(counts.ReadCount(16), std::unexpected(ArchiveError::UnexpectedEnd));
    // Two 4-byte elements need exactly the eight bytes left, so an exact fit is accepted.
    const std::string twoInts = Bytes({0x02, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    ArchiveReader fits(twoInts);
    EXPECT_EQ(fits.ReadCount(4), 2u);
}

} // namespace
} // namespace kestrun
