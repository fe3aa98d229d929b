#pragma once
// PopupTextComponent: a text that pops up, stays a while and shrinks away, every time its object is
// switched on. Sizes change once a frame by whole steps, so 3 to 6 at 0.2 takes 15 frames.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Ref.h"

namespace Platform {
class Label;
}

class PopupTextComponent : public Vog::Managers::ComponentWrapper {
public:
    float displayTime = 4;
    float popupSizeChangeStep = 0.2f;
    float hideSizeChangeStep = 0.5f;
    float startSize = 3;
    float endSize = 6;
    float hideEndSize = 1;
    Platform::Ref<Platform::Label> text;
    // Game time when the text appeared; its growing counts in the display time.
    double startDispalyTime = 0;

    // How many steps of `step` take a size from `from` to `to`: a share of a step left over by float
    // rounding is no step.
    static int WholeSteps(float from, float to, float step);

    void AfterEnable() override;

private:
    Platform::Routine Play();
    Platform::Routine Grow();
    Platform::Routine Display();
    Platform::Routine Hide();
    void SetSize(float size);
    float Size() const;
};
