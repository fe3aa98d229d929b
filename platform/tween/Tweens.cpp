/*
 * Forwards tween calls to the runner of the current engine. Creating a tween or sequence installs
 * that runner when there is none, while killing and asking only look for one and answer false or 0
 * without it.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"

namespace Platform {
namespace {

TweenRunner* CurrentRunner() {
    return TweenRunner::Find(Engine::Current());
}

} // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    auto tween = std::make_shared<ValueTween>(std::move(getter), std::move(setter), to, duration);
    const TweenHandle handle = TweenRunner::Of(Engine::Current()).Add(tween);
    return Tween(tween, handle);
}

Sequence Tweens::CreateSequence() {
    auto sequence = std::make_shared<SequenceNode>();
    const TweenHandle handle = TweenRunner::Of(Engine::Current()).Add(sequence);
    return Sequence(sequence, handle);
}

bool Tweens::Kill(TweenHandle handle, bool complete) {
    TweenRunner* runner = CurrentRunner();
    return runner && runner->Kill(handle, complete);
}

int Tweens::KillTarget(const void* target, bool complete) {
    TweenRunner* runner = CurrentRunner();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int Tweens::KillTarget(const Tracked* target, bool complete) {
    // The cast selects the void pointer overload; without it this function would call itself
    // without end.
    return KillTarget(static_cast<const void*>(target), complete);
}

bool Tweens::IsPlaying(TweenHandle handle) {
    const TweenRunner* runner = CurrentRunner();
    return runner && runner->IsPlaying(handle);
}

} // namespace Platform
