#pragma once
// Tween: the handle and settings of one float tween, as Tweens::To returns it. Settings chain:
//     Tweens::To(getter, setter, 0.0f, 0.3f).SetEase(Ease::easeOutQuad).SetTarget(this);
// Settings on a tween that has ended change nothing, so a kept Tween is always safe to use.

#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenNode.h"
#include "platform/tween/TweenRunner.h"

#include <functional>
#include <memory>
#include <utility>

namespace Platform {

// What tweens and sequences share.
template <class Self> class TweenSettings {
public:
    // Seconds before it starts; it reads its start value only then.
    Self& SetDelay(float seconds) {
        return Change([seconds](TweenNode& node) { node.delay = seconds > 0 ? seconds : 0; });
    }
    // Real time instead of game time, so it plays on under a time scale of 0.
    Self& SetUnscaled(bool unscaled = true) {
        return Change([unscaled](TweenNode& node) { node.unscaled = unscaled; });
    }
    // How many times it plays, each from its start value; a negative count plays forever.
    Self& SetLoops(int count) {
        return Change([count](TweenNode& node) { node.loops = count == 0 ? 1 : count; });
    }
    // Groups it for Tweens::KillTarget.
    Self& SetTarget(const void* target) {
        return Change([target](TweenNode& node) {
            node.target = target;
            node.watchedTarget.reset();
        });
    }
    // A scene object or component as the target also ends the tween, quietly, once it is destroyed.
    Self& SetTarget(const Tracked* target) {
        return Change([target](TweenNode& node) {
            node.target = target;
            node.watchedTarget = target ? std::optional<Ref<const Tracked>>(target) : std::nullopt;
        });
    }
    // Once, when it ends by itself or is killed with completion.
    Self& OnComplete(std::function<void()> callback) {
        return Change([&callback](TweenNode& node) { node.onComplete = std::move(callback); });
    }

    TweenHandle Handle() const { return handle; }
    operator TweenHandle() const { return handle; }

protected:
    TweenSettings(std::weak_ptr<TweenNode> node, TweenHandle handle)
        : node(std::move(node)), handle(handle) {}

    template <class Edit> Self& Change(Edit&& edit) {
        if (const auto alive = node.lock()) {
            edit(*alive);
        }
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<TweenNode> node;

private:
    TweenHandle handle;
};

class Tween : public TweenSettings<Tween> {
public:
    Tween& SetEase(Ease ease);

private:
    friend class Tweens;
    Tween(const std::shared_ptr<ValueTween>& tween, TweenHandle handle) : TweenSettings(tween, handle) {}
};

} // namespace Platform
