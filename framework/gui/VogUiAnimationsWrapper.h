#pragma once
// VogUiAnimationsWrapper: several UiAnimations started, prepared or stopped together under one name
// prefix. Elements use one for their entry and one for their exit; its length decides when the
// element's transition completes. Animators play wrapperName + "OnTrigger" and wrapperName + "OnPrepare".

#include "framework/gui/UiAnimations.h"

#include <functional>
#include <string>
#include <vector>

namespace Vog::Gui {

class VogUiAnimationsWrapper {
public:
    std::vector<Platform::Ref<UiAnimations>> uiAnimators;
    std::string wrapperName;
    std::function<void()> thenAction;

    std::string AnimName() const { return wrapperName + "OnTrigger"; }
    std::string PrepareAnimName() const { return wrapperName + "OnPrepare"; }
    float AnimTimeLength() const;
    void Prepare();
    // The then-action rides on the first of the longest animators, so it runs once, at the very end.
    void Trigger();
    void Stop();
    void SetPostAnimateState();
    VogUiAnimationsWrapper& Then(std::function<void()> action);
    VogUiAnimationsWrapper& ClearThen();
    // Any of the longest animators still playing.
    bool IsLongestRunning() const;
};

} // namespace Vog::Gui
