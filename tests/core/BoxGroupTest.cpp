/*
 * Checks that CountBoxGroups treats two patterns as one group when they hold the same digits
 * equally often, whatever their order. Each case turns its values into patterns, puts them in a
 * list and compares the count with the expected one.
 */
#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

#include "core/BoxGroup.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"

namespace kestrun {
namespace {

struct BoxGroupCase {
    const char* name;
    std::vector<int> values;
    std::size_t groups;
};

class CountBoxGroupsTest : public testing::TestWithParam<BoxGroupCase>
{
};

TEST_P(CountBoxGroupsTest, CountsEachSetOfDigitsOnce)
{
    PatternList patterns;
    for (const int value : GetParam().values) {
        patterns.Append(PatternFromValue(value));
    }
    EXPECT_EQ(CountBoxGroups(patterns), GetParam().groups);
}

// In the last case 1234, 4321 and 1243 share one group, and 5555, 0000 and 0001 add one each,
// which gives 4.
INSTANTIATE_TEST_SUITE_P(Cases, CountBoxGroupsTest,
                         testing::Values(BoxGroupCase{"Empty", {}, 0}, BoxGroupCase{"OneLine", {1234}, 1},
                                         BoxGroupCase{"OrderDoesNotMatter", {90, 9000, 900, 9}, 1},
                                         BoxGroupCase{"CountsOfADigitMatter", {1122, 1112, 2221}, 3},
                                         BoxGroupCase{"SameTextTwice", {5678, 5678}, 1},
                                         BoxGroupCase{"MixedGroups", {1234, 4321, 1243, 5555, 0, 1}, 4}),
                         [](const testing::TestParamInfo<BoxGroupCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

} // namespace
} // namespace kestrun
