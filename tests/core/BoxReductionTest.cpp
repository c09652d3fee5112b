#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "LiteralKReduction.h"
#include "core/BoxReduction.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"
#include "core/RandomGenerator.h"

namespace kestrun {
namespace {

NumberPattern P(int value)
{
    return PatternFromValue(value);
}

// The pool a grid gives: every number whose digits are all ticked, ascending.
// Each digit is ticked with the given percent chance, at least one per position.
PatternList GridPool(RandomGenerator& random, std::size_t tickPercent)
{
    std::vector<std::vector<bool>> ticked(4, std::vector<bool>(10));
    for (auto& digits : ticked) {
        for (std::size_t d = 0; d < digits.size(); ++d) {
            digits[d] = random.Index(100) < tickPercent;
        }
        digits[random.Index(10)] = true;
    }
    PatternList pool;
    for (int value = 0; value < 10000; ++value) {
        const NumberPattern p = P(value);
        bool allTicked = true;
        for (std::size_t position = 0; position < 4; ++position) {
            allTicked = allTicked && ticked[position][static_cast<std::size_t>(p.digits[position])];
        }
        if (allTicked) {
            pool.Append(p);
        }
    }
    return pool;
}

// A pool in no particular order, from few digits so that box groups are large,
// with copies of earlier patterns mixed in.
PatternList ShuffledPoolWithCopies(RandomGenerator& random, std::size_t size, int digitCount)
{
    std::vector<NumberPattern> patterns;
    for (std::size_t i = 0; i < size; ++i) {
        if (!patterns.empty() && random.Next() % 4 == 0) {
            patterns.push_back(patterns[random.Index(patterns.size())]);
            continue;
        }
        NumberPattern p;
        for (std::int32_t& digit : p.digits) {
            digit = random.Next() % digitCount;
        }
        patterns.push_back(p);
    }
    return PatternList(std::move(patterns));
}

// After both runs, the generators must be at the same state: the same number
// of draws was made.
void ExpectSameDraws(RandomGenerator& a, RandomGenerator& b)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(a.Next(), b.Next());
    }
}

// Runs both phases literally and fast on copies of the pool with one seed and
// expects the same list after each phase and the same draws.
void ExpectFastMatchesLiteral(const PatternList& pool, std::uint32_t seed)
{
    const RunningFlag running{1};
    PatternList literal = pool;
    PatternList fast = pool;
    RandomGenerator literalRandom(seed);
    RandomGenerator fastRandom(seed);

    LiteralReduceBoxDuplicatesRandomPhase(literal, literalRandom, running);
    ReduceBoxDuplicatesRandomPhase(fast, fastRandom, running);
    ASSERT_EQ(fast, literal) << "random phase, seed " << seed << ", pool of " << pool.Size();
    ExpectSameDraws(literalRandom, fastRandom);

    LiteralReduceBoxDuplicatesSweepPhase(literal, running);
    ReduceBoxDuplicatesSweepPhase(fast, running);
    ASSERT_EQ(fast, literal) << "sweep phase, seed " << seed << ", pool of " << pool.Size();
}

// Sparse to dense grids; the literal scans make larger pools slow.
TEST(BoxReductionTest, FastPhasesMatchTheLiteralScansOnGridPools)
{
    RandomGenerator grids(99);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        ExpectFastMatchesLiteral(GridPool(grids, 20 + seed * 3), seed * 7919u);
    }
}

TEST(BoxReductionTest, FastPhasesMatchTheLiteralScansOnTheFullGrid)
{
    RandomGenerator grids(1);
    ExpectFastMatchesLiteral(GridPool(grids, 100), 12345);
}

TEST(BoxReductionTest, FastPhasesMatchTheLiteralScansOnShuffledPoolsWithCopies)
{
    RandomGenerator pools(4242);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const std::size_t size = 1 + pools.Index(400);
        const int digitCount = 2 + static_cast<int>(pools.Index(5));
        ExpectFastMatchesLiteral(ShuffledPoolWithCopies(pools, size, digitCount), seed);
    }
}

