/*
 * Checks the conversions between UTF-8, UTF-16 and Shift-JIS, and the string functions that must
 * not mistake the second byte of a character for ASCII. The plain conversions return either the
 * text or TextError::InvalidInput, while the typed ones, Utf8Of and SjisOf, give a text in every
 * case tested. Most tests are tables of byte strings run through one comparison, with a name per
 * case where the bytes would be hard to read in a report.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text/Format.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

using namespace std::string_view_literals;

// Serves both as the "not found" result and as a start offset beyond any text.
constexpr auto npos = std::string_view::npos;

// Names the test after its case. It fits any case type with a name member; GoogleTest demands that
// the names be unique within a suite and hold only letters, digits and underscores.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& tested)
{
    return tested.param.name;
}

// The same text in all three encodings; the CP932 bytes were taken from iconv.
struct Encodings {
    const char* name;
    // The views point at string literals, which live for the whole program, so the cases can be
    // copied freely.
    std::string_view utf8;
    std::u16string_view utf16;
    std::string_view sjis;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. It prints the name in place of raw bytes.
void PrintTo(const Encodings& encodings, std::ostream* out)
{
    *out << encodings.name;
}

class SjisConversionTest : public testing::TestWithParam<Encodings>
{
};

TEST_P(SjisConversionTest, Utf8ToSjisGivesTheExactBytes)
{
    // The result equals a plain text only if the conversion succeeded, so an error fails here too.
    EXPECT_EQ(Utf8ToSjis(GetParam().utf8), GetParam().sjis);
}

TEST_P(SjisConversionTest, SjisToUtf8GivesTheTextBack)
{
    EXPECT_EQ(SjisToUtf8(GetParam().sjis), GetParam().utf8);
}

TEST_P(SjisConversionTest, TypedTextsConvertBothWays)
{
    const SjisText sjis{std::string(GetParam().sjis)};
    const Utf8Text utf8{std::string(GetParam().utf8)};
    // The typed functions return the text itself and no error, and the argument type fixes the
    // direction.
    EXPECT_EQ(Utf8Of(sjis), utf8);
    EXPECT_EQ(SjisOf(utf8), sjis);
}

TEST_P(SjisConversionTest, Utf16ToSjisGivesTheExactBytes)
{
    EXPECT_EQ(Utf16ToSjis(GetParam().utf16), GetParam().sjis);
}

// The bytes of "ナンバーズ4" are split before the 4 because a hex escape takes all hex digits that
// follow: "\x59" and "4" in one literal would read as \x594.
INSTANTIATE_TEST_SUITE_P(Texts, SjisConversionTest,
                         testing::Values(
                             // Trail bytes that are ASCII backslash and braces.
                             Encodings{"TrailBackslash", "ソ表", u"ソ表", "\x83\x5c\x95\x5c"sv},
                             Encodings{"TrailBraces", "ボマ", u"ボマ", "\x83\x7b\x83\x7d"sv},
                             Encodings{"FullWidthSpace", "円　×", u"円　×", "\x89\x7e\x81\x40\x81\x7e"sv},
                             Encodings{"FullWidthTilde", "～", u"～", "\x81\x60"sv},
                             Encodings{"Mixed", "ナンバーズ4", u"ナンバーズ4",
                                       "\x83\x69\x83\x93\x83\x6f\x81\x5b\x83\x59"
                                       "4"sv},
                             Encodings{"AsciiKeepsBackslash", "\\{}%", u"\\{}%", "\\{}%"sv},
                             Encodings{"HalfWidthKatakana", "ｱ", u"ｱ", "\xb1"sv},
                             Encodings{"Empty", "", u"", ""sv}),
                         CaseName<Encodings>);

// A text far longer than any first guess at the output size, in the direction
// that grows (one byte of half-width katakana becomes three of UTF-8).
TEST(SjisConversionGrowthTest, LongTextsConvertWhole)
{
    // Each round adds 3 bytes of Shift-JIS and 6 of UTF-8, so 15000 bytes have to become 30000. A
    // conversion that stopped at a buffer of the input's size would lose half of the text.
    std::string utf8;
    std::string sjis;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "ｱソ";
        sjis += "\xb1\x83\x5c";
    }
    EXPECT_EQ(SjisToUtf8(sjis), utf8);
    EXPECT_EQ(Utf8ToSjis(utf8), sjis);
}

class InvalidSjisTest : public testing::TestWithParam<std::string_view>
{
};

TEST_P(InvalidSjisTest, IsRejected)
{
    // One bad byte rejects the whole text; the valid "ソ" in front of a cut-off lead byte is not
    // returned on its own.
    EXPECT_EQ(SjisToUtf8(GetParam()), std::unexpected(TextError::InvalidInput));
}

TEST_P(InvalidSjisTest, GoesAsItIsIntoATypedUtf8Text)
{
    // The typed conversion has no way to report an error, so bytes that are not Shift-JIS pass
    // through unchanged.
    EXPECT_EQ(Utf8Of(SjisText{std::string(GetParam())}), Utf8Text{std::string(GetParam())});
}

INSTANTIATE_TEST_SUITE_P(Bytes, InvalidSjisTest,
                         testing::Values("\x81"sv,           // lead byte cut off at the end
                                         "\x83\x5c\x81"sv,   // the same after a valid character
                                         "\x85\x40"sv,       // unassigned row
                                         "\xa0"sv, "\x80"sv, // never a character
                                         "\xfd"sv,           // beyond the last lead byte
                                         "\x81\x7f"sv,       // 0x7F is no trail byte
                                         "\x81\x20"sv,       // nor is a byte below 0x40
                                         "\xeb\x40"sv,       // unassigned lead byte
                                         "a\x81\x7f"
                                         "b"sv));

class InvalidUtf8Test : public testing::TestWithParam<std::string_view>
{
};

TEST_P(InvalidUtf8Test, IsRejected)
{
    // Malformed bytes and valid characters without a CP932 form give the same error, so a caller
    // cannot tell them apart.
    EXPECT_EQ(Utf8ToSjis(GetParam()), std::unexpected(TextError::InvalidInput));
}

INSTANTIATE_TEST_SUITE_P(Bytes, InvalidUtf8Test,
                         testing::Values("\xff"sv,             // never in UTF-8
                                         "\xc0\xaf"sv,         // overlong slash
                                         "\xe3\x82"sv,         // cut off at the end
                                         "\xed\xa0\x80"sv,     // an encoded surrogate
                                         "\xf0\x9f\x98\x80"sv, // emoji: valid, but no CP932 form
                                         "\xe3\x82\xbd\xf0\x9f\x98\x80"sv)); // the same after "ソ"

class InvalidUtf16Test : public testing::TestWithParam<std::u16string_view>
{
};

TEST_P(InvalidUtf16Test, IsRejected)
{
    EXPECT_EQ(Utf16ToSjis(GetParam()), std::unexpected(TextError::InvalidInput));
}

// Together they encode U+1F600: 0x10000 + (0x3D << 10) + 0x200. The arrays below take the pair
// apart, reverse it or keep it whole.
constexpr char16_t kHigh = 0xD83D;
constexpr char16_t kLow = 0xDE00;
// These arrays have no terminating zero, so each view below must state its exact length.
constexpr char16_t kLoneHighAtEnd[] = {u'A', kHigh};
constexpr char16_t kHighBeforeLetter[] = {kHigh, u'A'};
constexpr char16_t kLoneLow[] = {u'ソ', kLow, u'A'};
constexpr char16_t kReversedPair[] = {kLow, kHigh};
constexpr char16_t kEmoji[] = {kHigh, kLow};

// The number beside each array is its count of units and has to change with it.
INSTANTIATE_TEST_SUITE_P(Units, InvalidUtf16Test,
                         testing::Values(std::u16string_view(kLoneHighAtEnd, 2),
                                         std::u16string_view(kHighBeforeLetter, 2),
                                         std::u16string_view(kLoneLow, 3),
                                         std::u16string_view(kReversedPair, 2),
                                         // A proper pair, but the character has no CP932 form.
                                         std::u16string_view(kEmoji, 2)));

TEST(SjisLiteralTest, ConvertsOrThrows)
{
    EXPECT_EQ(Sjis("ソ表"), "\x83\x5c\x95\x5c");
    // Text without a CP932 form and malformed UTF-8 both throw, since Sjis returns a plain string
    // and has no other way to fail.
    EXPECT_THROW(Sjis("\xf0\x9f\x98\x80"), std::logic_error);
    EXPECT_THROW(Sjis("\xff"), std::logic_error);
}

struct ReplacingCase {
    const char* name;
    std::string_view utf8;
    std::string_view sjis;
};

void PrintTo(const ReplacingCase& replacingCase, std::ostream* out)
{
    *out << replacingCase.name;
}

class Utf8ToSjisReplacingTest : public testing::TestWithParam<ReplacingCase>
{
};

TEST_P(Utf8ToSjisReplacingTest, GivesOneQuestionMarkPerCharacterWithoutAForm)
{
    // Unlike Utf8ToSjis this gives a text in each case, with "?" where that one would report an
    // error.
    EXPECT_EQ(Utf8ToSjisReplacing(GetParam().utf8), GetParam().sjis);
}

TEST_P(Utf8ToSjisReplacingTest, SjisOfATypedTextReplacesTheSame)
{
    // SjisOf falls back on replacement, whereas Utf8Of keeps invalid bytes as they are.
    EXPECT_EQ(SjisOf(Utf8Text{std::string(GetParam().utf8)}), SjisText{std::string(GetParam().sjis)});
}

// Malformed input is counted byte by byte: \xff\xfe\x80 gives three marks and the cut-off \xe3\x82
// gives two. An encoded surrogate is the exception, with one mark for its three bytes. A lead byte
// before ASCII costs only itself, so the "ab" after \xe3 survives.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToSjisReplacingTest,
                         testing::Values(ReplacingCase{"ConvertibleWhole", "/home/ソ表/plan.krn"sv,
                                                       "/home/\x83\x5c\x95\x5c/plan.krn"sv},
                                         ReplacingCase{"Emoji", "/tmp/\xf0\x9f\x98\x80ソ.krn"sv,
                                                       "/tmp/?\x83\x5c.krn"sv},
                                         ReplacingCase{"StrayBytes",
                                                       "a\xff\xfe\x80"
                                                       "b"sv,
                                                       "a???b"sv},
                                         ReplacingCase{"LeadBeforeAscii",
                                                       "\xe3"
                                                       "ab"sv,
                                                       "?ab"sv},
                                         ReplacingCase{"CutOffAtTheEnd", "ソ\xe3\x82"sv, "\x83\x5c??"sv},
                                         ReplacingCase{"EncodedSurrogate", "\xed\xa0\x80x"sv, "?x"sv}),
                         CaseName<ReplacingCase>);

struct FindCase {
    const char* name;
    std::string_view text;
    std::string_view needle;
    // A byte offset into the text, like the result. It has to be a character start for the scan to
    // read the bytes correctly.
    std::size_t from;
    std::size_t expected;
};

void PrintTo(const FindCase& findCase, std::ostream* out)
{
    *out << findCase.name;
}

class SjisFindTest : public testing::TestWithParam<FindCase>
{
};

TEST_P(SjisFindTest, FindsOnlyAtCharacterStarts)
{
    const FindCase& c = GetParam();
    // The scan steps by whole characters. In 83 5C 5C the backslash is found at 2, because the 5C
    // at 1 belongs to "ソ". Searching 83 5C 83 5C 5C for 83 5C 5C fails at 0 on the third byte and
    // succeeds at 2. Results count from the start of the text, not from the given offset. An empty
    // needle matches at the offset itself, up to and including the end of the text.
    EXPECT_EQ(SjisFind(c.text, c.needle, c.from), c.expected);
}

// "ソ" 83 5C, "表" 95 5C, "ボ" 83 7B, "マ" 83 7D, "ｱ" B1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SjisFindTest,
    testing::Values(FindCase{"BackslashTrailNotMatched", "\x83\x5c\x95\x5c\x83\x7b"sv, "\\", 0, npos},
                    FindCase{"BraceTrailNotMatched", "\x83\x5c\x95\x5c\x83\x7b"sv, "{", 0, npos},
                    FindCase{"NeedleAcrossCharactersNotMatched", "\x83\x5c\x95\x5c"sv, "\x5c\x95"sv, 0, npos},
                    FindCase{"BackslashAfterDoubleByte", "\x83\x5c\\"sv, "\\", 0, 2},
                    FindCase{"BraceAfterDoubleByte", "\x83\x7d}"sv, "}", 0, 2},
                    FindCase{"DoubleByteNeedle", "\x83\x5c\x95\x5c"sv, "\x95\x5c"sv, 0, 2},
                    FindCase{"PartialMatchThenMatch", "\x83\x5c\x83\x5c\\"sv, "\x83\x5c\\"sv, 0, 2},
                    FindCase{"HalfWidthKatakanaIsSingleByte", "\xb1\\"sv, "\\", 0, 1},
                    FindCase{"LoneLeadByteAtEnd", "\xb1\x83"sv, "\x83"sv, 0, 1},
                    FindCase{"FromOnMatch", "\x83\x5c\\\x83\x5c\\"sv, "\\", 2, 2},
                    FindCase{"FromSkipsEarlierMatch", "\x83\x5c\\\x83\x5c\\"sv, "\\", 3, 5},
                    FindCase{"FromAtEnd", "\x83\x5c\\"sv, "\\", 3, npos},
                    FindCase{"FromBeyondEnd", "ab"sv, "b", npos, npos},
                    FindCase{"NeedleLongerThanText", "ab"sv, "abc", 0, npos},
                    FindCase{"EmptyNeedleAtFrom", "\x83\x5c\\"sv, "", 2, 2},
                    FindCase{"EmptyNeedleAtEnd", "\x83\x5c\\"sv, "", 3, 3},
                    FindCase{"EmptyNeedleBeyondEnd", "\x83\x5c\\"sv, "", 4, npos},
                    FindCase{"EmptyText", ""sv, "\\", 0, npos}),
    CaseName<FindCase>);

TEST(FormatTest, FormatsShiftJisFormatStrings)
{
    // Every trail byte of the format and of the %s argument must pass through unchanged.
    const std::string format = Sjis("ソ%d表%s");
    // The temporaries behind c_str() live until the end of the whole statement, so the pointer is
    // valid during the call.
    EXPECT_EQ(Format(format.c_str(), -42, Sjis("表ボ").c_str()), Sjis("ソ-42表表ボ"));
}

TEST(FormatTest, EmptyResultIsEmptyString)
{
    // A length of zero is a valid result and not an error.
    EXPECT_EQ(Format("%s", ""), "");
}

TEST(FoldFullWidthDigitsTest, TakesFullWidthDigitsAndCommasAsAscii)
{
    const struct {
        const char* utf8;
        // A std::string, so that cases can join ASCII with converted characters.
        std::string expected; // Shift-JIS
    } cases[] = {
        {"１，００８，０００", "1,008,000"},
        {"12３", "123"},
        {"０９", "09"},
        // Other full-width forms and other characters stay as they are.
        {"１ａ", "1" + Sjis("ａ")},
        {"１．５", "1" + Sjis("．") + "5"},
        {"円", Sjis("円")},
        {"", ""},
    };
    for (const auto& fold : cases) {
        // Folding works on Shift-JIS, hence the conversion first. The full-width comma is folded
        // but the full-width point is not, so "１．５" keeps its middle character.
        EXPECT_EQ(FoldFullWidthDigits(Sjis(fold.utf8)), fold.expected) << fold.utf8;
    }
    // A lead byte at the very end is no character to fold.
    EXPECT_EQ(FoldFullWidthDigits("1\x82"), "1\x82");
}

} // namespace
} // namespace kestrun
