#pragma once
// Scaffolding for the level suites: a headless engine with frames of a tenth of a second, the
// game-wide events manager, a log capture, and levels built from a list of grid positions.

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/Enemy.h"
#include "game/level/Door.h"
#include "game/level/Level.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelTemplate.h"
#include "game/turn/GameEventsManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>
#include <vector>

namespace LevelTest {

using Platform::Vector2;

constexpr double FRAME = 0.1;

// A mouse-style finger event at a screen point, as the back-end queues it.
inline Platform::RawInputEvent Finger(Platform::RawInputEvent::Kind kind, Vector2 at) {
    Platform::RawInputEvent event;
    event.kind = kind;
    event.fingerId = 0;
    event.position = at;
    return event;
}

// Door presses and touches are application-wide: every test starts and ends with them empty.
struct StaticReset {
    StaticReset() { Reset(); }
    ~StaticReset() { Reset(); }
    static void Reset() {
        Door::onPressed = nullptr;
        Vog::Input::TouchInputSystem::ResetForTesting();
        Vog::Input::TouchInputTranslator::ResetForTesting();
    }
};

// The first position is the start room, the last the end room.
inline LevelTemplate Layout(const std::vector<Vector2>& positions) {
    LevelTemplate layout;
    layout.name = "TestLevel";
    for (const Vector2 position : positions) {
        RoomTemplate room;
        room.roomPosition = position;
        layout.rooms.push_back(room);
    }
    layout.rooms.front().startingRoom = true;
    layout.rooms.back().endingRoom = true;
    return layout;
}

// A centre room with a neighbour on every side, and a corner room diagonal to it.
inline const std::vector<Vector2> PLUS{{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {1, 1}};

class LevelFixture : public ::testing::Test {
protected:
    explicit LevelFixture(double frame = FRAME) : backend(frame) {
        CharacterTemplates::Register(engine.GetTemplates());
    }

    Level& Build(const std::vector<Vector2>& positions) { return LevelBuilder::Build(Layout(positions)); }

    Room& RoomAt(const Level& level, Vector2 position) {
        Room* room = level.GetRoomOnPosition(position);
        EXPECT_NE(room, nullptr) << "no room at " << position.x << ", " << position.y;
        return *room;
    }

    // The game's own monster, waiting as a fresh level leaves it.
    Enemy& PutMonster(Room& room) {
        Enemy* monster = room.PutMonster(CharacterTemplates::MONSTER);
        EXPECT_NE(monster, nullptr) << "the monster template made no monster";
        if (!monster) {
            return Platform::CreateObject("Monster").AddComponent<Enemy>();
        }
        monster->ChangeState(Enemy::EnemyState::Idle);
        return *monster;
    }

    // First: the managers and templates read their content when they wake.
    struct BuildContent {
        BuildContent() { Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR); }
    } buildContent;
    StaticReset reset;
    Platform::LogCapture log;
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
    GameEventsManager& events = Platform::CreateObject("GameEvents").AddComponent<GameEventsManager>();
};

} // namespace LevelTest
