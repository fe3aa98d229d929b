// The monster's rules: its state guards, the attack on entry, the chase one move behind the player,
// the dagger fight, its death, and what a quit in the middle of a fight settles.

#include "game/characters/Enemy.h"

#include "game/items/PlayerInventoryComponent.h"
#include "game/turn/GameplayFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace GameplayTest {
namespace {

using State = Enemy::EnemyState;
using Vog::Sounds::AudioClipName;

const std::string LOCK{GameplayManager::LOCK_BUTTONS_EVENT};

// Frames as long as one physics step, so every frame advances a walk exactly once.
constexpr double ONE_PHYSICS_STEP = 0.02;
// Far more frames than any walk, attack or fight takes, so a stuck sequence fails instead of hanging.
constexpr int SETTLE_FRAME_LIMIT = 600;

// The object's own switch: a monster in an unseen room has its buttons set all the same.
bool Shown(const Platform::Ref<Platform::Object>& object) {
    return object && object->ActiveSelf();
}

// Seen on screen: the row of steps is shown and the step itself too.
int StepsShown(const Enemy& enemy) {
    int shown = 0;
    for (const auto& step : enemy.steps) {
        // An empty reference counts as a hidden step.
        shown += step && step->ActiveInHierarchy() ? 1 : 0;
    }
    return shown;
}

class EnemyTest : public GameplayFixture {
protected:
    // Each test begins in the player's turn with empty records, so what it reads from them is its
    // own doing.
    EnemyTest() : GameplayFixture(ONE_PHYSICS_STEP) {
        gameplay.ChangeState(GameplayState::PlayerTurn);
        // Cleared after the state change, so nothing that change recorded is left and Locked
        // starts out false.
        ClearRecords();
    }

    // The newest GUI event decides: anything recorded after the lock counts as its release, and no
    // event at all means unlocked.
    bool Locked() const { return !guiEvents.empty() && guiEvents.back() == LOCK; }

    // Until the turn is the player's again and every animation chain has unlocked the buttons.
    void Settle() {
        int frames = 0;
        // Both conditions are needed, since the turn can be the player's again while a chain still
        // holds the buttons. GameOver ends the wait because no player's turn follows it. At 0.02 s
        // a frame, the limit is 12 seconds.
        while ((gameplay.CurrentState() != GameplayState::PlayerTurn || Locked()) &&
               frames < SETTLE_FRAME_LIMIT && gameplay.CurrentState() != GameplayState::GameOver) {
            engine.Step();
            ++frames;
        }
        // Death and the last unlocks run a little after the state settles.
        engine.Run(80);
    }

    // Press only starts the walk; Settle carries it through the arrival, the attack or pursuit and
    // the unlocking. The room is looked up at each call, so walks can be chained.
    void Walk(Vector2 direction) {
        Press(*gameplay.CurrentRoom, direction);
        Settle();
    }

    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics.LoggedEvents()) {
            names.push_back(event.name);
        }
        return names;
    }

    // Searches from the newest event back. The pointer leads into the manager's own list, so read
    // it before more events are logged.
    const Vog::Managers::AnalyticsManager::LoggedEvent* Last(std::string_view name) const {
        const auto& events = analytics.LoggedEvents();
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (event->name == name) {
                return &*event;
            }
        }
        return nullptr;
    }

    // A missing event or key comes back as text, such as "no hp", so the failed comparison itself
    // says what was absent.
    std::string Param(std::string_view event, std::string_view key) const {
        const auto* logged = Last(event);
        if (!logged) {
            return "no " + std::string(event);
        }
        for (const auto& [name, value] : logged->params) {
            if (name == key) {
                return value;
            }
        }
        return "no " + std::string(key);
    }

    int Hp() const { return player.healthComponent->Health(); }
};

// A refused request is written as a row whose after equals its from.
struct GuardCase {
    State from;
    State requested;
    State after;
};

void PrintTo(const GuardCase& row, std::ostream* out) {
    *out << Platform::EnumNames<State>::ToString(row.from) << " -> "
         << Platform::EnumNames<State>::ToString(row.requested);
}

class EnemyGuards : public EnemyTest, public ::testing::WithParamInterface<GuardCase> {};

