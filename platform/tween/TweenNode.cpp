#include "platform/tween/TweenNode.h"

#include <cmath>
#include <utility>

namespace Platform {
namespace {

// The clock adds frame times in doubles; without a little slack, sixty frames of 1/60 s can fall
// short of one second.
constexpr double SLACK = 1e-9;

double NonNegative(double seconds) {
    return seconds > 0 ? seconds : 0;
}

} // namespace

TweenProgress TweenNode::Advance(double seconds) {
    if (TargetGone()) {
        return TweenProgress::Stopped();
    }
    if (!delayOver) {
        waited += seconds;
        if (waited + SLACK < delay) {
            return TweenProgress::Running();
        }
        seconds = NonNegative(waited - delay);
        delayOver = true;
        if (!begun) {
            begun = true;
            Begin();
        }
    }
    for (;;) {
        if (cycleDone) {
            Rewind();
            cycleDone = false;
        }
        const TweenProgress cycle = AdvanceCycle(seconds);
        if (cycle.state != TweenProgress::State::Finished) {
            return cycle;
        }
        if (loops >= 0 && ++loopsDone >= loops) {
            return cycle;
        }
        cycleDone = true;
        // The next loop starts with the next frame's time when this one used it all, or used none,
        // so an empty loop cannot spin.
        if (cycle.leftover <= 0 || cycle.leftover >= seconds) {
            return TweenProgress::Running();
        }
        seconds = cycle.leftover;
    }
}

bool TweenNode::FinishNow() {
    return !TargetGone() && JumpToEnd();
}

void TweenNode::Reset() {
    waited = 0;
    delayOver = false;
    loopsDone = 0;
    cycleDone = false;
    Rewind();
}

void TweenNode::Complete() {
    if (onComplete) {
        // A copy, since the callback may hand the tween a new one while it runs.
        const auto callback = onComplete;
        callback();
    }
}

IntervalNode::IntervalNode(double duration) : duration(NonNegative(duration)) {}

TweenProgress IntervalNode::AdvanceCycle(double seconds) {
    played += seconds;
    if (played + SLACK >= duration) {
        Show(1);
        return TweenProgress::Finished(NonNegative(played - duration));
    }
    Show(static_cast<float>(played / duration));
    return TweenProgress::Running();
}

bool IntervalNode::JumpToEnd() {
    Show(1);
    return true;
}

ValueTween::ValueTween(std::function<float()> getter, std::function<void(float)> setter, float to,
                       double duration)
    : IntervalNode(duration), getter(std::move(getter)), setter(std::move(setter)), from(to), to(to) {}

void ValueTween::Begin() {
    from = getter ? getter() : to;
}

void ValueTween::Show(float progress) {
    if (setter) {
        // std::lerp lands on `to` exactly at 1, so a finished tween leaves the very value asked for.
        setter(std::lerp(from, to, Easing::Evaluate(ease, progress)));
    }
}

TweenProgress CallbackNode::AdvanceCycle(double seconds) {
    Call();
    return TweenProgress::Finished(seconds);
}

bool CallbackNode::JumpToEnd() {
    Call();
    return true;
}

void CallbackNode::Call() const {
    if (callback) {
        callback();
    }
}

TweenProgress SequenceNode::AdvanceCycle(double seconds) {
    while (current < steps.size()) {
        TweenNode& step = *steps[current];
        const TweenProgress progress = step.Advance(seconds);
        if (progress.state == TweenProgress::State::Finished) {
            // Counted before its callback, so a kill-and-complete from inside it carries on after it.
            ++current;
            step.Complete();
            seconds = progress.leftover;
        }
        if (retired) {
            return TweenProgress::Stopped(); // killed by one of its own steps
        }
        if (progress.state != TweenProgress::State::Finished) {
            return progress; // a step still running, or one whose target has gone stops the whole
        }
    }
    return TweenProgress::Finished(seconds);
}

bool SequenceNode::JumpToEnd() {
    while (current < steps.size()) {
        TweenNode& step = *steps[current++];
        if (!step.FinishNow()) {
            return false;
        }
        step.Complete();
    }
    return true;
}

void SequenceNode::Rewind() {
    current = 0;
    for (const auto& step : steps) {
        step->Reset();
    }
}

} // namespace Platform
