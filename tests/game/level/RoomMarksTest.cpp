// The map view on the rooms: the mark cycle a tap drives, what a mark shows, the overlay over the
// player's room, and the room's tap source against the doors.

#include "LevelFixture.h"
#include "game/level/LevelBuilder.h"
#include "game/level/Room.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace LevelTest {
namespace {

using RoomMarks = LevelFixture;

// A missing renderer counts as not shown. Only the object's own switch is read, not its parents',
// so a mark can be checked without opening the map view.
bool Shown(const Platform::Ref<Platform::SpriteRenderer>& renderer) {
    return renderer && renderer->GetObject().ActiveSelf();
}

// Taps in the map view, from a starting mark, with a given list of mark sprites.
struct CycleCase {
    // Printed on failure and also used as the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> marks;
    int startMark;
    // Its length also sets how many times the room is tapped.
    std::vector<int> marksAfterEachTap;
};

// GoogleTest finds this by its name and argument type, and prints the row's name in place of its
// raw bytes.
void PrintTo(const CycleCase& row, std::ostream* out) {
    *out << row.name;
}

class MarkCycle : public LevelFixture, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(MarkCycle, EachTapAnnouncesTheRoomAndStepsItsMarkThroughTheSprites) {
    Level& level = Build(PLUS);
    level.InitDoors();
    Room& room = RoomAt(level, {0, 1});
    // A fresh list, not a copy into the builder's: an out-of-range read then finds no old strings.
    room.marks = std::vector<std::string>(GetParam().marks);
    room.MarkRoom(GetParam().startMark);
    std::vector<const Room*> announced;
    // The handler keeps a reference to the local vector, so no room may be tapped once the test
    // body has ended.
    events.OnRoomClickedInMapView.Add([&announced](Room& tapped) { announced.push_back(&tapped); });

