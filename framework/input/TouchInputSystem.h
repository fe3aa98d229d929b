#pragma once
// Vog::Input: the game's touch path. TouchInputSystem turns the platform's fingers into single-touch,
// two-finger and lost-touch gestures and answers what lies under a finger; TouchInputTranslator turns
// those gestures into world presses and camera panning.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

#include <utility>
#include <vector>

namespace Platform {
class Camera;
class Object;
} // namespace Platform

namespace Vog::Input {

class TouchInputSystem : public Managers::ComponentWrapper {
public:
    enum class InputState { NoTouch = 0, Touch = 1, DoubleTouch = 2, TouchLost = 3 };

    using TouchEvent = Platform::Event<const Platform::Touch&>;
    using TwoTouchEvent = Platform::Event<const Platform::Touch&, const Platform::Touch&>;
    using TouchPair = std::pair<Platform::Touch, Platform::Touch>;

    static constexpr float DEFAULT_TAP_DEADZONE = 5;
    // Where the start of a single touch is placed in the world, in front of the sprites.
    static constexpr float START_TOUCH_DEPTH = -1;
    // Our orthographic cameras have no clip planes; the world's own plane stands in for the near one.
    static constexpr float NEAR_CLIP_PLANE = 0;

    // Screen pixels a single touch may wander from its start before it counts as moving.
    float tapDeadzone = DEFAULT_TAP_DEADZONE;
    float TapDeadzone() const { return tapDeadzone; }

    static inline TouchEvent OnSingleTouchStart;
    static inline TouchEvent OnMove;
    static inline TouchEvent OnTouchHold;
    static inline TouchEvent OnTap;
    static inline TouchEvent OnTouchEnded;
    static inline TwoTouchEvent OnDoubleTouchStart;
    static inline TwoTouchEvent OnDoubleTouch;
    static inline TwoTouchEvent OnDoubleTouchEnd;
    static inline Platform::Event<> OnTouchLost;

    static TouchInputSystem* Instance() { return instance.Get(); }
    static InputState State() { return shared.state; }
    static bool IsInputActive() { return shared.isInputActive; }
    static const TouchPair& LastTouches() { return shared.lastTouches; }
    static const Platform::Touch& LastTouch() { return shared.lastTouches.first; }
    static Platform::Vector3 StartTouchWSPosition() { return shared.startTouchWSPosition; }
    static float StartDoubleTouchDistance() { return shared.startDoubleTouchDistance; }
    static float DoubleTouchDistance() { return shared.doubleTouchDistance; }

    // Start-up switches tracking on once the first screen can take touches.
    static void SetActiveTouchInput(bool isActive);

    static bool IsAnyTouch();
    static bool IsSingleTouch();
    static bool IsDoubleTouch();
    static bool IsMoreThanXTouches(int x);
    static bool IsTouchPhase(int touchIndex, Platform::TouchPhase phase);
    // Off and on again: the platform forgets every finger it still holds.
    static void ReEnableTouchSupport();

    static Platform::Vector2 ScreenTo01Space(Platform::Vector2 position, const Platform::Camera& camera);
    static Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPosition);
    static Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPosition, float zValue);
    static Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPosition, const Platform::Camera& camera);
    static Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPosition, const Platform::Camera& camera,
                                           float zValue);

    // The object carrying the collider under that screen point, or none.
    static Platform::Object* RaycastObject2D(Platform::Vector2 touchScreenPosition);
    static bool IsPointerOverUIObject(const Platform::Touch& touch);
    // The interface objects under the touch, topmost first, are handed back in resultsList.
    static bool IsPointerOverUIObject(const Platform::Touch& touch,
                                      std::vector<Platform::Object*>& resultsList);
    // Only obj itself counts, not its children or parents.
    static bool IsPointerOverThisObject(const Platform::Touch& touch, const Platform::Object& obj);

    // The state and the events are application-wide and outlive every engine; tests start from nothing.
    static void ResetForTesting();

    void Awake() override;
    void AfterEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    struct SharedState {
        InputState state = InputState::NoTouch;
        bool isInputActive = false;
        TouchPair lastTouches;
        Platform::Vector3 startTouchWSPosition;
        float startDoubleTouchDistance = 0;
        float doubleTouchDistance = 0;
    };

    static const std::vector<Platform::Touch>& Touches();
    static void SwitchTouchSupport(bool enabled);
    static float NormalizedDistance(const Platform::Touch& first, const Platform::Touch& second);

    void UpdateNoTouch();
    void UpdateTouch();
    void UpdateSingleTouch(const Platform::Touch& touch);
    void UpdateDoubleTouch();
    static void StartDoubleTouch(const Platform::Touch& first, const Platform::Touch& second);
    static void LoseTouch();

    static inline Platform::Ref<TouchInputSystem> instance;
    static SharedState shared;
};

} // namespace Vog::Input
