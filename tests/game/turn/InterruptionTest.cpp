// The impatient player: while a walk, an attack, a fight, a shot or a death plays, a finger taps a door,
// a second door, a pickup, a fight button or the exit, or asks for the map or the flute, on every frame
// or once at a given moment. However and whenever it presses, the level ends up exactly as it does for
// the player who waited; a press the frame after a sequence (a teleport, the map opening or closing
// included) does exactly what the same press does after a long wait.

#include "game/characters/Enemy.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemTemplates.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/items/TreasureItemComponent.h"
#include "game/level/EndLevelComponent.h"
#include "game/turn/GameplayFixture.h"
#include "game/turn/PressMoments.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace GameplayTest {
namespace {

using PressMoments::Moment;
using PressMoments::FramesBefore;
using PressMoments::Name;

using Carried = std::vector<std::pair<std::string, int>>;

// Frames as long as one physics step, so a walk advances once a frame.
constexpr double ONE_PHYSICS_STEP = 0.02;
// Longer than any attack, fight or death: the finger taps through the whole of it and past a game over.
constexpr int TAPPING_FRAME_LIMIT = 250;
// Then long enough for whatever a tap set going (a walk, a door's delay, a fight) to have played out.
constexpr int SETTLE_FRAMES = 300;

const std::string FLUTE = "Item.Teleport";
const std::string CROSSBOW = "Item.Sword";
const Vector2 BESIDE{0, 1};
// The level's end room, the monster's room.
const Vector2 END{1, 1};
// Where a walk from beside the end room goes, and where the flute takes the player: the one room with a
// chest, which the flute prefers.
const Vector2 WALKED_TO{0, 0};
const Vector2 CHEST_ROOM{-1, -1};

enum class Sequence {
    AttackOnEntry,
    Dagger,
    CrossbowShot,
    FatalAttack,
    DeathInAFight,
    Walk,
    Teleport,
    MapOpening,
    MapClosing
};
enum class Poke { Nothing, Door, SecondDoor, Pickup, FightButton, Exit, MapToggle, Item };

const char* Name(Sequence sequence) {
    switch (sequence) {
    case Sequence::AttackOnEntry:
        return "attack on entry";
    case Sequence::Dagger:
        return "dagger fight";
    case Sequence::CrossbowShot:
        return "crossbow shot";
    case Sequence::FatalAttack:
        return "fatal attack";
    case Sequence::DeathInAFight:
        return "death in a fight";
    case Sequence::Walk:
        return "walk through a door";
    case Sequence::Teleport:
        return "teleport by the flute";
    case Sequence::MapOpening:
        return "map opening";
    case Sequence::MapClosing:
        return "map closing";
    }
    return "?";
}

const char* Name(Poke poke) {
    switch (poke) {
    case Poke::Nothing:
        return "nothing";
    case Poke::Door:
        return "a door";
    case Poke::SecondDoor:
        return "a second door";
    case Poke::Pickup:
        return "a pickup";
    case Poke::FightButton:
        return "a fight button";
    case Poke::Exit:
        return "the exit";
    case Poke::MapToggle:
        return "the map";
    case Poke::Item:
        return "the flute";
    }
    return "?";
}

// What must not depend on the player's patience.
struct Outcome {
    int hitPoints = 0;
    bool gameOver = false;
    // Once everything has played: a lock left held would refuse the player for ever.
    bool mayAct = false;
    // As the turn logic counts them, and as they stand in the level.
    int monstersCounted = 0;
    int monstersStanding = 0;
    // Every monster stands in the room that lists it, and every listed monster stands there.
    bool monstersWhereListed = false;
    Vector2 playerRoom;
    Carried carried;
    bool mapOpen = false;
    int exitTaps = 0;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "{hp " << outcome.hitPoints << (outcome.gameOver ? ", game over" : "")
         << (outcome.mayAct ? ", may act" : ", may not act") << ", monsters counted "
         << outcome.monstersCounted << ", standing " << outcome.monstersStanding
         << (outcome.monstersWhereListed ? "" : ", a monster out of its room") << ", player in ("
         << outcome.playerRoom.x << ", " << outcome.playerRoom.y << "), carrying";
    for (const auto& [id, count] : outcome.carried) {
        *out << " " << count << " " << id;
    }
    *out << (outcome.mapOpen ? ", map open" : "") << ", exit taps " << outcome.exitTaps << "}";
}

// What the rules give the patient player: walking in costs 1 of 3 hit points, the dagger one more, the
// crossbow nothing but itself; a hit at the last hit point, or a blow of 2 at 2, ends the game.
Outcome Patient(Sequence sequence) {
    switch (sequence) {
    case Sequence::AttackOnEntry:
        return {2, false, true, 1, 1, true, END, {{FLUTE, 1}}, false, 0};
    case Sequence::Dagger:
        return {1, false, true, 0, 0, true, END, {{FLUTE, 1}}, false, 0};
    case Sequence::CrossbowShot:
        return {2, false, true, 0, 0, true, END, {}, false, 0};
    case Sequence::FatalAttack:
        return {0, true, false, 1, 1, true, END, {{FLUTE, 1}}, false, 0};
    case Sequence::DeathInAFight:
        return {0, true, false, 0, 0, true, END, {{FLUTE, 1}}, false, 0};
    case Sequence::Walk:
        return {3, false, true, 1, 1, true, WALKED_TO, {{FLUTE, 1}}, false, 0};
    case Sequence::Teleport:
        return {3, false, true, 1, 1, true, CHEST_ROOM, {}, false, 0};
    case Sequence::MapOpening:
        return {3, false, false, 1, 1, true, BESIDE, {{FLUTE, 1}}, true, 0};
    case Sequence::MapClosing:
        return {3, false, true, 1, 1, true, BESIDE, {{FLUTE, 1}}, false, 0};
    }
    return {};
}

class Interruption : public GameplayFixture {
protected:
    Interruption() : GameplayFixture(ONE_PHYSICS_STEP) {
        ItemTemplates::Register(engine.GetTemplates());
        engine.GetTemplates().SetTuningSource(
            [this](std::string_view templateName) { return root.gameData.TuningOf(templateName); });
        Platform::Object& touch = Platform::CreateObject("Touch");
        touch.AddComponent<Vog::Input::TouchInputSystem>();
        touch.AddComponent<Vog::Input::TouchInputTranslator>();
        Vog::Input::TouchInputSystem::SetActiveTouchInput(true);
        Platform::Object& cameraObject = Platform::CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Platform::Camera>().orthographicSize = 6;
        cameraObject.SetPosition(end.GetObject().Position() + Vector3(0, 0, -10));
        events.OnEndLevelElementClicked.Add([this] { ++exitTaps; });

        // The player waits beside the end room, in which the monster and a key lie.
        gameplay.ChangeState(GameplayState::PlayerTurn);
        gameplay.ChangeRoom(beside);
        beside.SetVisiting(true);
        player.GetObject().SetPosition(beside.pointPlayerPosition->Position());
        gameplay.EnemySpawned();
        end.PutItem(ItemTemplates::KEY);
        // Wherever the flute is blown, it takes the player to the one chest.
        chestRoom.treasure = Platform::CreateObject("Chest", chestRoom.pointTreasurePosition.Get())
                                 .AddComponent<TreasureItemComponent>();
        player.Inventory()->inventorySize = 3;
    }