// The order is Idle, PlayerSpotted, ChasingPlayer. No step may be skipped or taken back, though
// Idle can be reached from both others. The first, fifth and last rows are refusals.
const GuardCase GUARD_CASES[] = {
    {State::Idle, State::ChasingPlayer, State::Idle},
    {State::Idle, State::PlayerSpotted, State::PlayerSpotted},
    {State::PlayerSpotted, State::ChasingPlayer, State::ChasingPlayer},
    {State::PlayerSpotted, State::Idle, State::Idle},
    {State::ChasingPlayer, State::PlayerSpotted, State::ChasingPlayer},
    {State::ChasingPlayer, State::Idle, State::Idle},
    {State::Idle, State::Invalid, State::Idle},
};

TEST_P(EnemyGuards, AcceptOnlyTheChaseOrder) {
    const GuardCase& row = GetParam();
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    // The guards also apply to the setup: a chase can be reached only through PlayerSpotted, so
    // the monster is taken there one state at a time.
    if (row.from != State::Idle) {
        monster.ChangeState(State::PlayerSpotted);
    }
    if (row.from == State::ChasingPlayer) {
        monster.ChangeState(State::ChasingPlayer);
    }
    // Without this, a starting state that was never reached could pass for a refused request.
    ASSERT_EQ(monster.CurrentState(), row.from);
    monster.ChangeState(row.requested);
    EXPECT_EQ(monster.CurrentState(), row.after);
    // Only a monster that spots the player becomes the one after the player.
    EXPECT_EQ(gameplay.CurrentActiveEnemy() == &monster, row.after != State::Idle);
}

INSTANTIATE_TEST_SUITE_P(Enemy, EnemyGuards, ::testing::ValuesIn(GUARD_CASES));

TEST_F(EnemyTest, AnAttackOnEntryCostsAHitPointAndStartsAChaseOfThreeSteps) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    Walk(GridDirection::RIGHT);

    // The attack takes one of three hit points.
    EXPECT_EQ(Hp(), 2);
    EXPECT_EQ(monster.CurrentState(), State::ChasingPlayer);
    EXPECT_EQ(gameplay.CurrentActiveEnemy(), &monster);
    EXPECT_EQ(StepsShown(monster), 3);
    // Two hit points afford the dagger.
    EXPECT_TRUE(Shown(monster.buttonFist));
    EXPECT_FALSE(Shown(monster.buttonSword));
    EXPECT_FALSE(Locked());
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    const auto& played = sound.PlayedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), AudioClipName::MonsterAttack), played.end());
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::Fight);
    EXPECT_NE(Last("ev_enemy_encounter"), nullptr);
}

TEST_F(EnemyTest, WithTheLastHitPointTheAttackOnEntryKills) {
    PutMonster(RoomAt(level, {1, 0}));
    // One hit point is what the attack costs, so the player cannot survive the entry.
    player.healthComponent->health = 1;
    Walk(GridDirection::RIGHT);
    // Reads the field itself: 1 - 999 leaves -998, where an ordinary attack would leave 0.
    EXPECT_EQ(player.healthComponent->health, 1 - 999) << "a decided death costs 999";
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::GameOver);
}

TEST_F(EnemyTest, AFullChaseFollowsTheEscapesThenGivesUpInThePlayersRoom) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    Walk(GridDirection::RIGHT);
    // From {1, 0} this leads through {1, 1} and {0, 1} to {-1, 1}, a new room each time.
    const std::vector<Vector2> escape{GridDirection::UP, GridDirection::LEFT, GridDirection::LEFT};
    // The row starts at three steps and loses one with each escape.
    const int iconsAfter[] = {2, 1, 0};
    for (std::size_t move = 0; move < escape.size(); ++move) {
        SCOPED_TRACE("escape " + std::to_string(move + 1));
        // The walk settles only after the monster's own move, so both should now be in the same
        // room.
        Walk(escape[move]);
        EXPECT_EQ(Param("ev_enemy_action", "combatChoice"), "Escape");
        // The logged step counts from zero: the first escape is "0", the third "2".
        EXPECT_EQ(Param("ev_enemy_action", "escapeStep"), std::to_string(move));
        ASSERT_TRUE(gameplay.CurrentRoom);
        EXPECT_EQ(gameplay.CurrentRoom->enemy.Get(), &monster);
        // Where the walk ended, to within the float steps of the walk.
        const Platform::Vector3 standing = monster.GetObject().Position();
        const Platform::Vector3 point = gameplay.CurrentRoom->pointMonsterPosition->Position();
        EXPECT_NEAR(standing.x, point.x, 1e-4);
        EXPECT_NEAR(standing.y, point.y, 1e-4);
        EXPECT_TRUE(monster.GetObject().ActiveInHierarchy());
        EXPECT_EQ(StepsShown(monster), iconsAfter[move]);
    }
    // The third escape used up the last step, which ends the chase and frees the role of active
    // enemy.
    EXPECT_EQ(monster.CurrentState(), State::Idle);
    EXPECT_EQ(gameplay.CurrentActiveEnemy(), nullptr);
    EXPECT_FALSE(Shown(monster.chaseSteps));
    // It gave up, but it is still there to be fought.
    EXPECT_TRUE(Shown(monster.buttonFist));
    EXPECT_EQ(Hp(), 2);
}

