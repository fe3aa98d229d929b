/*
 * Keeps one engine's running tween nodes and advances them from a hook on its Tweens stage. Nodes
 * come in through Add and go out through Retire, which marks a node as well as removing it, so
 * that a pass over a copied list can skip what a callback has just stopped. A kill that arrives
 * while the node itself is advancing is only noted, and Update completes it once that call has
 * returned.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace Platform {
namespace {

struct Installed {
    const Engine* engine;
    std::weak_ptr<TweenRunner> runner;
};

// Only finds a runner again; the engine's hook owns it. Once an engine is gone its entry reads as
// expired, even if a new engine comes to live at the same address.
std::vector<Installed>& Registry() {
    static std::vector<Installed> registry;
    return registry;
}

} // namespace

TweenRunner* TweenRunner::Find(const Engine& engine) {
    auto& registry = Registry();
    std::erase_if(registry, [](const Installed& entry) { return entry.runner.expired(); });
    const auto found = std::find_if(registry.begin(), registry.end(),
                                    [&engine](const Installed& entry) { return entry.engine == &engine; });
    // The shared pointer from lock() dies here; the raw one stays good for as long as the engine's
    // hook holds the runner.
    return found == registry.end() ? nullptr : found->runner.lock().get();
}

TweenRunner& TweenRunner::Of(Engine& engine) {
    if (TweenRunner* runner = Find(engine)) {
        return *runner;
    }
    auto runner = std::make_shared<TweenRunner>(engine.GetClock());
    engine.AddStageHook(FrameStage::Tweens, [runner] { runner->Update(); });
    Registry().push_back({&engine, runner});
    return *runner;
}

TweenHandle TweenRunner::Add(const std::shared_ptr<TweenNode>& node) {
    // Ids start at 1, which leaves 0 for the empty handle.
    node->id = ++lastId;
    node->createdFrame = clock.frameCount;
    running.push_back(node);
    return {node->id};
}

std::shared_ptr<TweenNode> TweenRunner::FindRunning(TweenHandle handle) const {
    const auto found = std::find_if(running.begin(), running.end(),
                                    [handle](const auto& node) { return node->id == handle.id; });
    return found == running.end() ? nullptr : *found;
}

bool TweenRunner::IsPlaying(TweenHandle handle) const {
    return handle && FindRunning(handle);
}

void TweenRunner::Retire(TweenNode& node) {
    // The mark is what reaches nodes already copied by Update or KillTarget. Callers hold their
    // own shared pointer, as the erase may drop the last other one.
    node.retired = true;
    std::erase_if(running, [&node](const auto& entry) { return entry.get() == &node; });
}

void TweenRunner::Stop(const std::shared_ptr<TweenNode>& node, bool complete) {
    // Out of the list before any callback runs, so a completion that kills its own handle finds
    // nothing and cannot complete twice.
    Retire(*node);
    if (node->executing) {
        // Its own step is still on the stack; Update finishes it once that step returns.
        node->completeOnKill = complete;
        return;
    }
    if (complete && node->FinishNow()) {
        node->Complete();
    }
}

bool TweenRunner::Kill(TweenHandle handle, bool complete) {
    const auto node = FindRunning(handle);
    if (!node) {
        return false;
    }
    Stop(node, complete);
    return true;
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    if (!target) {
        return 0; // tweens without a target are not one group
    }
    std::vector<std::shared_ptr<TweenNode>> matching;
    std::copy_if(running.begin(), running.end(), std::back_inserter(matching),
                 [target](const auto& node) { return node->target == target; });
    // Completion callbacks may kill or start tweens, so the matches are gathered first.
    int stopped = 0;
    for (const auto& node : matching) {
        if (!node->retired) {
            Stop(node, complete);
            ++stopped;
        }
    }
    return stopped;
}

std::shared_ptr<TweenNode> TweenRunner::Adopt(TweenHandle handle) {
    auto node = FindRunning(handle);
    if (!node || node->HasRun()) {
        return nullptr;
    }
    Retire(*node);
    return node;
}

void TweenRunner::Update() {
    // Callbacks may add or remove running tweens, which would break iteration over the list
    // itself. The copy also keeps each node alive through its own Advance.
    updating.assign(running.begin(), running.end());
    for (const auto& node : updating) {
        if (node->retired || node->createdFrame == clock.frameCount) {
            continue;
        }
        node->executing = true;
        const TweenProgress progress =
            node->Advance(node->unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
        node->executing = false;
        // Killed from inside its own Advance: the reported progress no longer counts, and only a
        // completing kill takes it to the end.
        if (node->retired) {
            if (node->completeOnKill && node->FinishNow()) {
                node->Complete();
            }
        } else if (progress.state != TweenProgress::State::Running) {
            // Retired first, so IsPlaying is already false inside the completion callback. A
            // stopped tween leaves without one.
            Retire(*node);
            if (progress.state == TweenProgress::State::Finished) {
                node->Complete();
            }
        }
    }
    updating.clear();
}

} // namespace Platform