    void Carry(const std::string& id) {
        ASSERT_TRUE(player.Inventory()->AddItem(root.gameData.itemDefinitions.FindById(id), 1)) << id;
    }

    // Sets the sequence up and starts it; it plays from the next frame on.
    void Begin(Sequence sequence) {
        Carry(sequence == Sequence::CrossbowShot ? CROSSBOW : FLUTE);
        // Where the fight button stood, for a finger that presses it after the monster is gone.
        fightButtonAt = FightButton()->Position();
        if (sequence == Sequence::FatalAttack) {
            player.healthComponent->health = 1;
        }
        if (sequence == Sequence::DeathInAFight) {
            monster.damageOnAttack = 2;
        }
        if (BeginsWithoutTheMonster(sequence)) {
            BeginAwayFromTheMonster(sequence);
            return;
        }
        GameplayFixture::Press(beside, GridDirection::RIGHT);
        StepWhile([this] { return gameplay.CurrentRoom.Get() != &end; });
        const bool fight = sequence == Sequence::Dagger || sequence == Sequence::CrossbowShot ||
                           sequence == Sequence::DeathInAFight;
        if (!fight) {
            return;
        }
        StepWhile([this] { return gameplay.ControlsLocked(); });
        Platform::Object* button = FightButton();
        ASSERT_TRUE(button && button->ActiveInHierarchy()) << "no fight offered";
        TapAt(button->Position());
        ASSERT_FALSE(end.IsEnemyHere()) << "the fight did not start";
    }

