// The map view on the real gameplay screen: on a portrait phone, a tall phone with a notch and a
// system bar, and a landscape window, every shipped level's whole grid shows between the screen's top
// bar and its bottom panel, inside the safe area and centred there; closing the map puts the camera
// back where it was. The same holds when the window is resized, to either phone or sideways, while
// the map is open.

#include "game/level/Level.h"
#include "game/screens/PopupsFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/DisplayInfo.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Platform::ScreenRect;
using Platform::Vector2;
using Platform::Vector3;

// Rooms stand 5.25 world units apart; a room's square is one step wide.
constexpr float ROOM_STEP = 5.25f;
// The map view's own zoom, the closest it comes.
constexpr float MAP_SIZE = 18;
// Screen pixels a projected edge may stray by float rounding.
constexpr float PIXEL = 0.5f;

struct ScreenCase {
    const char* name;
    Vector2 size;
    Platform::Backend::Insets safeArea;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) {
    *out << screen.name;
}

class MapViewFit : public PopupsTest::PopupsFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    MapViewFit() : PopupsFixture(GetParam().size, GetParam().safeArea) {}

    static std::vector<std::string> ShippedLevels() {
        std::vector<std::string> ids;
        for (const Chapter& chapter : Levels().LevelsInfo().Chapters()) {
            for (const LevelInfo& level : chapter.levels) {
                ids.push_back(level.levelID);
            }
        }
        return ids;
    }

    static ScreenRect RectOf(const char* name) {
        Platform::Object* object = Platform::Engine::Current().FindObject(name, false);
        EXPECT_NE(object, nullptr) << name;
        return object ? Platform::RectTransform::Of(*object).GetScreenRect() : ScreenRect{};
    }

    // Below the top bar, above the bottom panel, within the safe area's sides.
    static ScreenRect SpaceForTheRooms() {
        const Platform::PixelRect safe = Platform::DisplayInfo::SafeArea();
        return {{safe.x, RectOf("TopBar").max.y}, {safe.x + safe.width, RectOf("PanelBottom").min.y}};
    }

    static ScreenRect Projected(const Room& room) {
        const Platform::Camera& camera = *Platform::Camera::Main();
        const Vector3 centre = room.GetObject().Position();
        const Vector2 topLeft = camera.WorldToScreen(centre + Vector3(-ROOM_STEP / 2, ROOM_STEP / 2, 0));
        const Vector2 bottomRight = camera.WorldToScreen(centre + Vector3(ROOM_STEP / 2, -ROOM_STEP / 2, 0));
        return {topLeft, bottomRight};
    }

    static ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
    }

    static void ExpectInside(const ScreenRect& inner, const ScreenRect& outer, const std::string& what) {
        EXPECT_GE(inner.min.x, outer.min.x - PIXEL) << what << " left";
        EXPECT_GE(inner.min.y, outer.min.y - PIXEL) << what << " top";
        EXPECT_LE(inner.max.x, outer.max.x + PIXEL) << what << " right";
        EXPECT_LE(inner.max.y, outer.max.y + PIXEL) << what << " bottom";
    }

    // The whole grid inside the free space, centred in it, and zoomed no further out than it needs.
    void ExpectTheWholeGridFramed() {
        const ScreenRect space = SpaceForTheRooms();
        const auto& rooms = Gameplay().CurrentLevel->rooms;
        ASSERT_FALSE(rooms.empty());
        ScreenRect grid = Projected(*rooms.front());
        for (const auto& room : rooms) {
            ExpectInside(Projected(*room), space, room->GetObject().Name());
            grid = Union(grid, Projected(*room));
        }
        EXPECT_NEAR(grid.Centre().x, space.Centre().x, 1.0f) << "centred across";
        EXPECT_NEAR(grid.Centre().y, space.Centre().y, 1.0f) << "centred up and down";
        const float size = Platform::Camera::Main()->orthographicSize;
        EXPECT_GE(size, MAP_SIZE);
        const Vector2 gridSize = grid.max - grid.min;
        const Vector2 spaceSize = space.max - space.min;
        const float filled = std::max(gridSize.x / spaceSize.x, gridSize.y / spaceSize.y);
        EXPECT_TRUE(size == MAP_SIZE || filled > 0.85f)
            << "zoomed out to " << size << " with the grid filling " << filled << " of the space";
    }
};

