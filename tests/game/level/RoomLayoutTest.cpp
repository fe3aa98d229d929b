// What a room shows never piles up: in every room of every shipped level, with a monster, its fight
// buttons and chase steps, an item, a chest (the stairs in the end room), the player and both hints,
// no two of them overlap, and every door's arrow lies inside the door's own tap area.

#include "game/characters/CharacterTemplates.h"
#include "game/characters/Enemy.h"
#include "game/items/ItemComponent.h"
#include "game/items/ItemTemplates.h"
#include "game/items/TreasureItemComponent.h"
#include "game/level/Level.h"
#include "game/turn/BootedGame.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform::WorldRect;

// The name serves the failure message; the area, in world coordinates, is what gets compared.
struct Piece {
    std::string name;
    WorldRect area;
};

// Touching counts: a tap on a shared edge would land on both.
bool Overlap(const WorldRect& a, const WorldRect& b) {
    // Two rectangles are apart as soon as one ends before the other begins on either axis, so all
    // four comparisons must hold for an overlap. With equal heights, x from 0 to 1 and x from 1 to
    // 2 count as overlapping, because 1 <= 1.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Two opposite corners are enough, since both rectangles are aligned to the axes.
bool Inside(const WorldRect& inner, const WorldRect& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.max);
}

std::string Describe(const WorldRect& rect) {
    return "(" + std::to_string(rect.min.x) + ", " + std::to_string(rect.min.y) + ")-(" +
           std::to_string(rect.max.x) + ", " + std::to_string(rect.max.y) + ")";
}

// Looks through the children as well, so the object may be just a holder for its sprite. A missing
// sprite fails the test but does not stop it: ASSERT_ macros need a function returning void, so an
// empty rectangle is returned and measuring goes on.
WorldRect SpriteArea(const Platform::Object& object) {
    const auto* sprite = object.GetComponentInChildren<Platform::SpriteRenderer>(true);
    EXPECT_NE(sprite, nullptr) << object.Name();
    return sprite ? sprite->Bounds() : WorldRect{};
}

// Unlike SpriteArea, this looks at the object itself and not at its children. A missing collider
// is reported in the same way and yields an empty rectangle.
WorldRect TapArea(const Platform::Object& object) {
    const auto* collider = object.GetComponent<Platform::BoxCollider2D>();
    EXPECT_NE(collider, nullptr) << object.Name();
    return collider ? collider->Bounds() : WorldRect{};
}

// FillAndMeasure both changes the room and measures it: whatever the deal left out is added first,
// so the rectangles describe the fullest state the room can reach.
class RoomPieces : public BootedGameTest::BootedGame {
protected:
    // The room filled with everything it may hold at once; the player stands in it too.
    std::vector<Piece> FillAndMeasure(Room& room) {
        std::vector<Piece> pieces;
        for (const auto& door :
             {room.pointDoorTop, room.pointDoorBottom, room.pointDoorLeft, room.pointDoorRight}) {
            // A door that is switched off takes up no space in the room, so it is left out. For
            // the others the tap area stands for the arrow too, which the second test justifies by
            // checking that the arrow lies inside it.
            if (door && door->ActiveSelf()) {
                pieces.push_back({door->Name() + " (with its arrow)", TapArea(*door)});
            }
        }
        // A monster from the deal is kept, and one is put in only where there is none. If that
        // yields no monster, its pieces are skipped.
        Enemy* monster = room.IsEnemyHere() ? room.enemy.Get() : room.PutMonster(CharacterTemplates::MONSTER);
        if (monster) {
            pieces.push_back({"the monster's face", SpriteArea(*monster->GetObject().Find("Body"))});
            pieces.push_back({"the fight button", TapArea(*monster->buttonFist)});
            for (std::size_t step = 0; step < monster->steps.size(); ++step) {
                pieces.push_back({"chase step " + std::to_string(step), SpriteArea(*monster->steps[step])});
            }
        }
        if (!room.IsItemHere()) {
            room.PutItem(std::string(ItemTemplates::HEART));
        }
        // Asked again after the put instead of being taken for granted, so a room that did not
        // accept the item is measured without it.
        if (room.IsItemHere()) {
            pieces.push_back({"the item", TapArea(room.item->GetObject())});
            if (room.item->hint) {
                pieces.push_back({"the item's hint", SpriteArea(*room.item->hint)});
            }
        }
        // The end room is given no chest, as its stairs are measured instead. The treasure check
        // that follows is separate, so a chest dealt into the end room would still be measured
        // along with the stairs.
        if (room.IsEndingRoom()) {
            pieces.push_back({"the stairs", TapArea(*room.pointRoomLevelEnd)});
        } else if (!room.IsTreasureHere()) {
            room.PutTreasure(std::string(ItemTemplates::TREASURE));
        }
        if (room.IsTreasureHere()) {
            pieces.push_back({"the chest", TapArea(room.treasure->GetObject())});
            pieces.push_back({"the chest's hint", SpriteArea(*room.treasure->lockedText)});
        }
        // There is one player for the whole level, so it is moved into whichever room is being
        // measured.
        Gameplay().player->GetObject().SetPosition(room.pointPlayerPosition->Position());
        pieces.push_back({"the player", SpriteArea(*Gameplay().player->GetObject().Find("Body"))});
        return pieces;
    }
};

