/*
 * Adds steps to a live sequence node: a tween's own node is adopted from the runner, while pauses
 * and callbacks get new nodes here, and all go through AppendStep.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace Platform {

Sequence& Sequence::Append(const Tween& tween) {
    // Comes before Adopt, so the runner keeps the tween.
    if (node.expired()) {
        return *this; // the sequence has ended; the tween plays on alone
    }
    TweenRunner* runner = TweenRunner::Find(Engine::Current());
    auto step = runner ? runner->Adopt(tween.Handle()) : nullptr;
    if (!step) {
        Log::Error("A tween can join a sequence only once, and only before it has started");
        return *this;
    }
    return AppendStep(std::move(step));
}

Sequence& Sequence::AppendInterval(float seconds) {
    return AppendStep(std::make_shared<IntervalNode>(seconds));
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return AppendStep(std::make_shared<CallbackNode>(std::move(callback)));
}

// On an ended sequence Change skips the edit, so the step is dropped and never plays.
Sequence& Sequence::AppendStep(std::shared_ptr<TweenNode> step) {
    // Only Tweens::CreateSequence makes a Sequence, always over a SequenceNode.
    return Change([&step](TweenNode& sequence) {
        static_cast<SequenceNode&>(sequence).steps.push_back(std::move(step));
    });
}

} // namespace Platform
