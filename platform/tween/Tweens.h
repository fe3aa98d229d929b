#pragma once
// Tweens: float values eased towards a target over game or real time, alone or in sequences, advanced
// once a frame in the engine's Tweens stage (after routines, before LateUpdate). Each engine has its
// own tweens; they end with it.
//
//     Tweens::To([this] { return alpha; }, [this](float a) { alpha = a; }, 0.0f, 0.25f)
//         .SetEase(Ease::easeOutQuad)
//         .SetTarget(this)
//         .OnComplete([this] { Close(); });
//
// A tween takes its start value from the getter when its delay runs out, and moves for the first time
// in the frame after the one that made it.

#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace Platform {

class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Sequence CreateSequence();

    // Stops a playing tween or sequence; with `complete` it first jumps to its end (a sequence runs its
    // remaining steps and callbacks at once) and hears its completion. False when it was not playing.
    static bool Kill(TweenHandle handle, bool complete = false);
    // The same for every playing tween and sequence with that target; returns how many stopped. An
    // object or component handed to SetTarget matches when the same one is handed here.
    static int KillTarget(const void* target, bool complete = false);
    static int KillTarget(const Tracked* target, bool complete = false);
    // Until it has finished or been killed, delay included.
    static bool IsPlaying(TweenHandle handle);
};

} // namespace Platform
