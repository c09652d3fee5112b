/*
 * Pins down RandomGenerator's exact output, so that a seed reproduces the same numbers on each
 * run. FirstResults collects the opening results of a fresh generator for comparison with literal
 * lists; the other tests check reseeding and the range of results.
 */
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "core/RandomGenerator.h"

namespace kestrun {
namespace {

std::vector<int> FirstResults(std::uint32_t seed, int count)
{
    RandomGenerator random(seed);
    std::vector<int> results;
    for (int i = 0; i < count; ++i) {
        results.push_back(random.Next());
    }
    return results;
}

TEST(RandomGeneratorTest, ProducesTheClassicSequenceForKnownSeeds)
{
    // The same recurrence as the C runtime's rand() of the original platform.
    EXPECT_EQ(FirstResults(1, 5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    EXPECT_EQ(FirstResults(0, 3), (std::vector<int>{38, 7719, 21238}));
}

TEST(RandomGeneratorTest, ReseedingRestartsTheSequence)
{
    RandomGenerator random(12345);
    const int first = random.Next();
    random.Next();
    random.Seed(12345);
    EXPECT_EQ(random.Next(), first);
}

TEST(RandomGeneratorTest, ResultsStayIn15BitsAndIndexIsResultModCount)
{
    // Both generators share a seed and advance once per turn, so Index must consume exactly one
    // result; an extra draw would put the two out of step.
    RandomGenerator values(0xDEADBEEF);
    RandomGenerator indices(0xDEADBEEF);
    std::set<int> seen;
    for (int i = 0; i < 100000; ++i) {
        const int value = values.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        ASSERT_EQ(indices.Index(7), static_cast<std::size_t>(value % 7));
        seen.insert(value);
    }
    // Uniform draws would reach about 31,200 of the 32,768 possible values, so 30,000 leaves a
    // margin while still catching a short cycle.
    EXPECT_GT(seen.size(), 30000u);
}

} // namespace
} // namespace kestrun
