#pragma once
// FadingEffect: a short-lived effect object. Its sprites fade out (and it grows a little) over its
// lifetime of game time, then the object is gone.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Routine.h"

class FadingEffect : public Vog::Managers::ComponentWrapper {
public:
    float lifetime = 0.6f;
    // The scale it reaches at the end, from 1.
    float endScale = 1.3f;

    void Start() override;

private:
    Platform::Routine Fade();
};
