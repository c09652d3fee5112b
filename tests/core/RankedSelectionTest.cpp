/*
 * Compares RankedSelection with a vector of the indices still present. Each round checks the count
 * and a sample of ranks, then removes one random index from both until nothing is left, so the two
 * must stay in step throughout.
 */
#include <gtest/gtest.h>
#include <vector>

#include "core/RandomGenerator.h"
#include "core/RankedSelection.h"

namespace kestrun {
namespace {

// Against a plain vector that erases, over random removals of every size.
TEST(RankedSelectionTest, AgreesWithErasingFromAVector)
{
    RandomGenerator random(7);
    for (std::size_t size : {1u, 2u, 3u, 7u, 8u, 9u, 100u, 1000u}) {
        RankedSelection selection(size);
        std::vector<std::size_t> remaining(size);
        for (std::size_t i = 0; i < size; ++i) {
            remaining[i] = i;
        }
        while (!remaining.empty()) {
            ASSERT_EQ(selection.Count(), remaining.size());
            // The stride limits the work on large sizes: with 1000 left it is 1 + 58 = 59, while
            // below 17 left it is 1 and each rank is checked.
            for (std::size_t rank = 0; rank < remaining.size(); rank += 1 + remaining.size() / 17) {
                ASSERT_EQ(selection.IndexOfRank(rank), remaining[rank]) << size << " rank " << rank;
            }
            const std::size_t rank = random.Index(remaining.size());
            const std::size_t index = remaining[rank];
            ASSERT_TRUE(selection.Contains(index));
            selection.Remove(index);
            EXPECT_FALSE(selection.Contains(index));
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(rank));
        }
        EXPECT_EQ(selection.Count(), 0u);
    }
}

} // namespace
} // namespace kestrun
