/*
 * Brings the figure in by separating playing from showing. Awake makes it transparent, and Start
 * schedules the intro at 0.05 seconds and full opacity at 0.4, so the intro is already under way
 * when it appears. The first completion then switches to the loop.
 */
#include "game/characters/SkeletonUiStarter.h"

#include "platform/core/Object.h"
#include "platform/services/Log.h"

void SkeletonUiStarter::Awake() {
    uiSkeleton = GetObject().GetComponent<Platform::SkeletonGraphic>();
    groupController = GetObject().GetComponent<Platform::CanvasGroup>();
    if (!uiSkeleton || !groupController) {
        Platform::Log::Error("SkeletonUiStarter on '" + GetObject().Path() +
                             "' needs a SkeletonGraphic and a CanvasGroup on its object");
        return;
    }
    groupController->alpha = 0;
}

void SkeletonUiStarter::Start() {
    if (!uiSkeleton || !groupController) {
        return;
    }
    // Interface time: the figure comes in while the game is paused too.
    StartDelayedRoutine([this] { uiSkeleton->State().SetAnimation(0, introAnimName, false); }, INTRO_DELAY,
                        true);
    StartDelayedRoutine([this] { groupController->alpha = 1; }, SHOW_DELAY, true);
    completionToken =
        uiSkeleton->State().onComplete.Add([this](const Platform::TrackEntry&) { OnFirstCompletion(); });
    uiSkeleton->Apply();
}

void SkeletonUiStarter::OnFirstCompletion() {
    // Listening stops before the loop starts, because each pass of the loop would otherwise
    // complete and restart it.
    StopListening();
    uiSkeleton->State().SetAnimation(0, loopAnimName, true);
}

void SkeletonUiStarter::OnDestroy() {
    StopListening();
}

void SkeletonUiStarter::StopListening() {
    // The skeleton may already be gone at destruction. Clearing the token makes a second call do
    // nothing.
    if (completionToken && uiSkeleton) {
        uiSkeleton->State().onComplete.Remove(*completionToken);
    }
    completionToken.reset();
}