TEST_P(MapViewFit, EveryShippedLevelShowsWhollyBetweenTheBarsAndClosingRestoresTheCamera) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 16u) << "both chapters";
    for (const std::string& id : levels) {
        SCOPED_TRACE(id);
        StartLevel(id);
        ASSERT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
        const Platform::Camera& camera = *Platform::Camera::Main();
        const Vector3 before = camera.GetObject().Position();
        const float sizeBefore = camera.orthographicSize;

        Press("VogButton.Map");
        ASSERT_TRUE(Gameplay().IsMapViewOpened());
        ExpectTheWholeGridFramed();

        Press("VogButton.Map");
        ASSERT_FALSE(Gameplay().IsMapViewOpened());
        EXPECT_EQ(camera.GetObject().Position(), before);
        EXPECT_EQ(camera.orthographicSize, sizeBefore);
        Gameplay().UnloadCurrentLevel(false);
        Frames(1);
    }
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

const ScreenCase SCREENS[] = {
    {"Phone", {540, 960}, {}},
    {"TallPhoneWithNotch", {1080, 2340}, {0, 90, 0, 60}},
    {"Landscape", {960, 540}, {}},
};

// The sizes a window is resized to: the tall phone, turned sideways, and the usual phone.
const ScreenCase RESIZES[] = {SCREENS[1], SCREENS[2], SCREENS[0]};

// The smallest level and the largest: the one closest zoom, the other zoomed out.
std::vector<std::string> FirstAndLastLevel(const std::vector<std::string>& levels) {
    return {levels.front(), levels.back()};
}

TEST_P(MapViewFit, ResizedWhileOpenTheMapIsFramedAgainAndClosingReturnsToThePlayer) {
    for (const std::string& id : FirstAndLastLevel(ShippedLevels())) {
        SCOPED_TRACE(id);
        StartLevel(id);
        const Platform::Camera& camera = *Platform::Camera::Main();
        const float sizeBefore = camera.orthographicSize;
        Press("VogButton.Map");
        ASSERT_TRUE(Gameplay().IsMapViewOpened());
        for (const ScreenCase& resized : RESIZES) {
            SCOPED_TRACE(resized.name);
            backend.Resize(resized.size);
            Frames(2);
            ExpectTheWholeGridFramed();
        }
        Press("VogButton.Map");
        ASSERT_FALSE(Gameplay().IsMapViewOpened());
        const Vector3 player = Gameplay().player->GetObject().Position();
        EXPECT_EQ(camera.GetObject().Position().XY(), player.XY());
        EXPECT_EQ(camera.orthographicSize, sizeBefore);
        Gameplay().UnloadCurrentLevel(false);
        backend.Resize(GetParam().size);
        Frames(1);
    }
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// Framing is done on the resize itself: a size read anew every frame would move this camera.
TEST_P(MapViewFit, WithoutAResizeTheOpenMapKeepsItsFrame) {
    StartLevel(ShippedLevels().back());
    Press("VogButton.Map");
    const Platform::Camera& camera = *Platform::Camera::Main();
    const Vector3 framed = camera.GetObject().Position();
    const float framedSize = camera.orthographicSize;
    backend.SetScreenSize(GetParam().size * 2.0f);
    Frames(3);
    EXPECT_EQ(camera.GetObject().Position(), framed);
    EXPECT_EQ(camera.orthographicSize, framedSize);
}

INSTANTIATE_TEST_SUITE_P(Screens, MapViewFit, ::testing::ValuesIn(SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
