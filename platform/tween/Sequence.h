#pragma once
// Sequence: tweens, pauses and callbacks played one after another, with its own delay, loops, target
// and completion. Build it in the frame you make it:
//     Tweens::CreateSequence().Append(fadeIn).AppendInterval(1).AppendCallback(close).OnComplete(done);
// A tween joins only before any time has reached it, and from then on belongs to the sequence: its
// handle no longer plays on its own, and the sequence's timing (game or real time) governs it. A step
// whose target is destroyed stops the whole sequence, so later callbacks never reach a dead object;
// a step that loops forever holds the sequence there.

#include "platform/tween/Tween.h"

#include <functional>
#include <memory>

namespace Platform {

class Sequence : public TweenSettings<Sequence> {
public:
    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class Tweens;
    Sequence(const std::shared_ptr<SequenceNode>& sequence, TweenHandle handle)
        : TweenSettings(sequence, handle) {}

    Sequence& AppendStep(std::shared_ptr<TweenNode> step);
};

} // namespace Platform
