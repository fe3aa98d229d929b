// A window turned from portrait to landscape, or the other way, and back again: the gameplay screen's
// top bar and bottom panel stand exactly where they stand in a game started at the new size.

#include "game/screens/PopupsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Platform::ScreenRect;
using Platform::Vector2;

constexpr Vector2 PORTRAIT{540, 960};
constexpr Vector2 LANDSCAPE{960, 540};
// Screen pixels two layouts of the same rectangle may differ by in float rounding.
constexpr float PIXEL = 0.5f;

struct Bars {
    ScreenRect top;
    ScreenRect bottom;
};

// A game booted at one size with the tutorial level in play; it ends with its scope.
class GameAtSize : public PopupsTest::PopupsFixture {
public:
    explicit GameAtSize(Vector2 size) : PopupsFixture(size, {}) { StartLevel(PopupsTest::TUTORIAL); }

    Bars Shown() { return {RectOf("TopBar"), RectOf("PanelBottom")}; }

    void Turn(Vector2 size) {
        backend.Resize(size);
        Frames(PopupsTest::SETTLE);
    }

private:
    void TestBody() override {}

    ScreenRect RectOf(const char* name) {
        Platform::Object* object = engine.FindObject(name, false);
        EXPECT_NE(object, nullptr) << name;
        return object ? Platform::RectTransform::Of(*object).GetScreenRect() : ScreenRect{};
    }
};

Bars BarsOfAGameStartedAt(Vector2 size) {
    return GameAtSize(size).Shown();
}

void ExpectSameRect(const ScreenRect& shown, const ScreenRect& expected, const std::string& what) {
    EXPECT_NEAR(shown.min.x, expected.min.x, PIXEL) << what << " left";
    EXPECT_NEAR(shown.min.y, expected.min.y, PIXEL) << what << " top";
    EXPECT_NEAR(shown.max.x, expected.max.x, PIXEL) << what << " right";
    EXPECT_NEAR(shown.max.y, expected.max.y, PIXEL) << what << " bottom";
}

void ExpectSameBars(const Bars& shown, const Bars& expected) {
    ExpectSameRect(shown.top, expected.top, "top bar");
    ExpectSameRect(shown.bottom, expected.bottom, "bottom panel");
}

TEST(TurnedWindow, TheBarsStandAsInAGameStartedAtTheNewSizeAndReturnWhenTurnedBack) {
    const Bars portrait = BarsOfAGameStartedAt(PORTRAIT);
    const Bars landscape = BarsOfAGameStartedAt(LANDSCAPE);
    // The two shapes really lay the bars out differently, or the turns below would prove nothing.
    EXPECT_LT(landscape.top.max.y - landscape.top.min.y, portrait.top.max.y - portrait.top.min.y);

    struct Turn {
        const char* name;
        Vector2 start;
        Vector2 turned;
        const Bars& startBars;
        const Bars& turnedBars;
    };
    for (const Turn& turn : {Turn{"PortraitToLandscape", PORTRAIT, LANDSCAPE, portrait, landscape},
                             Turn{"LandscapeToPortrait", LANDSCAPE, PORTRAIT, landscape, portrait}}) {
        SCOPED_TRACE(turn.name);
        GameAtSize game(turn.start);
        game.Turn(turn.turned);
        {
            SCOPED_TRACE("turned");
            ExpectSameBars(game.Shown(), turn.turnedBars);
        }
        game.Turn(turn.start);
        {
            SCOPED_TRACE("turned back");
            ExpectSameBars(game.Shown(), turn.startBars);
        }
    }
}

} // namespace