TEST_F(EnemyTest, WalkingIntoAnotherMonsterWhileChasedIsFatal) {
    Enemy& first = PutMonster(RoomAt(level, {1, 0}));
    Enemy& second = PutMonster(RoomAt(level, {1, 1}));
    Walk(GridDirection::RIGHT);
    // Pressed without settling, because the death is decided at the press, before the player has
    // arrived.
    Press(*gameplay.CurrentRoom, GridDirection::UP);
    EXPECT_TRUE(gameplay.PlayerWillDie());
    Settle();
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::GameOver);
    // The second monster spotted the player too, but the first keeps the role.
    EXPECT_EQ(second.CurrentState(), State::PlayerSpotted);
    EXPECT_EQ(gameplay.CurrentActiveEnemy(), &first);
}

TEST_F(EnemyTest, TheDaggerKillsTheMonsterForAHitPoint) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    Walk(GridDirection::RIGHT);
    // The Ref turns false once the monster is destroyed, which can be asked then; the plain
    // reference could no longer be used.
    const Platform::Ref<Enemy> fought = monster;
    // Marks where the click's own events begin, so those of the encounter stay out of the
    // comparison below.
    const std::size_t eventsBefore = analytics.LoggedEvents().size();
    monster.OnObjectClicked(*monster.buttonFist);

    // No frame has passed since the click: the room and the game let go of the monster at once,
    // while its object stays until the fight has played out.
    EXPECT_FALSE(gameplay.CurrentRoom->IsEnemyHere());
    EXPECT_EQ(gameplay.CurrentActiveEnemy(), nullptr);
    // PutMonster does not add to this number, so the kill takes it from 0 to -1.
    EXPECT_EQ(gameplay.NumberOfEnemies(), -1);
    EXPECT_EQ(Param("ev_enemy_action", "combatChoice"), "DaggerAttack");
    // Logged as it was before the dagger's cost; the player ends with 1.
    EXPECT_EQ(Param("ev_enemy_action", "hp"), "2");
    const std::vector<std::string> names = AnalyticsNames();
    // The defeat is logged ahead of the action that caused it.
    EXPECT_EQ(
        std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(eventsBefore), names.end()),
        (std::vector<std::string>{"ev_enemy_defeated", "ev_enemy_action"}));
    Settle();
    EXPECT_EQ(Hp(), 1);
    EXPECT_FALSE(fought);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::ambientDefault);
}

TEST_F(EnemyTest, ADaggerBlowThatKillsStillEndsTheGame) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    // Raises the cost of the dagger alone. The attack on entry still takes one point, leaving the
    // two that this blow then uses up.
    monster.damageOnAttack = 2;
    Walk(GridDirection::RIGHT);
    ASSERT_EQ(Hp(), 2);
    monster.OnObjectClicked(*monster.buttonFist);
    Settle();
    EXPECT_EQ(Hp(), 0);
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::GameOver);
    EXPECT_FALSE(player.GetObject().ActiveSelf());
}

TEST_F(EnemyTest, TheFightButtonsFollowTheHitPoints) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    for (const auto& [hitPoints, fist] :
         std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}}) {
        // The field is set directly and the redraw asked for by hand, with no walk or attack
        // involved. The dagger is offered from two points up, so the blow leaves at least one.
        player.healthComponent->health = hitPoints;
        monster.DisplayBattleIcons();
        EXPECT_EQ(Shown(monster.buttonFist), fist) << hitPoints << " hit points";
        EXPECT_FALSE(Shown(monster.buttonSword)) << hitPoints << " hit points";
    }
    monster.DeactivateAll();
    EXPECT_FALSE(Shown(monster.buttonFist));
}

