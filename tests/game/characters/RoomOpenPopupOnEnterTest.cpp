// A room that explains its monster: the tutorial's monster room opens the first tutorial page over the
// fight, holding the controls from the monster's spotting until the page is up, and leaves nothing
// listening once its work is done or its level is gone.

#include "game/characters/RoomOpenPopupOnEnter.h"

#include "game/characters/Enemy.h"
#include "game/screens/PopupsFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PopupsTest {
namespace {

using Platform::Vector2;

const Vector2 RIGHT{1, 0};
const std::string MONSTER_ROOM = "Room_2_0";
// The tutorial's content: the page opens 0.6 s after the hold, 30 frames of 0.02 s.
constexpr int CONTENT_DELAY_FRAMES = 30;

class RoomOpenPopupOnEnterTest : public PopupsFixture {
protected:
    RoomOpenPopupOnEnterTest() { StartLevel(TUTORIAL); }

    // Looks the room up in the current level on each call, so after a new StartLevel it must be
    // called again rather than an older reference kept. The room and its component are not checked
    // for null: the tutorial has to contain both.
    static RoomOpenPopupOnEnter& MonsterRoomPopup() {
        Platform::Object* room = Gameplay().CurrentLevel->GetObject().Find(MONSTER_ROOM);
        return *room->GetComponent<RoomOpenPopupOnEnter>();
    }

    // Walks one room on and stops in the frame the player arrives.
    void WalkInto(Vector2 direction, const std::string& room) {
        // The whole record is searched, so a room whose arrival is already noted there would end
        // the walk before any frame runs.
        const std::string arrival = "OnPlayerEnterRoom " + room;
        Gameplay().NextMoveDirection = direction;
        Gameplay().ChangeState(GameplayState::PlayerMove);
        // The record is checked before each frame, which stops the walk in the very frame of
        // arrival. The limit of 300 turns a walk that never arrives into a failure instead of an
        // endless loop.
        for (int frame = 0; frame < 300 && std::find(record.begin(), record.end(), arrival) == record.end();
             ++frame) {
            Frames(1);
        }
        ASSERT_NE(std::find(record.begin(), record.end(), arrival), record.end()) << "never reached " << room;
    }

    // The first room is given time to settle so that the second walk starts from rest. Nothing
    // settles after the second, so the tests can count their frames from the arrival itself.
    void EnterTheMonsterRoom() {
        WalkInto(RIGHT, "Room_1_0");
        Frames(SETTLE);
        WalkInto(RIGHT, MONSTER_ROOM);
    }

    // Counts openings, not popups on screen: one that has since been closed still counts, which is
    // how two showings can be told from one.
    static int PopupsOpened(const std::string& name) {
        const auto& opened = Gui().OpenedPopups();
        return static_cast<int>(std::count(opened.begin(), opened.end(), name));
    }

    // Without an active enemy or a fist button the answer is also false, so a test that expects
    // hidden buttons first asserts that the monster is there.
    static bool FightButtonsShown() {
        const Enemy* enemy = Gameplay().CurrentActiveEnemy();
        return enemy && enemy->buttonFist && enemy->buttonFist->ActiveInHierarchy();
    }

