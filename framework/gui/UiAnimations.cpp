/*
 * Plays named lists of animation points on one interface object. Animate finds the entries for a
 * trigger and starts a routine that walks their points in order. For each point GetAnimActions
 * builds a step function, called with progress from 0 towards 1, and an end function that sets the
 * exact final values. Both capture the object's state at the moment they are built, so they must
 * be built when their point begins and not earlier. Movement also shares Destination,
 * StartPosition and ForcedStartPos between points and calls.
 */
#include "framework/gui/UiAnimations.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Vog::Gui {
namespace {

using Platform::Vector3;

constexpr float ALMOST = 1e-6f;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float SmoothStep(float from, float to, float t) {
    const float a = Clamp01(t);
    // Eases in and out: from 0 to 100 at t = 0.25, s is 0.1875 - 0.03125 = 0.156, so the result is
    // about 15.6 where a linear move would be at 25.
    const float s = 3 * a * a - 2 * a * a * a;
    return s * to + (1 - s) * from;
}

float Linear(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

float Swing(float t) {
    // A decaying wave that starts at 0, peaks near 0.45 at t = 0.13 and has shrunk to about 0.007
    // at t = 1. Callers scale it by 0.4, so the largest swing is about 18% of the distance.
    return std::sin(8 * t) / std::exp(5 * t);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The size check must come first, because this form of std::equal reads as many characters
    // from b as a has. The casts matter too: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Step and end parts of each channel are chained onto what the earlier channels built.
void Chain(std::function<void(float)>& step, std::function<void()>& end, std::function<void(float)> moreStep,
           std::function<void()> moreEnd) {
    // The old function is moved into the new one, so parts run in the order they were added. Both
    // step and end must hold something callable beforehand, since calling an empty std::function
    // throws; GetAnimActions therefore starts from functions that do nothing.
    step = [first = std::move(step), second = std::move(moreStep)](float p) {
        first(p);
        second(p);
    };
    end = [first = std::move(end), second = std::move(moreEnd)] {
        first();
        second();
    };
}

} // namespace

float EasingTypes::GetSingleEase(float t, Platform::Ease value) {
    return Platform::Easing::Evaluate(value, t);
}

bool UiAnimations::IsPostMovementFunction(AnimFunc function) {
    return function == AnimFunc::springXPostMovement || function == AnimFunc::springYPostMovement ||
           function == AnimFunc::springXYPostMovement || function == AnimFunc::springZPostMovement;
}

float UiAnimations::Spring(float from, float to, float t) {
    // The swing has not quite died out at the end, so the exact target is returned here.
    if (t >= 1) {
        return to;
    }
    // The first third travels the whole way and the rest swings around the target. Going from 0 to
    // 100, the value reaches about 100 at t = 0.333, peaks near 118 at t = 0.42 and then settles.
    // Swing starts at 0, so the two parts join without a visible jump.
    if (t < 0.333f) {
        return SmoothStep(from, to, Clamp01(3 * t));
    }
    const float u = Clamp01((t - 0.333f) / 0.667f);
    return to + (to - from) * 0.4f * Swing(u);
}

float UiAnimations::SpringPostMovement(float distance, float t) {
    return distance * 0.4f * Swing(t);
}

float UiAnimations::Interpolate(float from, float to, float t, AnimFunc function, const EasingTypes& easing) {
    // A single value has one axis, so springX is the only spring that applies and custom uses just
    // the x easing. The other functions, post-movement ones included, fall through to linear.
    switch (function) {
    case AnimFunc::smoothStep:
        return SmoothStep(from, to, t);
    case AnimFunc::springX:
        return Spring(from, to, t);
    case AnimFunc::custom:
        return from + (to - from) * EasingTypes::GetSingleEase(t, easing.x);
    default:
        return Linear(from, to, t);
    }
}

Vector3 UiAnimations::Interpolate(Vector3 from, Vector3 to, float t, AnimFunc function, const EasingTypes& easing) {
    // An axis that does not spring still moves, by smooth step, so springX carries y and z to
    // their targets as well.
    const auto axis = [&](float a, float b, bool spring) { return spring ? Spring(a, b, t) : SmoothStep(a, b, t); };
    const auto springs = [&](bool x, bool y, bool z) {
        return Vector3{axis(from.x, to.x, x), axis(from.y, to.y, y), axis(from.z, to.z, z)};
    };
    switch (function) {
    case AnimFunc::linear:
        return Vector3::Lerp(from, to, Clamp01(t));
    case AnimFunc::springX:
        return springs(true, false, false);
    case AnimFunc::springY:
        return springs(false, true, false);
    case AnimFunc::springXY:
        return springs(true, true, false);
    case AnimFunc::springZ:
        return springs(false, false, true);
    case AnimFunc::custom: {
        const Vector3 e = easing.Ease(t);
        return {from.x + (to.x - from.x) * e.x, from.y + (to.y - from.y) * e.y, from.z + (to.z - from.z) * e.z};
    }
    // Covers smoothStep, and also the post-movement functions if they are passed here: every axis
    // then uses smooth step.
    default:
        return springs(false, false, false);
    }
}

Vector3 UiAnimations::InterpolatePostMovement(AnimFunc function, Vector3 place, float t, Vector3 factor) {
    // The offset depends on progress alone and is added to the given place, so callers must pass
    // the same resting place each frame, not the result of the previous one.
    const float w = 0.4f * Swing(t);
    switch (function) {
    case AnimFunc::springXPostMovement:
        place.x += factor.x * w;
        break;
    case AnimFunc::springYPostMovement:
        place.y += factor.y * w;
        break;
    case AnimFunc::springXYPostMovement:
    case AnimFunc::springZPostMovement:
        place.x += factor.x * w;
        place.y += factor.y * w;
        break;
    default:
        Platform::Log::Error("UiAnimations.InterpolatePostMovement: " + std::string(
                             Platform::EnumNames<AnimFunc>::ToString(function)) + " is not a post-movement function");
    }
    return place;
}

Platform::CanvasGroup* UiAnimations::Canvas() {
    return GetObject().GetComponent<Platform::CanvasGroup>();
}

Vector3 UiAnimations::Position() const {
    if (useLocalPos) {
        return Vector3(Platform::RectTransform::Of(GetObject()).anchoredPosition);
    }
    return GetObject().Position();
}

void UiAnimations::SetPosition(Vector3 position) {
    if (useLocalPos) {
        // The anchored position has two components, so z is dropped in local mode.
        Platform::RectTransform::Of(GetObject()).anchoredPosition = position.XY();
    } else {
        GetObject().SetPosition(position);
    }
}

const Animation* UiAnimations::FindExact(const std::string& name) const {
    // Matches the exact spelling, unlike Animate and SetPostTriggerState, which ignore case.
    // HasTrigger can therefore deny a name that Animate would play.
    const auto found = std::find_if(animations.begin(), animations.end(),
                                    [&name](const Animation& a) { return a.animationTrigger == name; });
    return found == animations.end() ? nullptr : &*found;
}

float UiAnimations::GetAnimationLength(const std::string& animName) const {
    const Animation* animation = FindExact(animName);
    float length = 0;
    // Sums one pass through the points, so a looped animation reports a single round, and an
    // unknown name gives 0. Points of 0.2 and 0.3 give 0.5.
    for (const AnimationPoint& point : animation ? animation->animationPoints : std::vector<AnimationPoint>{}) {
        length += point.time;
    }
    return length;
}

void UiAnimations::SetAnimationLenght(const std::string& animName, float animLenght) {
    auto found = std::find_if(animations.begin(), animations.end(),
                              [&animName](const Animation& a) { return a.animationTrigger == animName; });
    if (found == animations.end() || found->animationPoints.empty()) {
        Platform::Log::Warning("UiAnimations.SetAnimationLenght: no animation " + animName + " on " +
                               GetObject().Name());
        return;
    }
    for (AnimationPoint& point : found->animationPoints) {
        // The length is split evenly and earlier proportions are lost: 1.2 over three points gives
        // 0.4 each. An animation already playing keeps its old times, because it runs on a copy.
        point.time = animLenght / static_cast<float>(found->animationPoints.size());
    }
}

UiAnimations& UiAnimations::Then(std::function<void()> action) {
    // There is one slot, so a later Then replaces an earlier one. The wrapper is never empty
    // itself, which is why the inner action is tested when it runs.
    PostAction = [action = std::move(action)](UiAnimations&) {
        if (action) {
            action();
        }
    };
    return *this;
}

UiAnimations& UiAnimations::Then(PostActionType action) {
    PostAction = std::move(action);
    return *this;
}

UiAnimations& UiAnimations::Animate(Vector3 forcedStart, const std::string& triggerName) {
    // Kept until a movement point with a destinationObject uses it up. A zero vector counts as no
    // forced start.
    ForcedStartPos = forcedStart;
    return Animate(triggerName);
}

UiAnimations& UiAnimations::Animate(const std::string& triggerName) {
    StopAnimation();
    for (const Animation& animation : animations) {
        if (!SameIgnoringCase(animation.animationTrigger, triggerName)) {
            continue;
        }
        // A lone point without duration is applied at once through its end function. It needs no
        // routine, so it works on an inactive object too.
        if (animation.animationPoints.size() == 1 && animation.animationPoints.front().time <= 0) {
            GetAnimActions(animation.animationPoints.front()).second();
        } else if (IsActiveAndEnabled()) {
            running = true;
            routine = StartRoutine(RunAnimation(animation));
        }
    }
    return *this;
}

void UiAnimations::StopAnimation() {
    if (running) {
        StopRoutine(routine);
        running = false;
    }
}

void UiAnimations::SetPostTriggerState(const std::string& triggerName) {
    for (const Animation& animation : animations) {
        if (!SameIgnoringCase(animation.animationTrigger, triggerName)) {
            continue;
        }
        for (const AnimationPoint& point : animation.animationPoints) {
            // Built point by point so that each one starts from the result of the one before, as
            // in a real run. Nothing waits here, and PostAction is not called.
            auto [step, end] = GetAnimActions(point);
            step(1.0f);
            end();
        }
    }
}

void UiAnimations::ResetToStartState() {
    // Restores rotation, scale and size from the origin fields; position and alpha stay as they
    // are.
    GetObject().transform.localRotation = originEulerAnglesZ;
    GetObject().transform.localScale = originScale;
    Platform::RectTransform::Of(GetObject()).sizeDelta = originRectSize;
}

void UiAnimations::Start() {
    SetInvisibleIfAsked();
}

void UiAnimations::OnDisable() {
    SetInvisibleIfAsked();
    StopAnimation();
}

void UiAnimations::SetInvisibleIfAsked() {
    if (Platform::CanvasGroup* group = Canvas(); group && startInvisible) {
        group->alpha = 0;
    }
}

double UiAnimations::Now() const {
    return useUnscaledTime ? Platform::Time::RealTimeSinceStart() : Platform::Time::TimeSinceStart();
}

// By value: the list may be edited while the animation plays.
Platform::Routine UiAnimations::RunAnimation(Animation played) {
    Stoploop = false;
    do {
        for (const AnimationPoint& point : played.animationPoints) {
            // The point is passed by reference, which holds because the copied animation lives in
            // this routine for as long as it waits here.
            co_await AnimateObject(point, played.loopAnimation);
        }
    } while (played.loopAnimation && !Stoploop);
    // Cleared before the action runs, so an action that calls Animate does not make StopAnimation
    // stop the very routine it is running in. PostAction is emptied first for the same reason: the
    // action may set a new one with Then.
    running = false;
    if (PostActionType action = std::exchange(PostAction, {})) {
        action(*this);
    }
}

Platform::Routine UiAnimations::AnimateObject(const AnimationPoint& point, bool isLooped) {
    if (!isLooped) {
        // Waiting a frame lets changes made right after Animate count as the starting state, since
        // that state is read below. Loops skip the wait so that no idle frame appears between
        // rounds.
        co_await Platform::Wait::NextFrame();
    }
    auto [step, end] = GetAnimActions(point);
    co_await AnimationBase(point.time, step);
    // A looped point never snaps to its final values; it stays at its last step until the next
    // point takes over.
    if (!isLooped) {
        end();
    }
}

Platform::Routine UiAnimations::AnimationBase(float time, Step step) {
    // A point without duration takes no steps, which also avoids dividing by zero below; its end
    // function does all the work.
    if (std::abs(time) < ALMOST) {
        co_return;
    }
    const double start = Now();
    // Progress comes from the clock, not from a frame count: with a time of 0.5, a frame 0.25
    // seconds in gets p = 0.5. The difference is taken in double before narrowing, so precision
    // holds after a long uptime. The loop ends once p reaches 0.999, leaving the exact final value
    // to the end function.
    for (float p = 0; 1 - p > 0.001f; p = static_cast<float>((Now() - start) / time)) {
        step(p);
        co_await Platform::Wait::NextFrame();
    }
}

std::pair<UiAnimations::Step, UiAnimations::End> UiAnimations::GetAnimActions(const AnimationPoint& point) {
    Step step = [](float) {};
    End end = [] {};
    if (point.movementAnimation) {
        AddMovement(point, step, end);
    }
    if (point.rotationAnimation) {
        AddRotation(point, step, end);
    }
    if (point.scaleAnimation) {
        AddScale(point, step, end);
    }
    if (point.rectSizeAnimation) {
        AddRectSize(point, step, end);
    }
    // AddAlpha dereferences the canvas group without a check, so this test has to stay. Without a
    // group the fade is skipped.
    if (point.alphaAnimation && Canvas()) {
        AddAlpha(point, step, end);
    }
    return {std::move(step), std::move(end)};
}

void UiAnimations::AddMovement(const AnimationPoint& point, Step& step, End& end) {
    // A point without a destinationObject reuses the Destination and StartPosition left by an
    // earlier one, so several points can travel along the same path.
    if (point.destinationObject) {
        Platform::Object& target = *point.destinationObject;
        Destination = useLocalPos ? Vector3(Platform::RectTransform::Of(target).anchoredPosition) : target.Position();
        // The forced start is applied before StartPosition is read, so the path begins there. The
        // object is made opaque as well, and the value is cleared so that it serves one move.
        if (ForcedStartPos.SqrMagnitude() >= 1e-10f) {
            SetPosition(ForcedStartPos);
            if (Platform::CanvasGroup* group = Canvas()) {
                group->alpha = 1;
            }
            ForcedStartPos = {};
        }
        StartPosition = Position();
    }
    // A zero Destination is taken as not set, and the point then does not move the object.
    if (Destination.SqrMagnitude() < 1e-10f) {
        return;
    }
    const Vector3 start = Position();
    // A multiplier of zero on both axes means staying at the current place, not returning to
    // StartPosition. Otherwise it is a share of the path: with a start x of 100, a destination x
    // of 300 and a multiplier of 0.5, the object goes to 200.
    const bool stays = std::abs(point.moveMultiplier.x) < ALMOST && std::abs(point.moveMultiplier.y) < ALMOST;
    const Vector3 place =
        stays ? start
              : Vector3(StartPosition.x + (Destination.x - StartPosition.x) * point.moveMultiplier.x,
                        StartPosition.y + (Destination.y - StartPosition.y) * point.moveMultiplier.y, StartPosition.z);
    const AnimFunc function = point.animFunctionType;
    const EasingTypes easing = point.easing;
    if (IsPostMovementFunction(function)) {
        const Vector3 factor = place - StartPosition;
        // The object swings around where it stands, with the path share as the swing's distance,
        // and ends exactly where it began.
        Chain(step, end, [this, function, start, factor](float p) {
            SetPosition(InterpolatePostMovement(function, start, p, factor));
        }, [this, start] { SetPosition(start); });
        return;
    }
    Chain(step, end, [this, start, place, function, easing](float p) {
        SetPosition(Interpolate(start, place, p, function, easing));
    }, [this, place] { SetPosition(place); });
}

void UiAnimations::AddRotation(const AnimationPoint& point, Step& step, End& end) {
    Platform::Transform& transform = GetObject().transform;
    // Brings the start angle into the range from 0 up to 360; the second fmod is needed because
    // the first keeps the sign. An angle of -90 stays -90, becomes 270 and remains 270.
    const float start = std::fmod(std::fmod(transform.localRotation, 360.0f) + 360.0f, 360.0f);
    const float target = originEulerAnglesZ + point.rotation;
    Chain(step, end, [&transform, start, target](float p) {
        // Rotation is linear whatever function the point names.
        transform.localRotation = Interpolate(start, target, p, AnimFunc::linear);
    }, [&transform, target] { transform.localRotation = target; });
}

void UiAnimations::AddScale(const AnimationPoint& point, Step& step, End& end) {
    Platform::Transform& transform = GetObject().transform;
    const Vector3 start = transform.localScale;
    const AnimFunc function = point.animFunctionType;
    const EasingTypes easing = point.easing;
    if (IsPostMovementFunction(function)) {
        const Vector3 factor(point.scaleMultiplier.x, point.scaleMultiplier.y, 0);
        Chain(step, end, [&transform, function, start, factor](float p) {
            transform.localScale = InterpolatePostMovement(function, start, p, factor);
        }, [&transform, start] { transform.localScale = start; });
        return;
    }
    const Vector3 target(originScale.x * point.scaleMultiplier.x, originScale.y * point.scaleMultiplier.y, originScale.z);
    // Measured from originScale and not the current scale, so replays do not add up: a multiplier
    // of 1.2 on an origin of 1 gives 1.2 each time.
    Chain(step, end, [&transform, start, target, function, easing](float p) {
        transform.localScale = Interpolate(start, target, p, function, easing);
    }, [&transform, target] { transform.localScale = target; });
}

void UiAnimations::AddRectSize(const AnimationPoint& point, Step& step, End& end) {
    Platform::RectTransform& rect = Platform::RectTransform::Of(GetObject());
    const Vector3 start(rect.sizeDelta);
    // Here scaleMultiplier holds a size, not a factor. A negative value on either axis asks for
    // the original size on both.
    const bool origin = point.scaleMultiplier.x < 0 || point.scaleMultiplier.y < 0;
    const Vector3 target(origin ? originRectSize : point.scaleMultiplier);
    const AnimFunc function = point.animFunctionType;
    const EasingTypes easing = point.easing;
    if (IsPostMovementFunction(function)) {
        Chain(step, end, [&rect, function, start, target](float p) {
            rect.sizeDelta = InterpolatePostMovement(function, start, p, target).XY();
        }, [&rect, start] { rect.sizeDelta = start.XY(); });
        return;
    }
    Chain(step, end, [&rect, start, target, function, easing](float p) {
        rect.sizeDelta = Interpolate(start, target, p, function, easing).XY();
    }, [&rect, target] { rect.sizeDelta = target.XY(); });
}

void UiAnimations::AddAlpha(const AnimationPoint& point, Step& step, End& end) {
    Platform::CanvasGroup& group = *Canvas();
    const float start = group.alpha;
    const float target = point.alpha;
    const AnimFunc function = point.animFunctionType;
    const EasingTypes easing = point.easing;
    Chain(step, end, [&group, start, target, function, easing](float p) {
        group.alpha = Interpolate(start, target, p, function, easing);
    }, [&group, target] { group.alpha = target; });
}

} // namespace Vog::Gui
