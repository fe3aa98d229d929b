// The position index behind walks and layout checks: it must find exactly what a scan of the whole
// list with the same-position tolerance finds, in list order, however the positions round.

#include "game/level/GridIndex.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::Vector2;
using Places = std::vector<std::size_t>;

struct AtCase {
    const char* name;
    std::vector<Vector2> positions;
    Vector2 query;
    Places at;
};

class GridIndexAt : public ::testing::TestWithParam<AtCase> {};

TEST_P(GridIndexAt, FindsThePlacesWithinTheSamePositionToleranceInListOrder) {
    const GridIndex index(GetParam().positions);
    EXPECT_EQ(index.At(GetParam().query), GetParam().at);
}

// The tolerance is a squared distance below 1e-10: 1e-5 along one axis.
INSTANTIATE_TEST_SUITE_P(
    GridIndex, GridIndexAt,
    ::testing::Values(
        AtCase{"WholeNumbers", {{0, 0}, {1, 0}, {0, 1}}, {1, 0}, {1}},
        AtCase{"NothingThere", {{0, 0}, {1, 0}}, {2, 0}, {}},
        AtCase{"TwoOnOnePlaceBothInOrder", {{3, 3}, {1, 1}, {3, 3}}, {3, 3}, {0, 2}},
        AtCase{"NegativeWholeNumbers", {{-1, -2}, {-2, -1}}, {-2, -1}, {1}},
        AtCase{"JustInsideTheTolerance", {{2.000006f, 5}}, {2, 5}, {0}},
        AtCase{"JustOutsideTheTolerance", {{2.00002f, 5}}, {2, 5}, {}},
        AtCase{"EitherSideOfAHalfRoundedApart", {{0.499999f, 0}, {0.500001f, 0}}, {0.5f, 0}, {0, 1}},
        AtCase{"NotANumberIsNowhere", {{NAN, 0}, {0, 0}}, {0, 0}, {1}},
        AtCase{"FarAwayIsNotTheEdge", {{3e9f, 0}, {2e9f, 0}}, {2e9f, 0}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridIndex, AroundGivesTheFourNeighboursEachOnceAscendingAndNotThePlaceItself) {
    // Listed out of grid order, with one neighbour twice.
    const GridIndex index({{1, 2}, {1, 1}, {0, 1}, {2, 1}, {1, 0}, {5, 5}, {0, 1}});
    EXPECT_EQ(index.Around({1, 1}), (Places{0, 2, 3, 4, 6}));
    EXPECT_EQ(index.Around({5, 6}), (Places{5}));
    EXPECT_EQ(index.Around({9, 9}), (Places{}));
}

TEST(GridIndex, MatchesAScanOfTheWholeListOnALargeGrid) {
    constexpr int SIDE = 40;
    std::vector<Vector2> positions;
    for (int i = SIDE * SIDE - 1; i >= 0; --i) {
        positions.push_back({static_cast<float>(i % SIDE), static_cast<float>(i / SIDE)});
    }
    const GridIndex index(positions);
    for (const Vector2 query : {Vector2{0, 0}, Vector2{39, 39}, Vector2{17, 0}, Vector2{20, 21}}) {
        Places scanned;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const float distance = std::abs(positions[i].x - query.x) + std::abs(positions[i].y - query.y);
            if (distance == 1) {
                scanned.push_back(i);
            }
        }
        EXPECT_EQ(index.Around(query), scanned) << query.x << ", " << query.y;
    }
}

} // namespace
