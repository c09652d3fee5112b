#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "core/text/TextMode.h"

namespace kestrun {
namespace {

using namespace std::string_view_literals;

struct TextModeCase {
    std::string_view text;
    std::string_view fileBytes;
};

class TextModeTest : public testing::TestWithParam<TextModeCase>
{
};

TEST_P(TextModeTest, EveryLfReachesTheFileAsCrLf)
{
    EXPECT_EQ(ToTextMode(GetParam().text), GetParam().fileBytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextModeTest,
                         testing::Values(TextModeCase{"", ""}, TextModeCase{"no line end", "no line end"},
                                         TextModeCase{"\n\na\nb", "\r\n\r\na\r\nb"},
                                         // A CR already there is kept, as a text-mode write does.
                                         TextModeCase{"a\r\nb", "a\r\r\nb"},
                                         // Trail bytes 0x5C and 0x7C stay as they are.
                                         TextModeCase{"\x83\x5c\n\x83\x7c"sv, "\x83\x5c\r\n\x83\x7c"sv}));

} // namespace
} // namespace kestrun
