#pragma once
// A headless engine with quarter-second frames, so tween values land on round numbers, and a value
// that tweens move while counting every write.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TweenTest {

constexpr double FRAME = 0.25;

// A value a tween can drive; counts the writes, so a test can tell "left alone" from "set again".
struct Tweened {
    float value = 0;
    int writes = 0;
    int completions = 0;

    Platform::Tween To(float to, float duration) {
        return Platform::Tweens::To([this] { return value; },
                                    [this](float v) {
                                        value = v;
                                        ++writes;
                                    },
                                    to, duration)
            .OnComplete([this] { ++completions; });
    }
};

// Runs whatever a test hands it in its Update and LateUpdate.
class Hooks : public Platform::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            onLateUpdate();
        }
    }
};

class TweenScene : public ::testing::Test {
protected:
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }
    // The value after each of `count` frames.
    std::vector<float> Trace(const Tweened& tweened, int count) {
        std::vector<float> values;
        for (int i = 0; i < count; ++i) {
            engine.Step();
            values.push_back(tweened.value);
        }
        return values;
    }

    Platform::HeadlessBackend backend{FRAME};
    Platform::Engine engine{&backend};
};

} // namespace TweenTest