// The sweep on its own, on pools no random phase has touched.
TEST(BoxReductionTest, SweepAloneMatchesTheLiteralSweep)
{
    const RunningFlag running{1};
    RandomGenerator pools(777);
    for (int round = 0; round < 40; ++round) {
        const PatternList pool = ShuffledPoolWithCopies(pools, 1 + pools.Index(300), 3);
        PatternList literal = pool;
        PatternList fast = pool;
        LiteralReduceBoxDuplicatesSweepPhase(literal, running);
        ReduceBoxDuplicatesSweepPhase(fast, running);
        ASSERT_EQ(fast, literal) << "round " << round;
    }
}

TEST(BoxReductionTest, SweepKeepsTheFirstOfEachGroupWithItsCopies)
{
    const RunningFlag running{1};
    PatternList pool{P(3213), P(1234), P(1233), P(3213), P(4321), P(2331), P(3213), P(1234)};
    ReduceBoxDuplicatesSweepPhase(pool, running);
    EXPECT_EQ(pool, (PatternList{P(3213), P(1234), P(3213), P(3213), P(1234)}));
}

// Generators at the state after the given number of draws from the seed.
RandomGenerator AfterDraws(std::uint32_t seed, int draws)
{
    RandomGenerator random(seed);
    for (int i = 0; i < draws; ++i) {
        random.Next();
    }
    return random;
}

// One draw per reference and the end at the hundredth miss: pools no
// reference can reduce take exactly 100 draws and stay as they are.
TEST(BoxReductionTest, RandomPhaseEndsAtTheHundredthMiss)
{
    const RunningFlag running{1};
    for (const PatternList& original :
         {PatternList{P(1111), P(2222)}, PatternList{P(1233), P(1233), P(4567)}}) {
        PatternList pool = original;
        RandomGenerator random(5);
        ReduceBoxDuplicatesRandomPhase(pool, random, running);
        EXPECT_EQ(pool, original);
        RandomGenerator expected = AfterDraws(5, 100);
        ExpectSameDraws(random, expected);
    }
}

// A reference that removes something is no miss; the drawn reference is the
// pattern that stays.
TEST(BoxReductionTest, RandomPhaseKeepsTheDrawnReference)
{
    const RunningFlag running{1};
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        PatternList pool{P(1233), P(3321)};
        RandomGenerator firstDraw(seed);
        const NumberPattern reference = pool[firstDraw.Index(2)];
        RandomGenerator random(seed);
        ReduceBoxDuplicatesRandomPhase(pool, random, running);
        EXPECT_EQ(pool, PatternList{reference});
        RandomGenerator expected = AfterDraws(seed, 101);
        ExpectSameDraws(random, expected);
    }
}

TEST(BoxReductionTest, EmptyPoolEndsTheRandomPhaseWithoutADraw)
{
    const RunningFlag running{1};
    PatternList pool;
    RandomGenerator random(5);
    RandomGenerator untouched(5);
    ReduceBoxDuplicatesRandomPhase(pool, random, running);
    ReduceBoxDuplicatesSweepPhase(pool, running);
    EXPECT_TRUE(pool.Empty());
    ExpectSameDraws(random, untouched);
}

TEST(BoxReductionTest, ClearedRunningFlagLeavesThePoolAndDrawsNothing)
{
    const RunningFlag stopped{0};
    const PatternList original{P(1233), P(3321), P(2133)};
    PatternList pool = original;
    RandomGenerator random(5);
    RandomGenerator untouched(5);
    ReduceBoxDuplicatesRandomPhase(pool, random, stopped);
    ReduceBoxDuplicatesSweepPhase(pool, stopped);
    EXPECT_EQ(pool, original);
    ExpectSameDraws(random, untouched);
}

} // namespace
} // namespace kestrun
