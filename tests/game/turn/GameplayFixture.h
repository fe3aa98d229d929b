#pragma once
// Scaffolding for the turn and character suites: a 3x3 level with its doors set up, the gameplay
// manager with that level in play, a player standing in the centre room, the save manager, and
// records of the GUI events and the announced states.

#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/SoundManager.h"
#include "game/MainManager.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/level/Door.h"
#include "game/level/GridDirection.h"
#include "game/level/LevelFixture.h"
#include "game/turn/GameplayManager.h"
#include "platform/services/Resources.h"

#include <string>
#include <vector>

namespace GameplayTest {

using Platform::Vector2;
using Platform::Vector3;

// The centre is the start room, the top right corner the end room.
inline const std::vector<Vector2> GRID_3X3{{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                           {1, 0}, {-1, 1},  {0, 1},  {1, 1}};

// The application root with nothing but the game data and the save manager: the turn logic saves
// through it, so a test sees every save asked for, and a save left out fails it.
class SaveOnlyRoot : public MainManager {
public:
    void Prepare() override {
        gameData = GameData::Load();
        ProvideHapticTable();
        AddSaveManager();
    }
    // No gameplay scene to load beside it.
    void AfterEnable() override {}
};

class GameplayFixture : public LevelTest::LevelFixture {
protected:
    explicit GameplayFixture(double frame = LevelTest::FRAME) : LevelFixture(frame) {
        level.InitDoors();
        gameplay.CurrentLevel = level;
        gameplay.player = player;
        gameplay.ChangeRoom(start);
        player.GetObject().SetPosition(start.pointPlayerPosition->Position());
        for (const std::string_view name :
             {GameplayManager::LOCK_BUTTONS_EVENT, GameplayManager::UNLOCK_BUTTONS_EVENT}) {
            Vog::Managers::EventManager::StartListening(
                std::string(name), [this, name](const std::string&) { guiEvents.emplace_back(name); });
        }
        events.OnGameplayStateChanged.Add([this](GameplayState state) { announced.push_back(state); });
        // Doors find their room when they start.
        engine.Step();
    }
    ~GameplayFixture() override { Vog::Managers::EventManager::ResetForTesting(); }

    // The game's own player template: hit points, animation player and all.
    Player& CreatePlayer() {
        Platform::Object* object = engine.GetTemplates().Copy(CharacterTemplates::PLAYER);
        Player* created = object ? object->GetComponent<Player>() : nullptr;
        if (!created) {
            ADD_FAILURE() << "the player template made no player";
            return Platform::CreateObject("Player").AddComponent<Player>();
        }
        return *created;
    }

    Door& DoorOf(Room& room, Vector2 direction) {
        Platform::Object* marker = room.GetDoorPointAtDirection(direction);
        EXPECT_NE(marker, nullptr);
        Door* door = marker ? marker->GetComponent<Door>() : nullptr;
        EXPECT_NE(door, nullptr);
        return *door;
    }

    // As a door does once its press delay is over.
    void Press(Room& room, Vector2 direction) {
        ASSERT_TRUE(Door::onPressed);
        Door::onPressed(DoorOf(room, direction));
    }

    static int SaveRequests() { return MainManager::SaveManager()->SaveLocalRequests(); }

    void ClearRecords() {
        guiEvents.clear();
        announced.clear();
    }

    Level& level = Build(GRID_3X3);
    Room& start = RoomAt(level, {0, 0});
    MainManager& root = Platform::CreateObject("MainManager").AddComponent<SaveOnlyRoot>();
    Vog::Managers::AnalyticsManager& analytics =
        Platform::CreateObject("Analytics").AddComponent<Vog::Managers::AnalyticsManager>();
    Vog::Managers::SoundManager& sound =
        Platform::CreateObject("Sound").AddComponent<Vog::Managers::SoundManager>();
    GameplayManager& gameplay = Platform::CreateObject("Gameplay").AddComponent<GameplayManager>();
    Player& player = CreatePlayer();
    std::vector<std::string> guiEvents;
    std::vector<GameplayState> announced;
};

} // namespace GameplayTest
