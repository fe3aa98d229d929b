#pragma once
// Scaffolding for the touch suites: a headless engine with frames of a tenth of a second, a camera that
// shows 96 pixels a world unit, a crate with a collider in the middle of the screen, the tracker switched
// on, and scripts of frames checked against what was heard in each.

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TouchTest {

using Platform::Vector2;
using Journal = std::vector<std::string>;

constexpr double FRAME = 0.1;
constexpr Vector2 CENTRE{270, 480};
// Inside the crate (2 by 2 units, 192 pixels, around the centre), away from its middle.
constexpr Vector2 ON_CRATE{340, 480};
constexpr Vector2 EMPTY{100, 100};

inline Platform::RawInputEvent Finger(Platform::RawInputEvent::Kind kind, Vector2 at, int finger) {
    Platform::RawInputEvent event;
    event.kind = kind;
    event.fingerId = finger;
    event.position = at;
    return event;
}
inline Platform::RawInputEvent Down(Vector2 at, int finger = 0) {
    return Finger(Platform::RawInputEvent::Kind::PointerDown, at, finger);
}
inline Platform::RawInputEvent Move(Vector2 at, int finger = 0) {
    return Finger(Platform::RawInputEvent::Kind::PointerMove, at, finger);
}
inline Platform::RawInputEvent Up(Vector2 at, int finger = 0) {
    return Finger(Platform::RawInputEvent::Kind::PointerUp, at, finger);
}
inline Platform::RawInputEvent Cancel(Vector2 at, int finger = 0) {
    return Finger(Platform::RawInputEvent::Kind::PointerCancel, at, finger);
}

// One frame of a script: what reaches the back-end before it, and what is heard during it.
struct Frame {
    std::vector<Platform::BackendEvent> input;
    Journal heard;
};
using Script = std::vector<Frame>;

// The tracker's and translator's events and state are application-wide: every test starts and ends
// with them empty, so no listener outlives the test whose locals it captured.
struct StaticReset {
    StaticReset() { Reset(); }
    ~StaticReset() { Reset(); }
    static void Reset() {
        Vog::Input::TouchInputSystem::ResetForTesting();
        Vog::Input::TouchInputTranslator::ResetForTesting();
    }
};

class TouchFixture : public ::testing::Test {
protected:
    TouchFixture() {
        crate.AddComponent<Platform::BoxCollider2D>().size = {2, 2};
        Vog::Input::TouchInputSystem::SetActiveTouchInput(true);
    }

    // Writes the name into the journal whenever the event is raised.
    template <class... Args> void Hear(Platform::Event<Args...>& event, const std::string& name) {
        event.Add([this, name](Args...) { journal.push_back(name); });
    }

    Journal Step(const std::vector<Platform::BackendEvent>& input = {}) {
        for (const Platform::BackendEvent& event : input) {
            backend.Queue(event);
        }
        journal.clear();
        engine.Step();
        return journal;
    }

    void Play(const Script& script) {
        for (std::size_t i = 0; i < script.size(); ++i) {
            EXPECT_EQ(Step(script[i].input), script[i].heard) << "frame " << i;
        }
    }

    StaticReset reset;
    Platform::HeadlessBackend backend{FRAME};
    Platform::Engine engine{&backend};
    Platform::Camera& camera = Platform::CreateObject("Main Camera").AddComponent<Platform::Camera>();
    Platform::Object& crate = Platform::CreateObject("Crate");
    Vog::Input::TouchInputSystem& tracker =
        Platform::CreateObject("Touch").AddComponent<Vog::Input::TouchInputSystem>();
    Journal journal;
};

} // namespace TouchTest
