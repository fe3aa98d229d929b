#pragma once
// Vog::Gui: the framework's interface: the GUI manager and its elements (screens, popups, dialogs,
// overlays), their animations, buttons and toggles, text, counters, the message box, shared pieces, the
// safe area, the loading screen, and the loader that builds all of it from content/gui layouts.
//
// UiAnimations: named animations of one interface object, each a list of points; a point moves,
// scales, rotates, fades and/or resizes the object over its time with one interpolation function. All
// of it runs on real time by default, so a paused game clock never freezes the interface.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/services/EnumNames.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class CanvasGroup;
class Object;
} // namespace Platform

namespace Vog::Gui {

enum class AnimFunc {
    linear = 0,
    smoothStep = 1,
    springX = 2,
    springY = 3,
    springXY = 4,
    springXPostMovement = 5,
    springYPostMovement = 6,
    springXYPostMovement = 7,
    springZ = 8,
    springZPostMovement = 9,
    custom = 10,
};

// The easing per axis of a `custom` point. The curve table is the engine's.
struct EasingTypes {
    Platform::Ease x = Platform::Ease::none;
    Platform::Ease y = Platform::Ease::none;
    Platform::Ease z = Platform::Ease::none;

    Platform::Vector3 Ease(float t) const { return {EaseX(t), EaseY(t), EaseZ(t)}; }
    float EaseX(float t) const { return GetSingleEase(t, x); }
    float EaseY(float t) const { return GetSingleEase(t, y); }
    float EaseZ(float t) const { return GetSingleEase(t, z); }
    static float GetSingleEase(float t, Platform::Ease value);
};

struct AnimationPoint {
    bool movementAnimation = false;
    bool scaleAnimation = false;
    bool rotationAnimation = false;
    bool alphaAnimation = false;
    bool rectSizeAnimation = false;
    float time = 0;
    Platform::Ref<Platform::Object> destinationObject;
    AnimFunc animFunctionType = AnimFunc::linear;
    Platform::Vector2 moveMultiplier{1, 1};
    Platform::Vector2 scaleMultiplier{1, 1};
    float rotation = 0;
    float alpha = 1;
    EasingTypes easing;
};

struct Animation {
    std::string animationTrigger;
    bool loopAnimation = false;
    std::vector<AnimationPoint> animationPoints;
};

class UiAnimations : public Managers::ComponentWrapper {
public:
    using PostActionType = std::function<void(UiAnimations&)>;

    std::vector<Animation> animations;
    bool useLocalPos = true;
    bool startInvisible = false;
    bool useUnscaledTime = true;
    Platform::Vector3 originScale{1, 1, 1};
    float originEulerAnglesZ = 0;
    Platform::Vector2 originRectSize;
    Platform::Vector3 Destination;
    Platform::Vector3 StartPosition;
    Platform::Vector3 ForcedStartPos;
    bool Stoploop = false;
    PostActionType PostAction;

    UiAnimations& Animate(const std::string& triggerName);
    UiAnimations& Animate(Platform::Vector3 forcedStart, const std::string& triggerName);
    void StopAnimation();
    bool AnimationIsRunning() const { return running; }
    UiAnimations& Then(std::function<void()> action);
    UiAnimations& Then(PostActionType action);
    void ClearThen() { PostAction = {}; }

    bool HasTrigger(const std::string& name) const { return FindExact(name) != nullptr; }
    float GetAnimationLength(const std::string& animName) const;
    // An unknown name is the caller's slip: logged, nothing changes.
    void SetAnimationLenght(const std::string& animName, float animLenght);
    void SetPostTriggerState(const std::string& triggerName);
    void ResetToStartState();

    Platform::Vector3 Position() const;
    void SetPosition(Platform::Vector3 position);
    Platform::CanvasGroup* Canvas();

    static bool IsPostMovementFunction(AnimFunc function);
    static bool IsPostMovementFunction(int function) { return IsPostMovementFunction(static_cast<AnimFunc>(function)); }
    static float Interpolate(float from, float to, float t, AnimFunc function, const EasingTypes& easing = {});
    static Platform::Vector3 Interpolate(Platform::Vector3 from, Platform::Vector3 to, float t, AnimFunc function,
                                         const EasingTypes& easing = {});
    // Swings about `place` and comes back: only the post-movement functions; the others are refused
    // with an error and leave `place` as it is.
    static Platform::Vector3 InterpolatePostMovement(AnimFunc function, Platform::Vector3 place, float t,
                                                     Platform::Vector3 factor);
    static float Spring(float from, float to, float t);
    static float SpringPostMovement(float distance, float t);

    void Start() override;
    void AfterEnable() override { Stoploop = false; }
    void OnDisable() override;

private:
    using Step = std::function<void(float)>;
    using End = std::function<void()>;

    const Animation* FindExact(const std::string& name) const;
    std::pair<Step, End> GetAnimActions(const AnimationPoint& point);
    void AddMovement(const AnimationPoint& point, Step& step, End& end);
    void AddRotation(const AnimationPoint& point, Step& step, End& end);
    void AddScale(const AnimationPoint& point, Step& step, End& end);
    void AddRectSize(const AnimationPoint& point, Step& step, End& end);
    void AddAlpha(const AnimationPoint& point, Step& step, End& end);
    Platform::Routine RunAnimation(Animation played);
    Platform::Routine AnimateObject(const AnimationPoint& point, bool isLooped);
    Platform::Routine AnimationBase(float time, Step step);
    double Now() const;
    void SetInvisibleIfAsked();

    Platform::RoutineHandle routine;
    bool running = false;
};

GLOOMHALL_ENUM_NAMES(AnimFunc, linear, smoothStep, springX, springY, springXY, springXPostMovement,
                     springYPostMovement, springXYPostMovement, springZ, springZPostMovement, custom)

} // namespace Vog::Gui
