/*
 * Runs ParseDrawNumber over a table of texts, each paired with the number it must give or with
 * nullopt where the text must be refused; the limit is on the value, so forty leading zeros before
 * a 5 still give 5.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "core/DrawNumber.h"

namespace kestrun {
namespace {

struct DrawNumberCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

class ParseDrawNumberTest : public testing::TestWithParam<DrawNumberCase>
{
};

TEST_P(ParseDrawNumberTest, TakesOnlyDigitsWithinTheRange)
{
    EXPECT_EQ(ParseDrawNumber(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// 2147483600 still fits in 32 bits but lies above the last draw number, while 123456789012345 and
// the thirty nines would overflow a parser that accumulates digits without checking.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDrawNumberTest,
    testing::Values(DrawNumberCase{"1", 1}, DrawNumberCase{"7123", 7123}, DrawNumberCase{"01030", 1030},
                    DrawNumberCase{std::string(40, '0') + "5", 5},
                    DrawNumberCase{"999999999", kLastDrawNumber}, DrawNumberCase{"1000000000", std::nullopt},
                    DrawNumberCase{"2147483600", std::nullopt},
                    DrawNumberCase{"123456789012345", std::nullopt},
                    DrawNumberCase{std::string(30, '9'), std::nullopt}, DrawNumberCase{"0", std::nullopt},
                    DrawNumberCase{"000", std::nullopt}, DrawNumberCase{"", std::nullopt},
                    DrawNumberCase{"-5", std::nullopt}, DrawNumberCase{"+5", std::nullopt},
                    DrawNumberCase{" 5", std::nullopt}, DrawNumberCase{"12a", std::nullopt}));

} // namespace
} // namespace kestrun