    static bool BeginsWithoutTheMonster(Sequence sequence) {
        return sequence == Sequence::Walk || sequence == Sequence::Teleport ||
               sequence == Sequence::MapOpening || sequence == Sequence::MapClosing;
    }

    void BeginAwayFromTheMonster(Sequence sequence) {
        switch (sequence) {
        case Sequence::Walk:
            walkedTo.PutItem(ItemTemplates::KEY);
            GameplayFixture::Press(beside, GridDirection::DOWN);
            break;
        case Sequence::Teleport:
            events.OnTeleportClicked.Raise();
            break;
        case Sequence::MapClosing:
            gameplay.ToggleMapView();
            gameplay.ToggleMapView();
            break;
        default:
            gameplay.ToggleMapView();
            break;
        }
    }

    // The room the sequence leaves the player in, whose doors and pickup the finger goes for.
    Room& SceneRoom(Sequence sequence) {
        switch (sequence) {
        case Sequence::Walk:
            return walkedTo;
        case Sequence::Teleport:
            return chestRoom;
        case Sequence::MapOpening:
        case Sequence::MapClosing:
            return beside;
        default:
            return end;
        }
    }

    // Taps or asks on every other frame from `phase` on, from the sequence's first frames for as long as
    // the turn logic or the interface says the player may not act.
    void Interrupt(Sequence sequence, Poke poke, int phase) {
        const Vector3 at = Target(sequence, poke);
        for (int frame = 0; frame < TAPPING_FRAME_LIMIT && (frame < 2 || SequencePlaying()); ++frame) {
            if (frame % 2 == phase) {
                PressDown(poke, at);
            } else if (Touches(poke)) {
                Finger(Platform::RawInputEvent::Kind::PointerUp, at);
            }
            engine.Step();
        }
    }

    bool SequencePlaying() const {
        const bool interfaceLocked =
            !guiEvents.empty() && guiEvents.back() == GameplayManager::LOCK_BUTTONS_EVENT;
        return interfaceLocked || gameplay.ControlsLocked();
    }

    // Frames until the sequence has played: 0 for one that is over as soon as it begins.
    int PlayOut() {
        int frames = 0;
        for (; frames < TAPPING_FRAME_LIMIT && SequencePlaying(); ++frames) {
            engine.Step();
        }
        return frames;
    }

    void PressOnce(Sequence sequence, Poke poke) {
        const Vector3 at = Target(sequence, poke);
        PressDown(poke, at);
        engine.Step();
        if (Touches(poke)) {
            Finger(Platform::RawInputEvent::Kind::PointerUp, at);
        }
    }

    Outcome Settle() {
        engine.Run(SETTLE_FRAMES);
        return Observe();
    }

    Outcome Observe() const {
        Outcome outcome;
        outcome.hitPoints = player.healthComponent->Health();
        outcome.gameOver = gameplay.CurrentState() == GameplayState::GameOver;
        outcome.mayAct = gameplay.PlayerMayAct();
        outcome.monstersCounted = gameplay.NumberOfEnemies();
        outcome.monstersWhereListed = true;
        for (const Enemy* standing : level.GetObject().GetComponentsInChildren<Enemy>(true)) {
            if (standing->imDead) {
                continue;
            }
            ++outcome.monstersStanding;
            const Room* room = standing->GetObject().GetComponentInParent<Room>();
            outcome.monstersWhereListed &= room && room->enemy.Get() == standing;
        }
        for (const auto& room : level.rooms) {
            const Enemy* listed = room->enemy.Get();
            outcome.monstersWhereListed &=
                !listed || listed->GetObject().GetComponentInParent<Room>() == room.Get();
        }
        outcome.playerRoom = gameplay.CurrentRoom ? gameplay.CurrentRoom->roomPosition : Vector2{-99, -99};
        for (const auto& entry : player.Inventory()->Items()) {
            outcome.carried.emplace_back(entry.item->Id(), entry.count);
        }
        outcome.mapOpen = gameplay.IsMapViewOpened();
        outcome.exitTaps = exitTaps;
        return outcome;
    }

