#pragma once
// Scaffolding for the item suites: the real game booted headless with its content, the tutorial level
// in play (the player in its start room, a key forced into the centre room), taps on world objects,
// and what the game played, sent and saved.

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/ProjectSaveManager.h"
#include "framework/managers/SoundManager.h"
#include "game/GameScenes.h"
#include "game/MainManager.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemComponent.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/items/TreasureItemComponent.h"
#include "game/level/Door.h"
#include "game/level/LevelsManager.h"
#include "game/turn/BootedGame.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace ItemsTest {

using Platform::Vector2;
using Vog::Managers::AnalyticsManager;
using Vog::Sounds::AudioClipName;

inline constexpr const char* TUTORIAL = "ch_0_lvl_0";

using Carried = std::vector<std::pair<std::string, int>>;

class ItemsFixture : public BootedGameTest::BootedGame {
public:
    ItemsFixture() {
        LevelsManager::Instance()->OpenLevel(TUTORIAL);
        // The first frames of play: everything built with the level has woken and started.
        Frames(2);
    }

    static GameData& Data() { return MainManager::Instance()->gameData; }
    static Player& ThePlayer() { return *Gameplay().player; }
    static PlayerInventoryComponent& Inventory() { return *ThePlayer().Inventory(); }
    static HealthComponent& Health() { return *ThePlayer().healthComponent; }
    static Room& Start() { return *Gameplay().CurrentRoom; }
    static Room& RoomAt(Vector2 position) {
        Room* room = Gameplay().CurrentLevel->GetRoomOnPosition(position);
        EXPECT_NE(room, nullptr) << "no room at " << position.x << ", " << position.y;
        return *room;
    }
    static std::shared_ptr<BaseItem> Definition(std::string_view id) {
        auto item = Data().itemDefinitions.FindById(id);
        EXPECT_NE(item, nullptr) << "content has no item " << id;
        return item;
    }

    // Puts what the inventory should hold, whatever its size, then gives it `size`.
    static void Carry(const Carried& carried, int size) {
        Inventory().inventorySize = 99;
        for (const auto& [id, count] : carried) {
            EXPECT_TRUE(Inventory().AddItem(Definition(id), count)) << id;
        }
        Inventory().inventorySize = size;
    }
    static Carried Contents() {
        Carried contents;
        for (const auto& entry : Inventory().Items()) {
            contents.emplace_back(entry.item->Id(), entry.count);
        }
        return contents;
    }

    // A monster in every room the flute could go to.
    static void RuleOutEveryDestination() {
        for (const auto& room : Gameplay().CurrentLevel->rooms) {
            if (!room->IsStartingRoom() && !room->IsEndingRoom()) {
                PutMonster(*room);
            }
        }
    }
    static Enemy& PutMonster(Room& room) {
        Enemy* monster = room.PutMonster(CharacterTemplates::MONSTER);
        EXPECT_NE(monster, nullptr);
        monster->ChangeState(Enemy::EnemyState::Idle);
        return *monster;
    }

    // A finger down on the object's centre this frame and up the next, as a player's tap; a world
    // press is heard on the way down.
    void Tap(const Platform::Object& object) { TapWorld(object.Position()); }
    void TapWorld(Platform::Vector3 world) {
        Finger(Platform::RawInputEvent::Kind::PointerDown, world);
        Finger(Platform::RawInputEvent::Kind::PointerUp, world);
    }
    // One frame with the finger going down or up at that world point.
    void Finger(Platform::RawInputEvent::Kind kind, Platform::Vector3 world) {
        Platform::RawInputEvent event;
        event.kind = kind;
        event.fingerId = 0;
        event.position = Platform::Camera::Main()->WorldToScreen(world);
        backend.Queue(event);
        engine.Step();
    }

    static const std::vector<AudioClipName>& Played() {
        return Vog::Managers::SoundManager::Instance()->PlayedClips();
    }
    static bool WasPlayed(AudioClipName clip, std::size_t since = 0) {
        const auto& played = Played();
        return std::find(played.begin() + static_cast<std::ptrdiff_t>(since), played.end(), clip) !=
               played.end();
    }
    static const std::vector<AnalyticsManager::LoggedEvent>& Sent() {
        return AnalyticsManager::Instance()->LoggedEvents();
    }
    // The events of that name sent from `since` on.
    static std::vector<AnalyticsManager::Params> SentNamed(std::string_view name, std::size_t since = 0) {
        std::vector<AnalyticsManager::Params> found;
        for (std::size_t index = since; index < Sent().size(); ++index) {
            if (Sent()[index].name == name) {
                found.push_back(Sent()[index].params);
            }
        }
        return found;
    }
    static std::vector<std::string> SentNames(std::size_t since) {
        std::vector<std::string> names;
        for (std::size_t index = since; index < Sent().size(); ++index) {
            names.push_back(Sent()[index].name);
        }
        return names;
    }
    static int Saves() { return MainManager::SaveManager()->SaveLocalRequests(); }
    static std::string LevelName() { return Gameplay().currentSpawnedLevel->Name(); }
};

} // namespace ItemsTest