TEST_F(RoomPieces, NothingInAnyRoomOfTheShippedLevelsLiesOverAnythingElse) {
    int rooms = 0;
    for (const Chapter& chapter : Levels().LevelsInfo().Chapters()) {
        for (const LevelInfo& entry : chapter.levels) {
            // A fixed seed gives the same deal on every run, so a reported overlap can be
            // reproduced.
            Platform::Random::Seed(1);
            Gameplay().StartLevel(entry);
            ASSERT_TRUE(Gameplay().CurrentLevel) << entry.levelID;
            // Rooms stay filled after their turn, which does not matter here: pieces are compared
            // only with others from the same room.
            for (const auto& room : Gameplay().CurrentLevel->rooms) {
                const std::string where = entry.levelID + " " + room->GetObject().Name() + ": ";
                const std::vector<Piece> pieces = FillAndMeasure(*room);
                ++rooms;
                for (std::size_t a = 0; a < pieces.size(); ++a) {
                    // Starting at a + 1 checks each pair once and no piece against itself; 12
                    // pieces make 66 comparisons.
                    for (std::size_t b = a + 1; b < pieces.size(); ++b) {
                        EXPECT_FALSE(Overlap(pieces[a].area, pieces[b].area))
                            << where << pieces[a].name << " " << Describe(pieces[a].area) << " lies over "
                            << pieces[b].name << " " << Describe(pieces[b].area);
                    }
                }
            }
            Gameplay().UnloadCurrentLevel(false);
            engine.Step();
        }
    }
    // Without this, an empty catalogue would pass, because the loops would never reach a
    // comparison.
    EXPECT_GT(rooms, 100);
}

TEST_F(RoomPieces, EveryArrowLiesInsideItsDoorsTapArea) {
    Platform::Random::Seed(1);
    // One level is enough, since the arrow is measured against its own door and not against the
    // rest of the room. The catalogue must have a first chapter with a first level.
    const LevelInfo entry = Levels().LevelsInfo().Chapters().front().levels.front();
    Gameplay().StartLevel(entry);
    ASSERT_TRUE(Gameplay().CurrentLevel);
    int arrows = 0;
    for (const auto& room : Gameplay().CurrentLevel->rooms) {
        // All four doors are checked here, including those switched off for want of a neighbour,
        // whereas FillAndMeasure skips those.
        for (const auto& door :
             {room->pointDoorTop, room->pointDoorBottom, room->pointDoorLeft, room->pointDoorRight}) {
            // A missing door and a door without an arrow both end up as null, so the one assertion
            // below catches either.
            const Platform::Object* arrow = door ? door->Find("DoorIcon") : nullptr;
            ASSERT_NE(arrow, nullptr) << room->GetObject().Name();
            ++arrows;
            EXPECT_TRUE(Inside(SpriteArea(*arrow), TapArea(*door)))
                << room->GetObject().Name() << "/" << door->Name() << ": the arrow "
                << Describe(SpriteArea(*arrow)) << " reaches out of the door's tap area "
                << Describe(TapArea(*door));
        }
    }
    EXPECT_EQ(arrows, 4 * static_cast<int>(Gameplay().CurrentLevel->rooms.size()));
}

} // namespace
