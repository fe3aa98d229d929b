#pragma once
// The moving parts behind Tween and Sequence. A node is advanced by the frame's seconds: it waits out
// its delay, plays its cycle as many times as it loops, and reports whether it still runs, has
// finished (with the seconds it did not need, for whatever follows) or has stopped because its target
// is gone.

#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

struct TweenProgress {
    enum class State { Running, Finished, Stopped };
    State state = State::Running;
    double leftover = 0;

    static TweenProgress Running() { return {}; }
    static TweenProgress Finished(double leftover) { return {State::Finished, leftover}; }
    static TweenProgress Stopped() { return {State::Stopped, 0}; }
};

class TweenNode {
public:
    TweenNode() = default;
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    TweenProgress Advance(double seconds);
    // Straight to the end, as if all remaining time had passed; false when a target has gone.
    bool FinishNow();
    // Back to before the delay, for another pass of the sequence that holds it.
    void Reset();
    // Runs the completion callback: once for a tween on its own, once a pass for a step of a sequence.
    void Complete();
    bool TargetGone() const { return watchedTarget && !*watchedTarget; }
    // Whether any time has reached it yet.
    bool HasRun() const { return waited > 0 || delayOver; }

    std::uint64_t id = 0;
    double delay = 0;
    int loops = 1; // negative: forever
    bool unscaled = false;
    const void* target = nullptr;
    std::optional<Ref<const Tracked>> watchedTarget;
    std::function<void()> onComplete;

    // Kept by the runner.
    std::uint64_t createdFrame = 0;
    bool retired = false;        // out of the running set: done, killed or taken by a sequence
    bool executing = false;      // inside its own Advance, where a kill has to wait
    bool completeOnKill = false; // killed from inside, to be finished once Advance returns

protected:
    // When the delay first runs out.
    virtual void Begin() {}
    virtual TweenProgress AdvanceCycle(double seconds) = 0;
    virtual bool JumpToEnd() = 0;
    // To the start of a cycle, for the next loop.
    virtual void Rewind() = 0;

private:
    double waited = 0;
    bool delayOver = false;
    bool begun = false;
    int loopsDone = 0;
    bool cycleDone = false;
};

// Time passing with nothing to show: a sequence's pause, and the clock of a value tween.
class IntervalNode : public TweenNode {
public:
    explicit IntervalNode(double duration);

protected:
    TweenProgress AdvanceCycle(double seconds) override;
    bool JumpToEnd() override;
    void Rewind() override { played = 0; }
    // Progress through the cycle, 0..1.
    virtual void Show(float /*progress*/) {}

private:
    double duration;
    double played = 0;
};

class ValueTween final : public IntervalNode {
public:
    ValueTween(std::function<float()> getter, std::function<void(float)> setter, float to, double duration);

    Ease ease = Ease::easeLinear;

protected:
    void Begin() override;
    void Show(float progress) override;

private:
    std::function<float()> getter;
    std::function<void(float)> setter;
    float from = 0;
    float to;
};

class CallbackNode final : public TweenNode {
public:
    explicit CallbackNode(std::function<void()> callback) : callback(std::move(callback)) {}

protected:
    TweenProgress AdvanceCycle(double seconds) override;
    bool JumpToEnd() override;
    void Rewind() override {}

private:
    void Call() const;

    std::function<void()> callback;
};

class SequenceNode final : public TweenNode {
public:
    std::vector<std::shared_ptr<TweenNode>> steps;

protected:
    TweenProgress AdvanceCycle(double seconds) override;
    bool JumpToEnd() override;
    void Rewind() override;

private:
    std::size_t current = 0;
};

} // namespace Platform
