/*
 * Runs the life of the text as one routine: AfterEnable sets the starting size and starts Play,
 * which awaits Grow, Display and Hide in turn and then switches the object off. The label's font
 * size is the shared state: Grow and Hide both start from the size they find.
 */
#include "game/screens/PopupTextComponent.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace {

// Far below a step of any size a layout would give, far above float rounding.
constexpr double STEP_TOLERANCE = 1e-4;

} // namespace

int PopupTextComponent::WholeSteps(float from, float to, float step) {
    if (step <= 0 || to <= from) {
        return 0;
    }
    // A quotient of 15.00001 gives 15 steps, not 16; 15.3 gives 16, and the caller's clamp cuts
    // the last one short.
    const double steps = (static_cast<double>(to) - from) / step;
    return static_cast<int>(std::ceil(steps - STEP_TOLERANCE));
}

void PopupTextComponent::AfterEnable() {
    if (!text) {
        text = GetObject().GetComponent<Platform::Label>();
    }
    SetSize(startSize);
    StartRoutine(Play());
}

void PopupTextComponent::SetSize(float size) {
    if (text) {
        text->fontSize = size;
    }
}

float PopupTextComponent::Size() const {
    return text ? text->fontSize : startSize;
}

Platform::Routine PopupTextComponent::Play() {
    co_await Grow();
    co_await Display();
    co_await Hide();
    GetObject().SetActive(false);
}

Platform::Routine PopupTextComponent::Grow() {
    startDispalyTime = Platform::Time::TimeSinceStart();
    const float from = Size();
    const int steps = WholeSteps(from, endSize, popupSizeChangeStep);
    for (int step = 1; step <= steps; ++step) {
        co_await Platform::Wait::EndOfFrame();
        // Each size is counted from the start and not from the previous size, so rounding errors
        // do not add up.
        SetSize(std::min(from + static_cast<float>(step) * popupSizeChangeStep, endSize));
    }
}

Platform::Routine PopupTextComponent::Display() {
    while (Platform::Time::TimeSinceStart() < startDispalyTime + displayTime) {
        co_await Platform::Wait::NextFrame();
    }
}

Platform::Routine PopupTextComponent::Hide() {
    const float from = Size();
    // The ends are swapped because the size falls: 6 down to 1 at 0.5 takes 10 steps.
    const int steps = WholeSteps(hideEndSize, from, hideSizeChangeStep);
    for (int step = 1; step <= steps; ++step) {
        co_await Platform::Wait::EndOfFrame();
        SetSize(std::max(from - static_cast<float>(step) * hideSizeChangeStep, hideEndSize));
    }
}
