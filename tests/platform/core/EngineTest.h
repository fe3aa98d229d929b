#pragma once
// Scaffolding shared by the engine suites: a headless engine stepped frame by frame, and components
// that write each hook they hear into a journal the tests read back.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Vectors read as coordinates in failure messages.
inline void PrintTo(Vector2 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vector3 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

} // namespace Platform

namespace CoreTest {

// One line per hook or stage, in the order they ran.
using Journal = std::vector<std::string>;

// "<label>@<frame>", for journals that must show the frame something happened in.
inline std::string Stamp(const std::string& label) {
    return label + "@" + std::to_string(Platform::Time::FrameCount());
}

// Writes "<label>.<Hook>" for every lifecycle hook but FixedUpdate, whose count depends on the frame time.
class Recorder : public Platform::Component {
public:
    Recorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "FocusGained" : "FocusLost"); }
    void OnScreenResized(Platform::Vector2 size) override {
        Note("Resized " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    }
    void OnApplicationQuit() override { Note("Quit"); }

protected:
    void Note(const std::string& hook) { journal.push_back(label + "." + hook); }

private:
    Journal& journal;
    std::string label;
};

// A component whose hooks run whatever the test hands them; routines need an owner, and tests need
// to act from inside a particular stage of a frame.
class Scripted : public Platform::Component {
public:
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    std::function<void()> onFixedUpdate;
    std::function<void()> onDisable;
    std::function<void()> onDestroy;

    // Runs once, in the next Update this component gets.
    void DuringNextUpdate(std::function<void()> action) { nextUpdate.push_back(std::move(action)); }

    void Start() override { Run(onStart); }
    void Update() override {
        for (const auto& action : std::exchange(nextUpdate, {})) {
            action();
        }
        Run(onUpdate);
    }
    void LateUpdate() override { Run(onLateUpdate); }
    void FixedUpdate() override { Run(onFixedUpdate); }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }

private:
    static void Run(const std::function<void()>& hook) {
        if (hook) {
            hook();
        }
    }

    std::vector<std::function<void()>> nextUpdate;
};

// A headless engine and its back-end, made current for the static facades while it lives.
struct Headless {
    explicit Headless(double frameDelta = Platform::HeadlessBackend::DEFAULT_FRAME_DELTA)
        : backend(frameDelta) {}

    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }

    Journal journal; // outlives the engine, whose teardown still writes to it
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
};

class EngineTest : public ::testing::Test, protected Headless {};

} // namespace CoreTest