    // A finger down this frame and up the next, as a player's tap.
    void TapAt(Vector3 world) {
        Finger(Platform::RawInputEvent::Kind::PointerDown, world);
        engine.Step();
        Finger(Platform::RawInputEvent::Kind::PointerUp, world);
        engine.Step();
    }

    void PressDown(Poke poke, Vector3 at) {
        if (Touches(poke)) {
            Finger(Platform::RawInputEvent::Kind::PointerDown, at);
        } else if (poke == Poke::MapToggle && !gameplay.IsMapViewOpened()) {
            // The impatient player wants the map open, so one that opened would stay open.
            gameplay.ToggleMapView();
        } else if (poke == Poke::Item) {
            events.OnTeleportClicked.Raise();
        }
    }

    static bool Touches(Poke poke) {
        return poke == Poke::Door || poke == Poke::SecondDoor || poke == Poke::Pickup ||
               poke == Poke::FightButton || poke == Poke::Exit;
    }

    Vector3 Target(Sequence sequence, Poke poke) {
        Room& room = SceneRoom(sequence);
        switch (poke) {
        case Poke::Door:
            // The bottom row has no door down.
            return DoorOf(room, room.roomPosition.y > CHEST_ROOM.y ? GridDirection::DOWN : GridDirection::UP)
                .GetObject()
                .Position();
        case Poke::SecondDoor:
            return DoorOf(room, room.roomPosition.x > BESIDE.x ? GridDirection::LEFT : GridDirection::RIGHT)
                .GetObject()
                .Position();
        case Poke::Pickup:
            return room.pointItemPosition->Position();
        case Poke::FightButton:
            return fightButtonAt;
        case Poke::Exit:
            return end.pointRoomLevelEnd->Position();
        default:
            return {};
        }
    }

    Platform::Object* FightButton() const {
        return (player.Inventory()->HasItem(CROSSBOW) ? monster.buttonSword : monster.buttonFist).Get();
    }

    void Finger(Platform::RawInputEvent::Kind kind, Vector3 world) {
        backend.Queue(LevelTest::Finger(kind, Platform::Camera::Main()->WorldToScreen(world)));
    }

    template <class Condition> void StepWhile(Condition condition) {
        for (int frame = 0; frame < TAPPING_FRAME_LIMIT && condition(); ++frame) {
            engine.Step();
        }
    }

