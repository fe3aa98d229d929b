/*
 * Waits for a moment in real time, fires one trigger from the list and rolls the next moment.
 * Enabling rolls a fresh wait, which replaces the initial time in the past that would fire at
 * once.
 */
#include "game/characters/RandomAnimationTrigger.h"

#include "platform/core/Time.h"
#include "platform/services/Random.h"

#include <algorithm>

void RandomAnimationTrigger::RollNextTriggerTime(float delay) {
    // At 10 seconds, with a delay of 2 and a range of 1 to 3, the next trigger is due between 13
    // and 15.
    nextTriggerTime = static_cast<float>(Platform::Time::RealTimeSinceStart()) + delay +
                      Platform::Random::Range(randomRange.x, randomRange.y);
}

void RandomAnimationTrigger::AfterEnable() {
    RollNextTriggerTime(0);
}

void RandomAnimationTrigger::Update() {
    if (triggerList.empty() || !(nextTriggerTime < Platform::Time::RealTimeSinceStart())) {
        return;
    }
    const Trigger& picked = PickTrigger();
    nextTrigger = picked.name;
    if (animator) {
        animator->SetTrigger(picked.name);
    }
    RollNextTriggerTime(picked.delay);
}

const RandomAnimationTrigger::Trigger& RandomAnimationTrigger::PickTrigger() const {
    std::vector<const Trigger*> allowed;
    for (const Trigger& trigger : triggerList) {
        // Repetition is judged by name, so two entries sharing the last name are both left out.
        if (!disallowDirectRepetitions || trigger.name != nextTrigger) {
            allowed.push_back(&trigger);
        }
    }
    // Drawing again until the name differs picks uniformly among the others; this is that draw.
    return allowed.empty() ? Platform::Random::Pick(triggerList) : *Platform::Random::Pick(allowed);
}
