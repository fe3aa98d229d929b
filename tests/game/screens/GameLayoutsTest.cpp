// The gameplay screen finds every piece it looks up by name (that every layout loads with the game's
// types is ContentLayoutsTest's).

#include "game/screens/HudPieces.h"
#include "game/screens/SingleScreenGameplay.h"
#include "game/turn/BootedGame.h"

namespace {

// Looks into the gameplay screen of the booted game and checks that its named pieces were bound,
// and that it has enough slots for hearts and stars.
class GameLayoutsTest : public BootedGameTest::BootedGame {};

TEST_F(GameLayoutsTest, TheGameplayScreenFindsEveryPieceItLooksUp) {
    // The screen need not be the one showing after boot, so the search takes in inactive objects
    // too.
    auto* hud = Platform::FindObjectOfType<SingleScreenGameplay>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->hearts.size(), 3u) << "one heart per hit point of the player";
    for (const auto& chapter : Root().gameData.LevelData().Chapters()) {
        for (const LevelInfo& level : chapter.levels) {
            // Slots may outnumber treasures, but a level with more treasures than slots could not
            // show them all.
            EXPECT_GE(hud->stars.size(), static_cast<std::size_t>(level.treasuresCount)) << level.levelID;
        }
    }
    // Collecting the results first lets one run name every missing piece. infoBox and infobox are
    // two different members, and the last two entries test infoBox before reaching into it.
    const std::vector<std::pair<const char*, bool>> pieces{
        {"infoBox", bool(hud->infoBox)},           {"panelBottom", bool(hud->panelBottom)},
        {"jitterScript", bool(hud->jitterScript)}, {"infobox", bool(hud->infobox)},
        {"infoboxButton", bool(hud->infoboxButton)}, {"description", bool(hud->description)},
        {"enemiesCounter", bool(hud->enemiesCounter)}, {"itemImage", bool(hud->itemImage)},
        {"keyImage", bool(hud->keyImage)},         {"keyAmount", bool(hud->keyAmount)},
        {"closedEye", bool(hud->closedEye)},       {"openEye", bool(hud->openEye)},
        {"monsterEye", bool(hud->monsterEye)},     {"textBox", bool(hud->textBox)},
        {"textBoxMapView", bool(hud->textBoxMapView)}, {"mapViewBtn", bool(hud->mapViewBtn)},
        {"mapViewCloseBtn", bool(hud->mapViewCloseBtn)}, {"mapButtonFaces", bool(hud->mapButtonFaces)},
        {"mapLabel", bool(hud->mapLabel)},
        {"sense text", hud->infoBox && hud->infoBox->textBox}, {"sense line", hud->infoBox && hud->infoBox->thirdEyeBox},
    };
    for (const auto& [piece, found] : pieces) {
        EXPECT_TRUE(found) << piece;
    }
}

} // namespace
