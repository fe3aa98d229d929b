// Where the map view's camera stands and how far it zooms out: the grid wholly inside the free part of
// the screen, centred in it, never closer than the map's own zoom and no further out than it needs.

#include "game/turn/MapViewFrame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using Platform::ScreenRect;
using Platform::Vector2;
using Platform::WorldRect;

constexpr float MAP_SIZE = 18;
constexpr float STEP = 5.25f;

// `columns` by `rows` rooms from the origin, each a room step square about its centre.
WorldRect Grid(int columns, int rows) {
    return {{-STEP / 2, -STEP / 2}, {(columns - 0.5f) * STEP, (rows - 0.5f) * STEP}};
}

struct FrameCase {
    const char* name;
    WorldRect grid;
    Vector2 screen;
    ScreenRect freeArea;
    // Where the grid must land: the free area, or the whole screen when that is empty.
    ScreenRect expectedArea;
    std::optional<float> expectedSize;
};

void PrintTo(const FrameCase& row, std::ostream* out) {
    *out << row.name;
}

// The screen point of a world point, y down, for a camera at `centre` of that size.
Vector2 OnScreen(Vector2 world, Vector2 centre, float size, Vector2 screen) {
    const float pixelsPerUnit = screen.y / (2 * size);
    return {screen.x / 2 + (world.x - centre.x) * pixelsPerUnit, screen.y / 2 - (world.y - centre.y) * pixelsPerUnit};
}

class MapViewFrameFit : public ::testing::TestWithParam<FrameCase> {};

TEST_P(MapViewFrameFit, TheWholeGridLandsCentredInTheFreeArea) {
    const FrameCase& row = GetParam();
    const MapViewFrame frame = MapViewFrame::Fit(row.grid, row.screen, row.freeArea, MAP_SIZE);

    const Vector2 topLeft =
        OnScreen({row.grid.min.x, row.grid.max.y}, frame.cameraPosition, frame.orthographicSize, row.screen);
    const Vector2 bottomRight =
        OnScreen({row.grid.max.x, row.grid.min.y}, frame.cameraPosition, frame.orthographicSize, row.screen);
    const ScreenRect& area = row.expectedArea;
    EXPECT_GT(topLeft.x, area.min.x);
    EXPECT_GT(topLeft.y, area.min.y);
    EXPECT_LT(bottomRight.x, area.max.x);
    EXPECT_LT(bottomRight.y, area.max.y);
    const Vector2 centre = (topLeft + bottomRight) * 0.5f;
    EXPECT_NEAR(centre.x, area.Centre().x, 0.01f);
    EXPECT_NEAR(centre.y, area.Centre().y, 0.01f);
    EXPECT_NEAR(frame.offset.x, frame.cameraPosition.x - row.grid.Centre().x, 1e-4f);
    EXPECT_NEAR(frame.offset.y, frame.cameraPosition.y - row.grid.Centre().y, 1e-4f);

    if (row.expectedSize) {
        EXPECT_EQ(frame.orthographicSize, *row.expectedSize);
        return;
    }
    // Zoomed out just so far that the grid fills the free area on one side, but for a thin margin.
    const Vector2 gridSize = bottomRight - topLeft;
    const Vector2 areaSize = area.max - area.min;
    EXPECT_GT(frame.orthographicSize, MAP_SIZE);
    EXPECT_GT(std::max(gridSize.x / areaSize.x, gridSize.y / areaSize.y), 0.9f);
}

constexpr Vector2 PHONE{540, 960};
constexpr Vector2 LANDSCAPE{960, 540};
constexpr ScreenRect WHOLE_PHONE{{0, 0}, PHONE};
// The gameplay screen's bars on a phone: 122 pixels at the top, 262 at the bottom.
constexpr ScreenRect BETWEEN_BARS{{0, 122}, {540, 698}};

INSTANTIATE_TEST_SUITE_P(
    Grids, MapViewFrameFit,
    ::testing::Values(
        FrameCase{"ASmallGridKeepsTheMapsOwnZoom", Grid(3, 3), PHONE, WHOLE_PHONE, WHOLE_PHONE, MAP_SIZE},
        FrameCase{"ASmallGridBetweenTheBarsIsCentredThere", Grid(3, 3), PHONE, BETWEEN_BARS, BETWEEN_BARS, MAP_SIZE},
        FrameCase{"AWideGridZoomsOutToItsWidth", Grid(8, 2), PHONE, BETWEEN_BARS, BETWEEN_BARS, std::nullopt},
        FrameCase{"ATallGridZoomsOutToItsHeight", Grid(2, 9), PHONE, BETWEEN_BARS, BETWEEN_BARS, std::nullopt},
        FrameCase{"ASquareGridInLandscape", Grid(7, 7), LANDSCAPE, ScreenRect{{40, 70}, {920, 390}},
                  ScreenRect{{40, 70}, {920, 390}}, std::nullopt},
        FrameCase{"AnEmptyFreeAreaMeansTheWholeScreen", Grid(8, 8), PHONE, ScreenRect{}, WHOLE_PHONE, std::nullopt},
        FrameCase{"AGridAwayFromTheOrigin", WorldRect{{-40, 10}, {-10, 31}}, PHONE, BETWEEN_BARS, BETWEEN_BARS,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapViewFrame, NoRoomsKeepsTheMapsOwnZoomWithoutDividingByNothing) {
    const MapViewFrame frame = MapViewFrame::Fit(WorldRect{}, PHONE, BETWEEN_BARS, MAP_SIZE);
    EXPECT_EQ(frame.orthographicSize, MAP_SIZE);
    // The free area's centre lies 70 pixels above the screen's: the camera stands that far below.
    const float pixelsPerUnit = PHONE.y / (2 * MAP_SIZE);
    EXPECT_FLOAT_EQ(frame.cameraPosition.x, 0);
    EXPECT_FLOAT_EQ(frame.cameraPosition.y, -70 / pixelsPerUnit);
}

} // namespace
