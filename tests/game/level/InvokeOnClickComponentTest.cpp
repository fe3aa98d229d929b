/*
 * Checks when a click component reports a tap: the finger must land on its button, the component
 * must be unlocked, and the game's state must let it react. The fixture adds a camera and touch
 * input on top of GameplayFixture and collects the objects that the click event hands over. Each
 * table row sets the state filter, the game's current state and the lock, then makes one press and
 * release. A separate test covers enabling as the way a lock is lifted.
 */
#include "game/level/InvokeOnClickComponent.h"

#include "game/turn/GameplayFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace GameplayTest {
namespace {

using LevelTest::Finger;

struct ClickCase {
    const char* name;
    GameplayState reactOnlyIn;
    GameplayState current;
    bool locked;
    bool onTheButton;
    bool clicks;
};

void PrintTo(const ClickCase& row, std::ostream* out) {
    *out << row.name;
}

class TapComponent : public GameplayFixture, public ::testing::WithParamInterface<ClickCase> {
protected:
    TapComponent() {
        Platform::CreateObject("Main Camera").AddComponent<Platform::Camera>();
        Platform::Object& touch = Platform::CreateObject("Touch");
        touch.AddComponent<Vog::Input::TouchInputSystem>();
        touch.AddComponent<Vog::Input::TouchInputTranslator>();
        Vog::Input::TouchInputSystem::SetActiveTouchInput(true);
        // Far from every room, so nothing else lies under the finger.
        button.SetPosition({-40, 0, 0});
        button.AddComponent<Platform::BoxCollider2D>().size = {2, 2};
        tap.OnClickEvent.Add([this](Platform::Object& clicked) { clickedObjects.push_back(&clicked); });
    }

    void Press(Vector3 world) {
        // The point is projected through the camera as it stands now, so the camera must be in
        // place before the call.
        const Vector2 screen = Platform::Camera::Main()->WorldToScreen(world);
        backend.Queue(Finger(Platform::RawInputEvent::Kind::PointerDown, screen));
        engine.Step();
        backend.Queue(Finger(Platform::RawInputEvent::Kind::PointerUp, screen));
        engine.Step();
    }

    // Declared before the component, whose initializer uses it; both are ready when the
    // constructor body runs.
    Platform::Object& button = Platform::CreateObject("VogButton.Fist");
    InvokeOnClickComponent& tap = button.AddComponent<InvokeOnClickComponent>();
    std::vector<Platform::Object*> clickedObjects;
};

using enum GameplayState;

// Invalid as the filter means no filter: the first row clicks in MapView.
const ClickCase CLICK_CASES[] = {
    {"any state", Invalid, MapView, false, true, true},
    // Whatever the button's own state, nothing is pressed once the game is over.
    {"any state but the game over", Invalid, GameOver, false, true, false},
    {"its own state", PlayerTurn, PlayerTurn, false, true, true},
    {"another state", PlayerTurn, GameOver, false, true, false},
    {"locked", Invalid, PlayerTurn, true, true, false},
    {"beside the button", Invalid, PlayerTurn, false, false, false},
};

TEST_P(TapComponent, FiresWithItsObjectOnlyInItsStateAndUnlocked) {
    const ClickCase& row = GetParam();
    tap.ReactOnlyInState = row.reactOnlyIn;
    // The map view opens only from the player's turn.
    gameplay.ChangeState(PlayerTurn);
    gameplay.ChangeState(row.current);
    if (row.locked) {
        tap.LockButtonAction();
    }
    // The button stands at x = -40, so the camera is moved over it before the press is projected.
    Platform::Camera::Main()->GetObject().SetPosition({button.Position().x, 0, -10});
    engine.Step();
    // Five units to the side is well clear of a box two units wide.
    Press(button.Position() + Vector3(row.onTheButton ? 0.f : 5.f, 0, 0));
    EXPECT_EQ(clickedObjects,
              row.clicks ? std::vector<Platform::Object*>{&button} : std::vector<Platform::Object*>{});
}

INSTANTIATE_TEST_SUITE_P(InvokeOnClickComponent, TapComponent, ::testing::ValuesIn(CLICK_CASES));

TEST_F(TapComponent, EnablingAgainUnlocks) {
    tap.LockButtonAction();
    tap.SetEnabled(false);
    tap.SetEnabled(true);
    EXPECT_FALSE(tap.lockButton);
}

} // namespace
} // namespace GameplayTest