    for (std::size_t tap = 0; tap < GetParam().marksAfterEachTap.size(); ++tap) {
        room.RoomClickedInMapView();
        const int mark = GetParam().marksAfterEachTap[tap];
        SCOPED_TRACE("tap " + std::to_string(tap + 1));
        EXPECT_EQ(room.CurrentMarkIndex(), mark);
        // Exactly one announcement per tap, even when the mark does not move for lack of sprites.
        EXPECT_EQ(announced.size(), tap + 1);
        EXPECT_EQ(announced.back(), &room);
        // A mark can point past the list: mark 2 has a sprite among three entries but none in an
        // empty list. The sign is tested before the cast, which would turn a negative mark into a
        // huge index.
        const bool hasSprite = mark >= 0 && static_cast<std::size_t>(mark) < room.marks.size();
        EXPECT_EQ(Shown(room.markRenderer), mark != 0 && hasSprite);
        if (mark != 0 && hasSprite) {
            EXPECT_EQ(room.markRenderer->sprite, room.marks[static_cast<std::size_t>(mark)]);
        }
        // The highlight follows the mark alone, not the sprite. In NoSpritesAfterAQuestionMark the
        // mark stays at 2, so the highlight is expected while the mark's renderer stays hidden.
        EXPECT_EQ(Shown(room.mapViewSelected), mark > 0);
    }
}

// The position in this list is the mark's number: 0 is no mark, 1 the monster and 2 the question
// mark.
const std::vector<std::string> THREE{"", "mark_monster", "mark_question"};

// The expected step is one up, or back to 0 once that leaves the list: with three sprites 0, 1, 2,
// 0, 1. This is not the same as a remainder: from mark 2 with two sprites, (2 + 1) % 2 would give
// 1, but the row expects 0.
INSTANTIATE_TEST_SUITE_P(
    Room, MarkCycle,
    ::testing::Values(CycleCase{"ThreeSprites", THREE, 0, {1, 2, 0, 1}},
                      CycleCase{"TwoSprites", {"", "mark_monster"}, 0, {1, 0, 1}},
                      // A mark restored from a save can lie beyond a shorter cycle: the next tap clears it.
                      CycleCase{"MarkBeyondTheCycle", {"", "mark_monster"}, 2, {0, 1}},
                      // Nothing to index: the mark stays as it was and nothing shows for it.
                      CycleCase{"NoSpritesAfterAQuestionMark", {}, 2, {2, 2}},
                      CycleCase{"NoSprites", {}, 0, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomMarks, AMarkShowsItsSpriteAndTintsTheHighlightAndNoneHidesBoth) {
    Level& level = Build(PLUS);
    level.InitDoors();
    Room& room = RoomAt(level, {1, 0});
    // Everything below names sprites and colours by mark number, so the test stops here if the
    // builder's list differs.
    ASSERT_EQ(room.marks, THREE) << "the builder hands every room the three marks";
    EXPECT_FALSE(Shown(room.markRenderer));
    EXPECT_FALSE(Shown(room.mapViewSelected));

    room.MarkRoom(1);
    EXPECT_TRUE(Shown(room.markRenderer));
    EXPECT_EQ(room.markRenderer->sprite, "mark_monster");
    EXPECT_TRUE(Shown(room.mapViewSelected));
    EXPECT_EQ(room.mapViewSelected->color, LevelBuilder::MONSTER_TAG_COLOR);

    room.MarkRoom(2);
    EXPECT_EQ(room.markRenderer->sprite, "mark_question");
    EXPECT_EQ(room.mapViewSelected->color, LevelBuilder::QUESTIONMARK_TAG_COLOR);

    // A question mark tapped again goes back to none.
    room.RoomClickedInMapView();
    EXPECT_EQ(room.CurrentMarkIndex(), 0);
    EXPECT_FALSE(Shown(room.markRenderer));
    EXPECT_FALSE(Shown(room.mapViewSelected));
}

// The marks are set in a different order from the one the rooms are listed in, so a list kept in
// order of marking would fail.
TEST_F(RoomMarks, MarkedAndQuestionedRoomsAreListedInRoomOrder) {
    Level& level = Build(PLUS);
    level.InitDoors();
    EXPECT_TRUE(level.GetMarkedRooms().empty());
    // PLUS lists (0, 0), (0, 1), (0, -1), (-1, 0), (1, 0), (1, 1).
    RoomAt(level, {1, 1}).MarkRoom(1);
    RoomAt(level, {0, -1}).MarkRoom(2);
    RoomAt(level, {0, 1}).MarkRoom(1);
    RoomAt(level, {-1, 0}).MarkRoom(2);
    RoomAt(level, {1, 0}).MarkRoom(1);
    // Marked and then cleared, so (1, 0) must be missing from both lists.
    RoomAt(level, {1, 0}).MarkRoom(0);
    // (1, 1) was marked before (0, 1) but comes after it here, because PLUS lists it last.
    EXPECT_EQ(level.GetMarkedRooms(), (std::vector<Vector2>{{0, 1}, {1, 1}}));
    EXPECT_EQ(level.GetQuestionedRooms(), (std::vector<Vector2>{{0, -1}, {-1, 0}}));
}

TEST_F(RoomMarks, FreshDoorSetUpClearsEveryMark) {
    Level& level = Build(PLUS);
    level.InitDoors();
    RoomAt(level, {1, 0}).MarkRoom(2);
    // The second call on the same level is what is being tested: it must reset the rooms and not
    // just add to what the first call set up.
    level.InitDoors();
    EXPECT_TRUE(level.GetQuestionedRooms().empty());
    EXPECT_FALSE(Shown(RoomAt(level, {1, 0}).markRenderer));
}

TEST_F(RoomMarks, TheOverlayHidesThePlayersRoomContentsAndTheMapIconsShowOnlyWithIt) {
    // The end room is the player's room here, so its stairs are at stake too.
    Level& level = Build({{0, 0}, {1, 0}, {2, 0}});
    level.InitDoors();
    Room& start = RoomAt(level, {0, 0});
    Room& end = RoomAt(level, {2, 0});
    // The player is taken out of the start room before being put in the end room, so that a single
    // room counts as the player's.
    start.SetVisited();
    end.SetVisiting(false);
    // Gathers the four switches in a fixed order (monster, item, treasure, stairs), so a single
    // comparison covers them all.
    const auto contentsShown = [](const Room& room) {
        return std::vector<bool>{
            room.pointMonsterPosition->ActiveSelf(), room.pointItemPosition->ActiveSelf(),
            room.pointTreasurePosition->ActiveSelf(), room.pointRoomLevelEnd->ActiveSelf()};
    };
    const std::vector<bool> all(4, true);
    const std::vector<bool> none(4, false);
    ASSERT_EQ(contentsShown(end), all);
    // ActiveInHierarchy also takes the parents into account, ActiveSelf does not. The player's
    // icon may be switched on itself and still be unseen while the map is closed.
    ASSERT_FALSE(end.playerIcon->ActiveInHierarchy()) << "the map icons are the map's";

    level.SetMapViewOverlayActiveOnAllRooms(true);
    for (const auto& room : level.rooms) {
        EXPECT_TRUE(room->isOverlayActive);
        EXPECT_TRUE(room->mapViewOverlay->ActiveSelf());
    }
    EXPECT_EQ(contentsShown(end), none);
    EXPECT_TRUE(end.playerIcon->ActiveInHierarchy());
    EXPECT_TRUE(end.levelEndMark->ActiveInHierarchy());
    EXPECT_FALSE(start.playerIcon->ActiveInHierarchy()) << "only the player's room shows the player";
    EXPECT_FALSE(RoomAt(level, {1, 0}).levelEndMark->ActiveInHierarchy());

    level.SetMapViewOverlayActiveOnAllRooms(false);
    for (const auto& room : level.rooms) {
        EXPECT_FALSE(room->isOverlayActive);
        EXPECT_FALSE(room->mapViewOverlay->ActiveSelf());
    }
    // Closing the overlay does not switch everything on again: what comes back depends on each
    // room's state, so the player's room shows its contents and the start room does not.
    EXPECT_EQ(contentsShown(end), all);
    EXPECT_EQ(contentsShown(start), none) << "a room the player left keeps its contents hidden";
    EXPECT_FALSE(end.playerIcon->ActiveInHierarchy());
}

// What a tap at a point of the player's room hits, in play and with the map laid over the level.
struct HitCase {
    const char* name;
    // A path below the room's object; the test taps at that object's position.
    const char* point;
    // The full path of the object the tap should hit, or null where it should hit nothing.
    const char* inPlay;
};

void PrintTo(const HitCase& row, std::ostream* out) {
    *out << row.name;
}

class RoomTapSource : public LevelFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(RoomTapSource, DoorsWinInPlayAndTheMapOverlayWinsInTheMapView) {
    // Room (0, 1) has (0, 0) as its only neighbour, so just one of its doors is open for the tap.
    Level& level = Build({{0, 0}, {1, 0}, {0, 1}});
    level.InitDoors();
    RoomAt(level, {0, 1}).SetVisiting(false); // the end room: its stairs stand
    const std::string room = "Room_0_1";
    const Platform::Object* point = engine.FindObjectByPath(room + "/" + GetParam().point);
    ASSERT_NE(point, nullptr);
    const Platform::Object* inPlay = GetParam().inPlay ? engine.FindObjectByPath(GetParam().inPlay) : nullptr;
    const Platform::Object* overlay = engine.FindObjectByPath(room + "/MapOverlay", true);
    ASSERT_NE(overlay, nullptr);
    // Runs the query afresh on each call, so the same point can be tried before, during and after
    // the overlay. It returns null when no collider lies there.
    const auto hitAt = [&] {
        const Platform::Collider2D* hit = Platform::Physics2D::OverlapPoint(point->Position().XY());
        return hit ? &hit->GetObject() : nullptr;
    };

    EXPECT_EQ(hitAt(), inPlay);
    level.SetMapViewOverlayActiveOnAllRooms(true);
    EXPECT_EQ(hitAt(), overlay);
    // Closing the map must give the taps back to the doors and stairs, so the first expectation is
    // repeated.
    level.SetMapViewOverlayActiveOnAllRooms(false);
    EXPECT_EQ(hitAt(), inPlay);
}

INSTANTIATE_TEST_SUITE_P(Room, RoomTapSource,
                         ::testing::Values(HitCase{"Door", "Door.Down", "Room_0_1/Door.Down"},
                                           HitCase{"Stairs", "Point.LevelEnd", "Room_0_1/Point.LevelEnd"},
                                           HitCase{"Floor", "Point.Center", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace LevelTest