TEST_F(EnemyTest, AWoundOrAHeartBesideTheMonsterRedrawsItsButtonsAndNoOtherMonsters) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    Enemy& elsewhere = PutMonster(RoomAt(level, {-1, -1}));
    Walk(GridDirection::RIGHT);
    ASSERT_EQ(Hp(), 2);
    ASSERT_TRUE(Shown(monster.buttonFist));
    struct Step {
        const char* what;
        int change;
        bool fist;
    };
    // Goes from two points to one, which hides the dagger, and back to two, which offers it again.
    for (const Step& step : {Step{"wounded down to the last hit point", -1, false},
                             Step{"a heart taken beside it", 1, true}}) {
        // Damage and Heal have to bring about the redraw themselves, as nothing here calls
        // DisplayBattleIcons. The cast to void gives both branches the same type.
        step.change < 0 ? player.healthComponent->Damage(-step.change)
                        : void(player.healthComponent->Heal(step.change));
        EXPECT_EQ(Shown(monster.buttonFist), step.fist) << step.what;
        EXPECT_FALSE(Shown(elsewhere.buttonFist)) << step.what << ": a monster in another room";
        EXPECT_FALSE(Shown(elsewhere.buttonSword)) << step.what << ": a monster in another room";
    }
}

TEST_F(EnemyTest, TheMapViewHidesTheMonsterAndClosingItRedrawsItsButtons) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    Walk(GridDirection::RIGHT);
    ASSERT_TRUE(Shown(monster.buttonFist));
    // The result tells whether the map is now open: true here, false when it is closed below.
    ASSERT_TRUE(gameplay.ToggleMapView());
    EXPECT_FALSE(monster.GetObject().ActiveInHierarchy());
    // Down to the last hit point while the map is open: the dagger is no longer affordable.
    player.healthComponent->health = 1;
    EXPECT_FALSE(gameplay.ToggleMapView());
    EXPECT_TRUE(monster.GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Shown(monster.buttonFist));
}

TEST_F(EnemyTest, AClickOnAnythingButItsButtonsIsIgnored) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    // A room's object stands for something that is none of the monster's buttons.
    monster.OnObjectClicked(start.GetObject());
    EXPECT_TRUE(RoomAt(level, {1, 0}).IsEnemyHere());
    // With no GUI event recorded, the click did not even lock the buttons.
    EXPECT_TRUE(guiEvents.empty());
}

// One quit during the attack on entry: the hit points before it, and what must hold straight
// after.
struct QuitCase {
    const char* name;
    int hitPoints;
    int hitPointsAfter;
    GameplayState state;
    // Saves asked for by the quit itself; a level that is over asks for one to write its emptied
    // snapshot away.
    int saves;
};

void PrintTo(const QuitCase& row, std::ostream* out) {
    *out << row.name;
}

class QuitDuringTheAttack : public EnemyTest, public ::testing::WithParamInterface<QuitCase> {};

const QuitCase QUIT_CASES[] = {
    // The pending hit lands as the dagger's cost, and the level is saved to be resumed.
    {"survivable", 3, 2, GameplayState::ComputerTurn, 1},
    // A hit that was to kill kills: no resumable level with a dead player, and the file is told so.
    {"fatal", 1, 0, GameplayState::GameOver, 1},
};

TEST_P(QuitDuringTheAttack, SettlesThePendingHitBeforeTheGameCloses) {
    const QuitCase& row = GetParam();
    PutMonster(RoomAt(level, {1, 0}));
    player.healthComponent->health = row.hitPoints;
    Press(start, GridDirection::RIGHT);
    // Until the player has arrived and the attack is under way.
    int frames = 0;
    // Stops at the arrival instead of settling, since the hit must still be pending when the quit
    // comes.
    while (gameplay.CurrentRoom.Get() == &start && frames++ < SETTLE_FRAME_LIMIT) {
        engine.Step();
    }
    // Counted after the walk, so its saves are not taken for the quit's.
    const int savesBefore = SaveRequests();
    // No frame is stepped after this, so the hit and the save have to be done within the request
    // itself.
    EXPECT_TRUE(engine.RequestQuit());
    EXPECT_EQ(Hp(), row.hitPointsAfter);
    EXPECT_EQ(SaveRequests(), savesBefore + row.saves);
    // GameOver is compared exactly; for the other row it is enough that the game is not over.
    if (row.state == GameplayState::GameOver) {
        EXPECT_EQ(gameplay.CurrentState(), GameplayState::GameOver);
    } else {
        EXPECT_NE(gameplay.CurrentState(), GameplayState::GameOver);
    }
}

