#pragma once
// RandomAnimationTrigger: fires one of a list of animator triggers now and then, at random moments of
// real time (a figure that blinks or fidgets while the player reads a screen), never the same twice
// running unless told otherwise.

#include "framework/managers/ComponentWrapper.h"
#include "platform/animation/Animator.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

class RandomAnimationTrigger : public Vog::Managers::ComponentWrapper {
public:
    struct Trigger {
        std::string name;
        float delay = 0; // seconds of extra wait after this trigger
    };

    std::vector<Trigger> triggerList;
    // The least and most seconds of the random part of each wait.
    Platform::Vector2 randomRange;
    Platform::Ref<Platform::Animator> animator;
    bool disallowDirectRepetitions = true;

    float NextTriggerTime() const { return nextTriggerTime; }
    void SetNextTriggerTime(float time) { nextTriggerTime = time; }
    // The trigger fired last.
    const std::string& NextTrigger() const { return nextTrigger; }
    void SetNextTrigger(std::string name) { nextTrigger = std::move(name); }

    // Now, plus `delay`, plus a random part within randomRange.
    void RollNextTriggerTime(float delay);

    void AfterEnable() override;
    void Update() override;

private:
    // A list whose every name is the last one fired (one entry) may repeat it; it has nothing else.
    const Trigger& PickTrigger() const;

    float nextTriggerTime = -9999;
    std::string nextTrigger;
};