    Room& beside = RoomAt(level, BESIDE);
    Room& end = RoomAt(level, END);
    Room& walkedTo = RoomAt(level, WALKED_TO);
    Room& chestRoom = RoomAt(level, CHEST_ROOM);
    Enemy& monster = PutMonster(end);
    int exitTaps = 0;
    Vector3 fightButtonAt;
};

struct InterruptionCase {
    Sequence sequence;
    Poke poke;
    // The finger goes down on every other frame, from the sequence's first frame or its second.
    int phase;
};

void PrintTo(const InterruptionCase& row, std::ostream* out) {
    *out << Name(row.poke) << " pressed during the " << Name(row.sequence) << " from frame " << row.phase;
}

constexpr Poke ALL_POKES[] = {Poke::Door, Poke::SecondDoor, Poke::Pickup, Poke::FightButton,
                              Poke::Exit, Poke::MapToggle, Poke::Item};

std::vector<InterruptionCase> InterruptionCases() {
    std::vector<InterruptionCase> cases;
    for (const Sequence sequence : {Sequence::AttackOnEntry, Sequence::Dagger, Sequence::CrossbowShot,
                                    Sequence::FatalAttack, Sequence::DeathInAFight, Sequence::Walk}) {
        cases.push_back({sequence, Poke::Nothing, 0});
        for (const Poke poke : ALL_POKES) {
            // The crossbow is the one tool carried during the shot: there is no flute to ask for.
            if (sequence == Sequence::CrossbowShot && poke == Poke::Item) {
                continue;
            }
            for (const int phase : {0, 1}) {
                cases.push_back({sequence, poke, phase});
            }
        }
    }
    return cases;
}

class ImpatientPlayer : public Interruption, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(ImpatientPlayer, EndsAsThePatientOneDoes) {
    const InterruptionCase& row = GetParam();
    Begin(row.sequence);
    if (row.poke != Poke::Nothing) {
        Interrupt(row.sequence, row.poke, row.phase);
    }
    EXPECT_EQ(Settle(), Patient(row.sequence));
}

INSTANTIATE_TEST_SUITE_P(Turn, ImpatientPlayer, ::testing::ValuesIn(InterruptionCases()));

// A whole level of its own, so that one test can rehearse a sequence before playing it again.
class Stage : public Interruption {
public:
    using Interruption::Begin;
    using Interruption::engine;
    using Interruption::PlayOut;
    using Interruption::PressOnce;
    using Interruption::Settle;

private:
    void TestBody() override {}
};

struct MomentCase {
    Sequence sequence;
    Poke poke;
    Moment moment;
};


void PrintTo(const MomentCase& row, std::ostream* out) {
    *out << Name(row.poke) << " pressed once on the " << Name(row.moment) << " of the " << Name(row.sequence);
}


std::vector<MomentCase> MomentCases() {
    std::vector<MomentCase> cases;
    for (const Sequence sequence : {Sequence::AttackOnEntry, Sequence::Dagger, Sequence::CrossbowShot,
                                    Sequence::FatalAttack, Sequence::DeathInAFight, Sequence::Walk}) {
        for (const Poke poke : ALL_POKES) {
            for (const Moment moment : {Moment::First, Moment::Middle, Moment::Last, Moment::After}) {
                cases.push_back({sequence, poke, moment});
            }
        }
    }
    // Over as they begin: only the frame after them has a press to land on.
    for (const Sequence sequence : {Sequence::Teleport, Sequence::MapOpening, Sequence::MapClosing}) {
        for (const Poke poke : ALL_POKES) {
            cases.push_back({sequence, poke, Moment::After});
        }
    }
    return cases;
}

class PressAtAMoment : public ::testing::TestWithParam<MomentCase> {};

TEST_P(PressAtAMoment, EndsAsThePatientOneDoes) {
    const MomentCase& row = GetParam();
    int length = 0;
    Outcome pressedAfterAWait;
    {
        Stage rehearsal;
        rehearsal.Begin(row.sequence);
        length = rehearsal.PlayOut();
        rehearsal.Settle();
        rehearsal.PressOnce(row.sequence, row.poke);
        pressedAfterAWait = rehearsal.Settle();
    }
    Stage stage;
    stage.Begin(row.sequence);
    for (int frame = 0; frame < FramesBefore(row.moment, length); ++frame) {
        stage.engine.Step();
    }
    stage.PressOnce(row.sequence, row.poke);
    EXPECT_EQ(stage.Settle(), row.moment == Moment::After ? pressedAfterAWait : Patient(row.sequence))
        << length << " frames long";
}

INSTANTIATE_TEST_SUITE_P(Turn, PressAtAMoment, ::testing::ValuesIn(MomentCases()));

// The presses above would each have changed the level, had the player been free to act.
class PressOnceFree : public Interruption, public ::testing::WithParamInterface<Poke> {};

TEST_P(PressOnceFree, ChangesTheOutcome) {
    Begin(Sequence::AttackOnEntry);
    Settle();
    ASSERT_TRUE(gameplay.PlayerMayAct());
    PressDown(GetParam(), Target(Sequence::AttackOnEntry, GetParam()));
    engine.Step();
    Finger(Platform::RawInputEvent::Kind::PointerUp, Target(Sequence::AttackOnEntry, GetParam()));
    EXPECT_NE(Settle(), Patient(Sequence::AttackOnEntry)) << Name(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Turn, PressOnceFree,
                         ::testing::Values(Poke::Door, Poke::Pickup, Poke::FightButton, Poke::Exit,
                                           Poke::MapToggle, Poke::Item));

} // namespace
} // namespace GameplayTest
