#pragma once
// CounterDisplay: a number in a TextApplier that counts from its old value to a new one, with attached
// objects pulsing in scale and, optionally, feedback pulses along the way. All on real time, so it runs
// while the game clock is paused.

#include "framework/managers/ComponentWrapper.h"
#include "framework/managers/HapticTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <map>
#include <vector>

namespace Platform {
class Object;
}

namespace Vog::Gui {

class TextApplier;

enum class ProgressEaseFunction { line = 0, squared = 1 };
enum class LoopedEaseFunction { spike = 0 };

class CounterDisplay : public Managers::ComponentWrapper {
public:
    Platform::Ref<Platform::Object> valueObject;
    std::vector<Platform::Ref<Platform::Object>> scaledObjects;
    bool valueChangeEnabled = true;
    ProgressEaseFunction valueEaseFunction = ProgressEaseFunction::squared;
    float valueAnimationTime = 0.6f;
    float valueAnimationStartOffset = 0.05f;
    float valueAnimationMinTick = 0.05f;
    bool roundToInt = true;
    bool scaleChangeEnabled = true;
    LoopedEaseFunction scaledEaseFunction = LoopedEaseFunction::spike;
    float scaledAnimationTime = 0.15f;
    float scaledAnimationStartOffset = 0;
    float scaleMaxDeviation = 0.2f;
    bool constantFeedbackingEnabled = false;
    float feedbackingTime = 0.6f;
    float feedbackingStartOffset = 0.05f;
    float feedbackingTick = 0.05f;
    bool additionalFeedbackBasedOnValueChangedEnabled = false;
    float valueChangeForFeedback = 50;
    // What a feedback pulse gives (the root's vibration for it and its sound); Invalid gives nothing.
    Managers::FeedbackType feedbackType = Managers::FeedbackType::Invalid;

    float TargetValue() const { return targetValue; }
    void SetTargetValue(int value) { SetTargetValue(static_cast<float>(value)); }
    void SetTargetValue(float value);
    void SetTargetValueWithoutAnimation(float value);
    void StartAnimation();
    void StopCounter();
    void UpdateValueText(float value);
    void ShowProgress(int achievedValue, Action nextAction);

    static float GetTweenedValue(float input, float time, ProgressEaseFunction function);
    static float GetTweenedValue(float input, float time, LoopedEaseFunction function);

    void Awake() override;

private:
    bool ReadShownValue();
    void RestartRoutine(Platform::RoutineHandle& handle, bool& running, Platform::Routine routine);
    Platform::Routine Count(bool* running);
    Platform::Routine Pulse();
    Platform::Routine Feedback();
    Platform::Routine Progress(float amount, Action nextAction);
    void PlayFeedback();

    Platform::Ref<TextApplier> valueText;
    std::map<const Platform::Object*, Platform::Vector3> scaleObjectsDict;
    double animationEndTick = 0;
    float currentValue = 0;
    float targetValue = 0;
    float diffValue = 0;
    Platform::RoutineHandle valueRoutine;
    Platform::RoutineHandle scaleRoutine;
    Platform::RoutineHandle feedbackRoutine;
    bool valueRunning = false;
    bool scaleRunning = false;
    bool feedbackRunning = false;
};

} // namespace Vog::Gui
