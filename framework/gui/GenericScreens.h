#pragma once
// Two ready-made screens: GenericSingleScreen, whose every hook raises an event of the same name (so a
// layout can hang its own actions on a plain screen), and SingleProgressBarScreen, a progress bar with
// a label that says "loading" while it opens and "loaded" as it leaves.

#include "framework/gui/GuiElement.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace Platform {
class Slider;
}

namespace Vog::Gui {

class TextApplier;

// Its listeners hear which screen raised it.
using SigleScreenEvent = Platform::Event<SingleScreen&>;

class GenericSingleScreen : public SingleScreen {
public:
    SigleScreenEvent onBeforeEnter;
    SigleScreenEvent onAfterEnter;
    SigleScreenEvent onBeforeLeave;
    SigleScreenEvent onAfterLeave;
    SigleScreenEvent onAfterResolutionChanged;
    SigleScreenEvent onFocusLostRefresh;
    SigleScreenEvent onFocusRetrievedRefresh;

    void BeforeEnter() override { onBeforeEnter.Raise(*this); }
    void AfterEnter() override { onAfterEnter.Raise(*this); }
    void BeforeLeave() override { onBeforeLeave.Raise(*this); }
    void AfterLeave() override { onAfterLeave.Raise(*this); }
    void AfterResolutionChanged() override { onAfterResolutionChanged.Raise(*this); }
    void FocusLostRefresh() override { onFocusLostRefresh.Raise(*this); }
    void FocusRetrievedRefresh() override { onFocusRetrievedRefresh.Raise(*this); }
};

class SingleProgressBarScreen : public SingleScreen {
public:
    Platform::Ref<Platform::Slider> progressBar;
    // Where the two texts below are shown.
    Platform::Ref<TextApplier> progressLabel;
    // Locale keys.
    std::string loadingText;
    std::string loadedText;

    void SetProgress(float progress);
    // Empty, on a range of 0 to 1.
    void Reset() override;
    void BeforeEnter() override { ShowText(loadingText); }
    void BeforeLeave() override { ShowText(loadedText); }

private:
    void ShowText(const std::string& key);
};

} // namespace Vog::Gui
