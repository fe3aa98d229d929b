/*
 * Caps a group of auto-sized labels at one shared font size. Each run restores the labels' own
 * caps, waits for the frame to end, then reads the fitted sizes. A completed run clears
 * updateReady, so later calls do nothing until it is set again.
 */
#include "framework/gui/TextSizeGroup.h"

#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace Vog::Gui {

void TextSizeGroup::SetSizeMinimal(int smallestSize) {
    if (isRunning) {
        StopRoutineSafe(running);
        isRunning = false;
    }
    if (textComponents.empty() || !updateReady || !IsActiveAndEnabled()) {
        return;
    }
    isRunning = true;
    running = StartRoutine(Equalise(smallestSize));
}

void TextSizeGroup::RestoreBaseTextMaxSizes() {
    for (const auto& label : textComponents) {
        if (!label) {
            continue;
        }
        // emplace keeps the first cap recorded for a label, so a repeat run restores that and not
        // the shared cap.
        const auto [entry, fresh] = baseTextMaxSizes.emplace(label.Get(), label->autoSizeMax);
        label->autoSizeMax = entry->second;
    }
}

Platform::Routine TextSizeGroup::Equalise(int smallestSize) {
    float upper = static_cast<float>(smallestSize);
    float lower = -1;
    RestoreBaseTextMaxSizes();
    co_await Platform::Wait::EndOfFrame();
    for (const auto& label : textComponents) {
        if (label) {
            upper = std::min(upper, label->ResolvedFontSize());
            lower = std::max(lower, label->autoSizeMin);
        }
    }
    // Fitted sizes 18.4 and 22.7 with minimums of 10 give 19.
    const float size = std::floor(CanvasScaleFactor() * std::max(lower, upper)) + 1;
    for (const auto& label : textComponents) {
        if (label) {
            label->autoSizeMax = size;
        }
    }
    updateReady = false;
    isRunning = false;
}

} // namespace Vog::Gui
