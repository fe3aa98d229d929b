#pragma once
// SkeletonUiStarter: brings an interface figure in: hidden at first, its intro clip a moment after it
// starts, shown a little later, then its idle clip looping for good.

#include "framework/managers/ComponentWrapper.h"
#include "platform/animation/SkeletonGraphic.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

#include <optional>
#include <string>

class SkeletonUiStarter : public Vog::Managers::ComponentWrapper {
public:
    static constexpr float INTRO_DELAY = 0.05f; // seconds before the intro plays
    static constexpr float SHOW_DELAY = 0.4f;   // seconds before the figure shows

    std::string introAnimName = "intro";
    std::string loopAnimName = "idle";
    // Found on the same object when it wakes.
    Platform::Ref<Platform::SkeletonGraphic> uiSkeleton;
    Platform::Ref<Platform::CanvasGroup> groupController;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnFirstCompletion();
    void StopListening();

    std::optional<Platform::EventToken> completionToken;
};