    // Searches from the newest entry back and gives the latest of the two events, or an empty
    // string when the record has neither. After lock, unlock, lock it gives the lock event.
    std::string LastLockEvent() const {
        const auto last = std::find_if(record.rbegin(), record.rend(), [](const std::string& entry) {
            return entry == GameplayManager::LOCK_BUTTONS_EVENT ||
                   entry == GameplayManager::UNLOCK_BUTTONS_EVENT;
        });
        return last == record.rend() ? std::string() : *last;
    }
};

TEST_F(RoomOpenPopupOnEnterTest, TheMonsterRoomHoldsTheControlsUntilItsPageIsUpThenHandsThemBack) {
    EnterTheMonsterRoom();
    Frames(1);
    ASSERT_TRUE(Gameplay().HasActiveEnemy());
    EXPECT_FALSE(Gameplay().PlayerMayAct());
    EXPECT_FALSE(FightButtonsShown());
    EXPECT_EQ(LastLockEvent(), GameplayManager::LOCK_BUTTONS_EVENT);
    EXPECT_EQ(PopupsOpened("Tutorial_One"), 0);

    // Whenever the attack ends meanwhile, the player still may not act before the page.
    for (int frame = 1; frame < CONTENT_DELAY_FRAMES; ++frame) {
        // One frame has passed since the arrival and this loop runs 29 more, frames 1 to 29,
        // checking after each one that the hold has not slipped.
        Frames(1);
        ASSERT_FALSE(Gameplay().PlayerMayAct()) << "frame " << frame;
        ASSERT_FALSE(FightButtonsShown()) << "frame " << frame;
    }
    Frames(SETTLE * 3);
    EXPECT_EQ(CurrentPopup(), "Tutorial_One");
    EXPECT_EQ(PopupsOpened("Tutorial_One"), 1);
    EXPECT_TRUE(FightButtonsShown());
    EXPECT_TRUE(Gameplay().PlayerMayAct());
    EXPECT_EQ(LastLockEvent(), GameplayManager::UNLOCK_BUTTONS_EVENT);
    // The room must also have stopped listening, or a later attack could take the controls away
    // again with no page coming to return them.
    EXPECT_FALSE(MonsterRoomPopup().IsListeningToAttacks());
}

TEST_F(RoomOpenPopupOnEnterTest, PlayOnceShowsThePopupOnTheFirstEntryOnly) {
    struct Case {
        bool playOnce;
        int shown;
    };
    for (const Case c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.playOnce ? "play once" : "every entry");
        StartLevel(TUTORIAL);
        // Openings from before this round are taken off at the end, so each case counts only its
        // own.
        const int before = PopupsOpened("Tutorial_One");
        MonsterRoomPopup().playOnce = c.playOnce;
        EnterTheMonsterRoom();
        Frames(SETTLE * 3);
        // The page is closed before the second entry, so a second opening cannot be mistaken for
        // the first page still standing.
        Gui().ClosePopup();
        Frames(SETTLE);
        // The monster still stands after the player: entering again.
        MonsterRoomPopup().OnPlayerEnteredRoom();
        Frames(SETTLE * 3);
        EXPECT_EQ(PopupsOpened("Tutorial_One") - before, c.shown);
    }
}

TEST_F(RoomOpenPopupOnEnterTest, WithoutAMonsterAfterThePlayerNothingOpensAndNothingListens) {
    RoomOpenPopupOnEnter& popup = MonsterRoomPopup();
    ASSERT_FALSE(Gameplay().HasActiveEnemy());
    // The entry is reported by hand while the player still stands in the start room, so there is
    // no active enemy to explain. This call alone uses up the room's single play.
    popup.OnPlayerEnteredRoom();
    Frames(SETTLE * 3);
    EXPECT_EQ(PopupsOpened("Tutorial_One"), 0);
    EXPECT_FALSE(popup.IsListeningToAttacks());
    EXPECT_TRUE(Gameplay().PlayerMayAct());
    // Played once already: the real entry later shows nothing either.
    EnterTheMonsterRoom();
    Frames(SETTLE * 3);
    EXPECT_EQ(PopupsOpened("Tutorial_One"), 0);
}

TEST_F(RoomOpenPopupOnEnterTest, ADelayOfZeroOpensThePopupOneFrameAfterTheHold) {
    // Set before the walk, so the entry already finds the new delay. Even at zero the two steps
    // stay apart: the first frame locks the buttons, the second opens the page.
    MonsterRoomPopup().delay = 0;
    EnterTheMonsterRoom();
    Frames(1);
    EXPECT_EQ(LastLockEvent(), GameplayManager::LOCK_BUTTONS_EVENT);
    EXPECT_EQ(PopupsOpened("Tutorial_One"), 0);
    Frames(1);
    EXPECT_EQ(PopupsOpened("Tutorial_One"), 1);
}

TEST_F(RoomOpenPopupOnEnterTest, AnAttackOutsideTheRoomsWaitIsNotFollowedByALock) {
    struct Case {
        const char* when;
        int framesAfterEntry; // -1: the room never entered
        bool leaveTheLevel;
    };
    // The last case leaves 5 frames after the entry, well inside the 30 frames of delay, so the
    // page is still pending when the level goes.
    const std::vector<Case> cases{
        {"another monster's attack before the room is entered", -1, false},
        {"a later level, the room never entered", -1, true},
        {"a later level, left while the page was on its way", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        StartLevel(TUTORIAL);
        if (c.framesAfterEntry >= 0) {
            EnterTheMonsterRoom();
            Frames(c.framesAfterEntry);
        }
        if (c.leaveTheLevel) {
            Gameplay().UnloadCurrentLevel(false);
            Frames(2);
            StartLevel("ch_0_lvl_1");
        }
        // Locks from the walk are wiped first. An empty answer below then means that the raised
        // attack caused neither a lock nor an unlock.
        record.clear();
        Enemy::AfterMonsterAttack.Raise();
        EXPECT_EQ(LastLockEvent(), "");
        EXPECT_TRUE(Gameplay().PlayerMayAct());
    }
}

} // namespace
} // namespace PopupsTest
