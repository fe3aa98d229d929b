#pragma once
// IGuiAnimator: the press feedback of a button. BounceClick plays the bounce and runs the click's action
// when it ends; with nothing to play, the action runs at once, so a click is never lost.

#include "framework/gui/VogUiAnimationsWrapper.h"
#include "framework/managers/ComponentWrapper.h"

#include <functional>
#include <vector>

namespace Vog::Gui {

class IGuiAnimator {
public:
    virtual ~IGuiAnimator() = default;
    virtual void Prepare() = 0;
    virtual void BounceClick(std::function<void()> action) = 0;
};

class VogGuiAnimator : public Managers::ComponentWrapper, public IGuiAnimator {
public:
    Platform::Ref<UiAnimations> uiAnimator;
    bool useBounce = true;
    bool useInitbounce = false;

    void Prepare() override;
    void BounceClick(std::function<void()> action) override;
    void AfterEnable() override;
    void OnDisable() override;
};

class VogMultipleGuiAnimationsAnimator : public Managers::ComponentWrapper, public IGuiAnimator {
public:
    std::vector<VogUiAnimationsWrapper> animationsOnClick;

    void Prepare() override {}
    void BounceClick(std::function<void()> action) override;
};

} // namespace Vog::Gui
