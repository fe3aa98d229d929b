#pragma once
// TweenRunner: one engine's running tweens, advanced once a frame in its FrameStage::Tweens hook. The
// engine owns its runner through that hook, so the tweens end with the engine and never leak into the
// next one.

#include "platform/tween/TweenNode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Clock;
class Engine;

struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

class TweenRunner {
public:
    explicit TweenRunner(const Clock& clock) : clock(clock) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The engine's runner, installed on its Tweens stage the first time it is needed.
    static TweenRunner& Of(Engine& engine);
    // The engine's runner if it has one yet.
    static TweenRunner* Find(const Engine& engine);

    // Starts with the next frame's Tweens stage, never in the frame that made it.
    TweenHandle Add(const std::shared_ptr<TweenNode>& node);
    // With `complete`, the tween first jumps to its end and hears its completion.
    bool Kill(TweenHandle handle, bool complete);
    int KillTarget(const void* target, bool complete);
    bool IsPlaying(TweenHandle handle) const;
    // Hands over a tween that no time has reached yet, for a sequence to play; none otherwise.
    std::shared_ptr<TweenNode> Adopt(TweenHandle handle);

    // The Tweens stage.
    void Update();

private:
    std::shared_ptr<TweenNode> FindRunning(TweenHandle handle) const;
    void Retire(TweenNode& node);
    void Stop(const std::shared_ptr<TweenNode>& node, bool complete);

    const Clock& clock;
    std::uint64_t lastId = 0;
    std::vector<std::shared_ptr<TweenNode>> running;
    std::vector<std::shared_ptr<TweenNode>> updating; // this frame's snapshot, kept for its storage
};

} // namespace Platform
