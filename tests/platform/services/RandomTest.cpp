/*
 * Checks the seeded random source: one seed repeats one sequence, ranges keep to their bounds, and
 * picks come from the list. The generator is static state shared by the whole program, so the
 * tests that draw from it seed it first and do not depend on the order in which they run. Integer
 * ranges leave out max, while float ranges may return it.
 */
#include "platform/services/Random.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Platform::Random;

constexpr int DRAWS = 2000;

// Mixes integer ranges, float ranges and index picks, 150 values in all, so the comparison also
// fails if one of the three draws from something the seed does not reset.
std::vector<int> Deal(std::uint32_t seed) {
    Random::Seed(seed);
    std::vector<int> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(Random::Range(0, 1000));
        values.push_back(static_cast<int>(Random::Range(0.0f, 1000.0f)));
        values.push_back(static_cast<int>(Random::PickIndex(7)));
    }
    return values;
}

TEST(Random, TheSameSeedDealsTheSameSequence) {
    EXPECT_EQ(Deal(1234), Deal(1234));
    EXPECT_NE(Deal(1234), Deal(1235));
}

// mt19937 seeded with 5489 starts 3499211612, 581869302, 3890346734, 3586334585, 545404204, which the
// standard fixes; none falls below 2^32 mod 10, so Range(0, 10) gives each of them modulo 10. This pins
// the mapping itself: a different one would deal different levels on different platforms.
TEST(Random, MapsTheGeneratorOutputTheSameWayEverywhere) {
    Random::Seed(5489);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i) {
        values.push_back(Random::Range(0, 10));
    }
    // These are the last digits of the five outputs listed above, in order.
    EXPECT_EQ(values, (std::vector{2, 2, 4, 5, 4}));
}

struct IntRange {
    int min;
    int max;
};

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRange, StaysInsideAndNeverReturnsMax) {
    const auto [min, max] = GetParam();
    Random::Seed(7);
    for (int i = 0; i < DRAWS; ++i) {
        const int value = Random::Range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LT(value, max);
    }
}

// INT_MIN to INT_MAX is 4294967295 wide, more than an int holds, so the width cannot be worked out
// in int. The ranges of width one, such as {INT_MAX - 1, INT_MAX}, leave min as the only legal
// answer.
INSTANTIATE_TEST_SUITE_P(Random, RandomIntRange,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{-5, 5}, IntRange{10, 13},
                                           IntRange{INT_MIN, INT_MAX}, IntRange{INT_MIN, INT_MIN + 1},
                                           IntRange{INT_MAX - 1, INT_MAX}));

// With 2000 draws over five values, each should come up about 400 times. The exact set also fails
// if the excluded 3 turns up.
TEST(Random, IntRangeReachesEveryValue) {
    Random::Seed(11);
    std::set<int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        seen.insert(Random::Range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set{-2, -1, 0, 1, 2}));
}

struct FloatRange {
    float min;
    float max;
};

class RandomFloatRange : public ::testing::TestWithParam<FloatRange> {};

TEST_P(RandomFloatRange, StaysInsideBothEndsIncluded) {
    const auto [min, max] = GetParam();
    Random::Seed(3);
    for (int i = 0; i < DRAWS; ++i) {
        const float value = Random::Range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LE(value, max);
    }
}

// -FLT_MAX to FLT_MAX is twice as wide as the largest float, so max - min in float would overflow
// to infinity. nextafter gives the float right above 1, which leaves that range nothing but its
// two ends.
INSTANTIATE_TEST_SUITE_P(Random, RandomFloatRange,
                         ::testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{-1.5f, -1.25f},
                                           FloatRange{1.0f, std::nextafter(1.0f, 2.0f)},
                                           FloatRange{-FLT_MAX, FLT_MAX}, FloatRange{-1e-30f, 1e30f}));

TEST(Random, FloatRangeCoversItsSpan) {
    Random::Seed(5);
    // Both start at the opposite end of the range, so the first draw can move them. About 20 of
    // the 2000 draws should fall below 0.01, and as many above 0.99.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < DRAWS; ++i) {
        const float value = Random::Range(0.0f, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

// The ends of a reversed range are not swapped: the first argument comes back as it is.
// PickIndex(0) gives 0 although an empty list has no item 0, so its callers must check for an
// empty list themselves.
TEST(Random, AnEmptyOrReversedRangeGivesMin) {
    Random::Seed(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, -5), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(2.5f, -2.5f), 2.5f);
    EXPECT_EQ(Random::PickIndex(0), 0u);
}

TEST(Random, PickChoosesEveryItemFromTheList) {
    const std::vector<std::string> items{"sword", "shield", "potion"};
    Random::Seed(9);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string& item = Random::Pick(items);
        ASSERT_TRUE(std::find(items.begin(), items.end(), item) != items.end());
        // A reference into the list, not a copy.
        ASSERT_GE(&item, items.data());
        ASSERT_LT(&item, items.data() + items.size());
        seen.insert(item);
    }
    EXPECT_EQ(seen.size(), items.size());
}

// Pick returns a reference, and an empty list has nothing to refer to, so it throws where
// PickIndex just gives 0.
TEST(Random, PickFromAnEmptyListThrows) {
    EXPECT_THROW(Random::Pick(std::vector<int>{}), std::out_of_range);
}

} // namespace