INSTANTIATE_TEST_SUITE_P(Enemy, QuitDuringTheAttack, ::testing::ValuesIn(QUIT_CASES));

TEST_F(EnemyTest, TheAttackOnEntrySavesOnceItHasLanded) {
    PutMonster(RoomAt(level, {1, 0}));
    Press(start, GridDirection::RIGHT);
    int frames = 0;
    while (gameplay.CurrentRoom.Get() == &start && frames++ < SETTLE_FRAME_LIMIT) {
        engine.Step();
    }
    // Taken on arrival with the hit still pending, so the one save more belongs to the attack.
    const int savesOnArrival = SaveRequests();
    Settle();
    EXPECT_EQ(Hp(), 2);
    EXPECT_EQ(SaveRequests(), savesOnArrival + 1);
}

TEST_F(EnemyTest, AKillIsSavedOnTheNextFrameOnceTheMonsterNoLongerCounts) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    Walk(GridDirection::RIGHT);
    const int savesBefore = SaveRequests();
    monster.OnObjectClicked(*monster.buttonFist);
    // The click does not save by itself; the request comes with the next frame.
    EXPECT_EQ(SaveRequests(), savesBefore);
    engine.Step();
    EXPECT_EQ(SaveRequests(), savesBefore + 1);
    Settle();
    // The rest of the fight asks for no further save.
    EXPECT_EQ(SaveRequests(), savesBefore + 1);
}

bool DoorIconsShown(const Room& room) {
    // Starting from this keeps a room without icons from counting as shown; after that, one
    // missing or hidden icon makes the result false.
    bool shown = !room.doorIcons.empty();
    for (const auto& icon : room.doorIcons) {
        shown = shown && icon && icon->ActiveSelf();
    }
    return shown;
}

TEST_F(EnemyTest, TheDoorIconsWaitForThePursuerToArriveAndTheFightButtonsGoWithThePlayer) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    Walk(GridDirection::RIGHT);
    ASSERT_TRUE(Shown(monster.buttonFist));

    Press(*gameplay.CurrentRoom, GridDirection::UP);
    // A fight cannot be had with a monster being walked away from.
    EXPECT_FALSE(Shown(monster.buttonFist));
    Room& entered = RoomAt(level, {1, 1});
    int frames = 0;
    // Each waiting frame is checked before it is stepped, so the icons may appear only in the step
    // that gives the turn back.
    while (gameplay.CurrentState() != GameplayState::PlayerTurn && frames++ < SETTLE_FRAME_LIMIT) {
        EXPECT_FALSE(DoorIconsShown(entered)) << "frame " << frames;
        engine.Step();
    }
    EXPECT_EQ(entered.enemy.Get(), &monster);
    EXPECT_TRUE(DoorIconsShown(entered));
    EXPECT_TRUE(Shown(monster.buttonFist));
}

struct PursuitCase {
    const char* name;
    Vector2 pursuerRoom;
    // Where it stands once the player has walked right from the centre, where another monster waits.
    Vector2 pursuerEnds;
};

void PrintTo(const PursuitCase& row, std::ostream* out) {
    *out << row.name;
}

class Pursuit : public EnemyTest, public ::testing::WithParamInterface<PursuitCase> {};

// The player enters {1, 0}. {1, 1} borders it, while {0, 1} touches it only at a corner, so that
// pursuer stays although it borders the room just left.
const PursuitCase PURSUIT_CASES[] = {
    {"next to the room entered, it follows in from where it stands", {1, 1}, {1, 0}},
    {"not next to it, it waits where it stands", {0, 1}, {0, 1}},
};

