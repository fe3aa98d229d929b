#pragma once
// Cue: a component that runs an action once, in its next Update, so a test can act from inside a
// frame, before or after another component's Update.

#include "platform/core/Component.h"

#include <functional>
#include <utility>

namespace CoreTest {

class Cue : public Platform::Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) {
            std::exchange(action, nullptr)();
        }
    }
};

} // namespace CoreTest
