/*
 * Exercises the game-wide events manager on a headless engine. A parameterized suite reaches each
 * row's event through a member pointer and checks that it starts with no listeners and is emptied
 * again by Prepare. The other tests build objects or a scene and look at the shared instance: who
 * holds it, whether a listener added early is kept, and what the log says when there are two
 * managers or none. The fixture gives every test its own log capture, backend and engine.
 */
#include "game/turn/GameEventsManager.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/services/Log.h"

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Platform::CreateObject;
using Platform::Object;
using Platform::Ref;

class GameEventsManagerTest : public ::testing::Test {
protected:
    // Built in this order and destroyed in reverse: the engine is handed the backend's address, so
    // the backend must outlive it, and the log capture is in place for whatever either of them
    // logs.
    Platform::LogCapture log;
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
};

// One row per game-wide event, reached through its member so every argument list is covered.
struct EventCase {
    const char* name;
    // The two functions hide the event's argument types, so events with different signatures fit
    // in one table.
    std::function<void(GameEventsManager&)> listen;
    std::function<std::size_t(GameEventsManager&)> count;
};

void PrintTo(const EventCase& row, std::ostream* out) {
    *out << row.name;
}

// Args is deduced from the member pointer, so a row need not spell out its event's signature. The
// lambdas copy the pointer, because they run after this function has returned.
template <class... Args> EventCase Row(const char* name, Platform::Event<Args...> GameEventsManager::*event) {
    return {name, [event](GameEventsManager& events) { (events.*event).Add([](Args...) {}); },
            [event](GameEventsManager& events) { return (events.*event).Count(); }};
}

class GameEvents : public GameEventsManagerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(GameEvents, StartEmptyAndAreEmptiedAgainByPrepare) {
    const EventCase& row = GetParam();
    auto& events = CreateObject("GameEvents").AddComponent<GameEventsManager>();
    EXPECT_EQ(row.count(events), 0u);

    // Two listeners, so a Prepare that removed just one would leave a count of 1 and fail.
    row.listen(events);
    row.listen(events);
    ASSERT_EQ(row.count(events), 2u);

    events.Prepare();
    EXPECT_EQ(row.count(events), 0u);
}

// The last argument makes the row's name part of the test's name, so names must be unique and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Turn, GameEvents,
    ::testing::Values(Row("OnPlayerEnterRoom", &GameEventsManager::OnPlayerEnterRoom),
                      Row("OnGameplayStateChanged", &GameEventsManager::OnGameplayStateChanged),
                      Row("OnNumberOfEnemiesChanged", &GameEventsManager::OnNumberOfEnemiesChanged),
                      Row("OnTreasureCollected", &GameEventsManager::OnTreasureCollected),
                      Row("OnPlayerHealthChanged", &GameEventsManager::OnPlayerHealthChanged),
                      Row("OnForcedGameplayUIReset", &GameEventsManager::OnForcedGameplayUIReset),
                      Row("OnItemAddedToInventory", &GameEventsManager::OnItemAddedToInventory),
                      Row("OnItemRemovedFromInventory", &GameEventsManager::OnItemRemovedFromInventory),
                      Row("OnRoomClickedInMapView", &GameEventsManager::OnRoomClickedInMapView),
                      Row("OnEndLevelElementClicked", &GameEventsManager::OnEndLevelElementClicked),
                      Row("OnTeleportClicked", &GameEventsManager::OnTeleportClicked),
                      Row("OnLanternClicked", &GameEventsManager::OnLanternClicked),
                      Row("OnGameStateChanged", &GameEventsManager::OnGameStateChanged),
                      Row("OnUpdateContentFillers", &GameEventsManager::OnUpdateContentFillers)),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameEventsManagerTest, AListenerAddedWhileTheSceneIsBuiltSurvivesTheManagersOwnCreation) {
    Ref<GameEventsManager> placed;
    engine.Scenes().Register("Gameplay", [&placed](Platform::Scene& scene) {
        placed = &scene.CreateObject("GameEvents").AddComponent<GameEventsManager>();
        // The screen subscribes before the manager has woken: Instance prepares it there and then.
        GameEventsManager::Instance()->OnPlayerHealthChanged.Add([] {});
    });
    engine.Scenes().Load("Gameplay");
    engine.Step();

    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->HasAwoken());
    EXPECT_EQ(GameEventsManager::Instance(), placed.Get());
    EXPECT_EQ(placed->OnPlayerHealthChanged.Count(), 1u) << "prepared once, so never cleared again";
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(GameEventsManagerTest, ASecondManagerIsDestroyedWithItsObjectAndTheFirstKeepsItsListeners) {
    auto& first = CreateObject("GameEvents").AddComponent<GameEventsManager>();
    first.OnGameStateChanged.Add([](GameStates) {});
    Object& second = CreateObject("MoreGameEvents");
    // The child shows that the whole object goes, with what hangs below it, and not just the
    // duplicate component.
    CreateObject("Child", &second);
    second.AddComponent<GameEventsManager>();
    // The Ref can still be asked once the object is gone, when the plain reference would dangle.
    const Ref<Object> secondRef = &second;

    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "Duplicate manager GameEventsManager - Destroy action"));
    engine.Step();

    EXPECT_FALSE(secondRef);
    EXPECT_EQ(engine.FindObject("Child"), nullptr);
    EXPECT_EQ(GameEventsManager::Instance(), &first);
    EXPECT_EQ(first.OnGameStateChanged.Count(), 1u);
}

TEST_F(GameEventsManagerTest, WithoutAManagerInstanceIsNoneAndSaysWhichOneIsMissing) {
    EXPECT_EQ(GameEventsManager::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "One active GameEventsManager is needed in the scene"));
}

} // namespace