TEST_P(Pursuit, MovesFromItsOwnRoomAndLeavesTheOtherMonsterWhereItIs) {
    const PursuitCase& row = GetParam();
    Enemy& waiting = PutMonster(start);
    Enemy& pursuer = PutMonster(RoomAt(level, row.pursuerRoom));
    // No attack on entry has started this chase, so it is set by hand, through both states because
    // the guards refuse a jump.
    pursuer.ChangeState(State::PlayerSpotted);
    pursuer.ChangeState(State::ChasingPlayer);
    ASSERT_EQ(gameplay.CurrentActiveEnemy(), &pursuer);

    Walk(GridDirection::RIGHT);

    // The room just left holds the waiting monster, so a pursuit that took whoever stands there
    // would move the wrong one.
    EXPECT_EQ(gameplay.PreviousRoom.Get(), &start);
    EXPECT_EQ(start.enemy.Get(), &waiting);
    // A monster's place is kept twice, in the room's reference and in the object's parent, and the
    // two must agree.
    EXPECT_EQ(waiting.GetObject().GetComponentInParent<Room>(), &start);
    Room& ends = RoomAt(level, row.pursuerEnds);
    EXPECT_EQ(ends.enemy.Get(), &pursuer);
    EXPECT_EQ(pursuer.GetObject().GetComponentInParent<Room>(), &ends);
    // Neither monster has been lost or entered in two rooms.
    EXPECT_EQ(level.GetRoomsWithEnemies().size(), 2u);
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
}

INSTANTIATE_TEST_SUITE_P(Enemy, Pursuit, ::testing::ValuesIn(PURSUIT_CASES));

// Moments of a dagger fight at which the monster fought is still in the scene.
enum class FightMoment { JustStruck, PlayerRecovered, MonsterDying };

void PrintTo(FightMoment moment, std::ostream* out) {
    *out << (moment == FightMoment::JustStruck        ? "just struck"
             : moment == FightMoment::PlayerRecovered ? "the player recovered"
                                                      : "the monster dying");
}

class FoughtMonster : public EnemyTest, public ::testing::WithParamInterface<FightMoment> {
protected:
    // The condition is tested before the first step, so it may take no frames. Running into the
    // limit does not fail by itself; the checks that follow must tell.
    template <class Condition> void StepUntil(Condition condition) {
        int frames = 0;
        while (!condition() && frames++ < SETTLE_FRAME_LIMIT) {
            engine.Step();
        }
    }
};

TEST_P(FoughtMonster, OffersNoSecondFight) {
    Enemy& monster = PutMonster(RoomAt(level, {1, 0}));
    // Counts the monster, which PutMonster does not, so one kill brings the number to 0 and a
    // second would bring it to -1.
    gameplay.EnemySpawned();
    Walk(GridDirection::RIGHT);
    const Platform::Ref<Enemy> fought = monster;
    monster.OnObjectClicked(*monster.buttonFist);
    // JustStruck steps no frame at all and goes on straight from the click.
    if (GetParam() == FightMoment::PlayerRecovered) {
        // The dagger's cost, from 2 to 1, marks this moment.
        StepUntil([this] { return Hp() == 1; });
    } else if (GetParam() == FightMoment::MonsterDying) {
        StepUntil([&monster] { return monster.imDead; });
    }
    // The calls below use the monster, so it must still exist at the chosen moment.
    ASSERT_TRUE(fought);

    // Whoever asks for the buttons, a pickup taken meanwhile included.
    monster.DisplayBattleIcons();
    // Taking an item is a second way to have the buttons redrawn, this time without a direct call.
    ASSERT_TRUE(player.Inventory()->AddItem(root.gameData.itemDefinitions.FindById("Item.Key"), 1));
    EXPECT_FALSE(Shown(monster.buttonFist));
    EXPECT_FALSE(Shown(monster.buttonSword));
    // Sent straight to the handler, so a hidden button is not enough: the monster itself has to
    // refuse the click.
    monster.OnObjectClicked(*monster.buttonFist);
    Settle();
    // A second fight would have cost another hit point and left 0.
    EXPECT_EQ(Hp(), 1);
    EXPECT_EQ(gameplay.NumberOfEnemies(), 0);
    EXPECT_FALSE(fought);
}

INSTANTIATE_TEST_SUITE_P(Enemy, FoughtMonster,
                         ::testing::Values(FightMoment::JustStruck, FightMoment::PlayerRecovered,
                                           FightMoment::MonsterDying));

} // namespace
} // namespace GameplayTest
