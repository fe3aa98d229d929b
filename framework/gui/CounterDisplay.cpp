/*
 * Turns a change of a number into a short animation. Setting a target reads the number now on
 * screen back as the starting point, stores the distance to the target, and starts up to three
 * coroutines: one rewrites the text, one pulses the scale of the attached objects, one plays
 * feedback. The distance is stored before they start, and the text and scale coroutines share one
 * end time. Awake has to come first, since it finds the text and records the objects' resting
 * scales.
 */
#include "framework/gui/CounterDisplay.h"

#include "framework/gui/TextApplier.h"
#include "framework/managers/FeedbackHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <numbers>
#include <utility>

namespace Vog::Gui {
namespace {

double Now() {
    return Platform::Time::RealTimeSinceStart();
}

} // namespace

float CounterDisplay::GetTweenedValue(float input, float time, ProgressEaseFunction function) {
    switch (function) {
    case ProgressEaseFunction::line:
        return time * input;
    case ProgressEaseFunction::squared:
        // At half time (0.5) an input of 1 gives 0.25, so the count starts slowly and speeds up.
        return time * time * input;
    }
    return input;
}

float CounterDisplay::GetTweenedValue(float input, float time, LoopedEaseFunction function) {
    // The sine is 0 at time 0, 1 at time 0.5 and back to about 0 at time 1, so a pulse returns to
    // where it began.
    return function == LoopedEaseFunction::spike ? std::sin(std::numbers::pi_v<float> * time) * input : input;
}

void CounterDisplay::Awake() {
    for (const auto& object : scaledObjects) {
        if (object) {
            // Recorded once, so a pulse that is cut short and restarted still scales from the
            // resting size instead of building on a swollen one.
            scaleObjectsDict[object.Get()] = object->transform.localScale;
        }
    }
    valueText = valueObject ? valueObject->GetComponentInChildren<TextApplier>(true) : nullptr;
    if (valueText) {
        valueText->SetText(fmt::format("{}", targetValue));
    }
}

void CounterDisplay::UpdateValueText(float value) {
    if (!valueText) {
        return;
    }
    // Whole numbers round up, so a count never shows less than has been earned.
    valueText->SetText(roundToInt ? std::to_string(static_cast<long long>(std::ceil(value))) : fmt::format("{:.1f}", value));
}

void CounterDisplay::SetTargetValue(float value) {
    targetValue = value;
    StartAnimation();
}

void CounterDisplay::SetTargetValueWithoutAnimation(float value) {
    targetValue = value;
    UpdateValueText(value);
}

bool CounterDisplay::ReadShownValue() {
    const std::string shown = valueText ? valueText->Text() : std::string();
    char* end = nullptr;
    const double parsed = std::strtod(shown.c_str(), &end);
    // The whole text must parse: "12x" stops before its end and counts as an error. Empty text
    // needs its own check, as there the end matches too.
    if (shown.empty() || end != shown.c_str() + shown.size()) {
        Platform::Log::Warning("CounterDisplay.StartAnimation currentValue error for " +
                               (valueObject ? valueObject->Name() : std::string("(no value object)")));
        currentValue = 0;
        return false;
    }
    currentValue = static_cast<float>(parsed);
    return true;
}

void CounterDisplay::RestartRoutine(Platform::RoutineHandle& handle, bool& running, Platform::Routine routine) {
    if (running) {
        // Two runs of one routine would both write the same text or scales, so the old one goes
        // first. The flag is cleared by the routine itself when it ends.
        StopRoutine(handle);
    }
    running = true;
    handle = StartRoutine(std::move(routine));
}

void CounterDisplay::StartAnimation() {
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    ReadShownValue();
    // The start is the shown number, not the last exact one: with rounding on, a count cut off at
    // 3.2 reads "4", and a new target of 4 then needs no animation.
    if (currentValue == targetValue) {
        return;
    }
    diffValue = targetValue - currentValue;
    if (scaleChangeEnabled) {
        RestartRoutine(scaleRoutine, scaleRunning, Pulse());
    }
    if (valueChangeEnabled) {
        RestartRoutine(valueRoutine, valueRunning, Count(&valueRunning));
    } else {
        UpdateValueText(targetValue);
    }
    if (constantFeedbackingEnabled) {
        RestartRoutine(feedbackRoutine, feedbackRunning, Feedback());
    }
}

Platform::Routine CounterDisplay::Count(bool* running) {
    if (valueAnimationStartOffset > 0) {
        co_await Platform::Wait::RealSeconds(valueAnimationStartOffset);
    }
    const double start = Now();
    animationEndTick = start + valueAnimationTime;
    float counted = 0;
    float previousEased = 0;
    while (true) {
        const double next = Now() + valueAnimationMinTick;
        const float progress = std::min(static_cast<float>((Now() - start) / valueAnimationTime), 1.0f);
        const float eased = GetTweenedValue(1, progress, valueEaseFunction);
        UpdateValueText(currentValue + diffValue * eased);
        if (additionalFeedbackBasedOnValueChangedEnabled) {
            if (counted > valueChangeForFeedback) {
                counted = 0;
                PlayFeedback();
            }
            // Only what this tick counted: the eased amount itself adds up from the start.
            counted += std::abs(diffValue * (eased - previousEased));
        }
        previousEased = eased;
        const auto tickDone = [next] { return Now() >= next; };
        co_await Platform::Wait::Until(tickDone);
        if (Now() >= animationEndTick) {
            // The last eased step can fall short of 1, so the exact target is written at the end.
            UpdateValueText(targetValue);
            break;
        }
    }
    if (running) {
        *running = false;
    }
}

Platform::Routine CounterDisplay::Pulse() {
    if (scaledAnimationStartOffset > 0) {
        co_await Platform::Wait::RealSeconds(scaledAnimationStartOffset);
    }
    const double start = Now();
    animationEndTick = std::max(animationEndTick, start + scaledAnimationTime);
    while (Now() < animationEndTick) {
        // With the default times the count sets the shared end later than the pulse's own, so the
        // clamp holds progress at 1, where the spike is back to about 0.
        const float progress = std::min(static_cast<float>((Now() - start) / scaledAnimationTime), 1.0f);
        const float deviation = GetTweenedValue(scaleMaxDeviation, progress, scaledEaseFunction);
        for (auto& [object, base] : scaleObjectsDict) {
            const_cast<Platform::Object*>(object)->transform.localScale = base * (1 + deviation);
        }
        co_await Platform::Wait::NextFrame();
    }
    scaleRunning = false;
}

Platform::Routine CounterDisplay::Feedback() {
    co_await Platform::Wait::RealSeconds(feedbackingStartOffset);
    const double start = Now();
    while (Now() - start <= feedbackingTime) {
        PlayFeedback();
        co_await Platform::Wait::RealSeconds(feedbackingTick);
    }
    feedbackRunning = false;
}

void CounterDisplay::PlayFeedback() {
    Managers::FeedbackHandler::Feedback(feedbackType);
}

void CounterDisplay::StopCounter() {
    UpdateValueText(targetValue);
    for (auto& [object, base] : scaleObjectsDict) {
        const_cast<Platform::Object*>(object)->transform.localScale = base;
    }
}

void CounterDisplay::ShowProgress(int achievedValue, Action nextAction) {
    // When the routine is not started the follow-up runs at once, so the caller's sequence still
    // goes on.
    if (!TryStartRoutine("animate", Progress(static_cast<float>(achievedValue), nextAction)) && nextAction) {
        nextAction();
    }
}

Platform::Routine CounterDisplay::Progress(float amount, Action nextAction) {
    ReadShownValue();
    // The amount is added to the shown number: "120" with 30 counts up to 150.
    targetValue = currentValue + amount;
    diffValue = amount;
    co_await Count(nullptr);
    co_await Platform::Wait::NextFrame();
    // The finish effect's clip ("gui_showProgressFinishEffect") has no name in the sound table yet.
    if (nextAction) {
        nextAction();
    }
}

} // namespace Vog::Gui
