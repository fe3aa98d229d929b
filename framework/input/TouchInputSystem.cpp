/*
 * Turns the platform's finger list into gesture events through a small state machine. Each Update
 * runs the handler of the current state, which reads the finger list, raises events and picks the
 * state for the next frame. One finger leads to the single-touch state and two to the pair state;
 * a finger that vanishes without ending leads to the lost state, which reports it one Update
 * later. State, last touches and distances are static, so they outlast any one component, and
 * nothing is processed until input is made active.
 */
#include "framework/input/TouchInputSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "platform/ui/EventSystem.h"

namespace Vog::Input {
namespace {

using Platform::Camera;
using Platform::Touch;
using Platform::TouchPhase;
using Platform::Vector2;
using Platform::Vector3;

const Camera* MainCamera() {
    // The lookup is repeated and the error logged on every call, so callers must handle null
    // themselves.
    const Camera* camera = Camera::Main();
    if (!camera) {
        Platform::Log::Error("TouchInputSystem: there is no main camera to map touches into the world");
    }
    return camera;
}

} // namespace

TouchInputSystem::SharedState TouchInputSystem::shared;

void TouchInputSystem::SetActiveTouchInput(bool isActive) {
    shared.isInputActive = isActive;
    // A gesture in progress is dropped here without an end or lost event.
    shared.state = InputState::NoTouch;
}

bool TouchInputSystem::IsAnyTouch() {
    return !Touches().empty();
}

bool TouchInputSystem::IsSingleTouch() {
    return Touches().size() == 1;
}

bool TouchInputSystem::IsDoubleTouch() {
    return Touches().size() == 2;
}

bool TouchInputSystem::IsMoreThanXTouches(int x) {
    return static_cast<int>(Touches().size()) > x;
}

bool TouchInputSystem::IsTouchPhase(int touchIndex, TouchPhase phase) {
    const auto& touches = Touches();
    // An index outside the list, negative ones included, gives false; the sign is checked before
    // the cast, which would turn -1 into a huge number.
    return touchIndex >= 0 && static_cast<std::size_t>(touchIndex) < touches.size() &&
           touches[static_cast<std::size_t>(touchIndex)].phase == phase;
}

void TouchInputSystem::ReEnableTouchSupport() {
    SwitchTouchSupport(false);
    SwitchTouchSupport(true);
}

Vector2 TouchInputSystem::ScreenTo01Space(Vector2 position, const Camera& camera) {
    const Vector2 pixels = camera.PixelSize();
    // The point (540, 960) on a 1080 by 1920 camera gives (0.5, 0.5).
    return {position.x / pixels.x, position.y / pixels.y};
}

Vector3 TouchInputSystem::ScreenToWorld(Vector2 screenPosition) {
    return ScreenToWorld(screenPosition, NEAR_CLIP_PLANE);
}

Vector3 TouchInputSystem::ScreenToWorld(Vector2 screenPosition, float zValue) {
    const Camera* camera = MainCamera();
    // Without a main camera the screen pixels themselves come back as the world position.
    return camera ? ScreenToWorld(screenPosition, *camera, zValue) : Vector3(screenPosition, zValue);
}

Vector3 TouchInputSystem::ScreenToWorld(Vector2 screenPosition, const Camera& camera) {
    return ScreenToWorld(screenPosition, camera, NEAR_CLIP_PLANE);
}

Vector3 TouchInputSystem::ScreenToWorld(Vector2 screenPosition, const Camera& camera, float zValue) {
    return camera.ScreenToWorld(screenPosition, zValue);
}

Platform::Object* TouchInputSystem::RaycastObject2D(Vector2 touchScreenPosition) {
    const Camera* camera = MainCamera();
    if (!camera) {
        return nullptr;
    }
    const Vector3 world = camera->ScreenToWorld(touchScreenPosition, 0);
    Platform::Collider2D* hit = Platform::Physics2D::OverlapPoint(world.XY());
    return hit ? &hit->GetObject() : nullptr;
}

bool TouchInputSystem::IsPointerOverUIObject(const Touch& touch) {
    return Platform::EventSystem::IsPointerOverUi(touch.position);
}

bool TouchInputSystem::IsPointerOverUIObject(const Touch& touch,
                                             std::vector<Platform::Object*>& resultsList) {
    // Replaces whatever the caller's list held.
    resultsList = Platform::EventSystem::RaycastAll(touch.position);
    return !resultsList.empty();
}

bool TouchInputSystem::IsPointerOverThisObject(const Touch& touch, const Platform::Object& obj) {
    // A touch that hits nothing gives null, which never equals the object's address.
    return RaycastObject2D(touch.position) == &obj;
}

void TouchInputSystem::ResetForTesting() {
    for (TouchEvent* event : {&OnSingleTouchStart, &OnMove, &OnTouchHold, &OnTap, &OnTouchEnded}) {
        event->Clear();
    }
    for (TwoTouchEvent* event : {&OnDoubleTouchStart, &OnDoubleTouch, &OnDoubleTouchEnd}) {
        event->Clear();
    }
    OnTouchLost.Clear();
    // Besides the state this turns input off again, so SetActiveTouchInput must be called before
    // Update does anything.
    shared = {};
    instance = nullptr;
}

void TouchInputSystem::Awake() {
    instance = this;
}

void TouchInputSystem::AfterEnable() {
    SwitchTouchSupport(true);
    // The shared state may still hold a gesture from before this component was enabled.
    shared.state = InputState::NoTouch;
}

void TouchInputSystem::OnDisable() {
    SwitchTouchSupport(false);
}

void TouchInputSystem::OnApplicationFocus(bool focused) {
    // Fingers held while we were away are not ours to finish: listeners hear of a lost touch instead.
    shared.state = focused ? InputState::NoTouch : InputState::TouchLost;
}

void TouchInputSystem::Update() {
    if (!shared.isInputActive) {
        return;
    }
    switch (shared.state) {
    case InputState::NoTouch:
        UpdateNoTouch();
        break;
    case InputState::Touch:
        UpdateTouch();
        break;
    case InputState::DoubleTouch:
        UpdateDoubleTouch();
        break;
    case InputState::TouchLost:
        LoseTouch();
        break;
    }
}

void TouchInputSystem::UpdateNoTouch() {
    const auto& touches = Touches();
    if (touches.empty() || touches.size() > 2) {
        // A crowd of fingers is no gesture; dropping them keeps stale ones from lingering.
        if (Platform::Engine::Current().GetInput().TouchCount() != 0) {
            // Also reached with an empty list, when the platform still counts fingers that the
            // list does not show.
            ReEnableTouchSupport();
        }
        return;
    }
    // Two fingers landing in the same frame go straight to the pair, with no single-touch start
    // before it.
    if (touches.size() == 2) {
        StartDoubleTouch(touches[0], touches[1]);
        return;
    }
    const Touch touch = touches[0];
    // Stored before the event, so listeners can already read the start position.
    shared.startTouchWSPosition = ScreenToWorld(touch.position, START_TOUCH_DEPTH);
    OnSingleTouchStart.Raise(touch);
    // Set after the event: listeners that read State() during it still see NoTouch. The phase of
    // this touch is first looked at in the next Update.
    shared.state = InputState::Touch;
}

void TouchInputSystem::UpdateTouch() {
    const auto& touches = Touches();
    if (touches.empty() || touches.size() > 2) {
        // The lost event itself is raised by the next Update, not here.
        shared.state = InputState::TouchLost;
    } else if (touches.size() == 2) {
        // The first finger's touch turns into the pair's, so it never ends on its own.
        StartDoubleTouch(touches[0], touches[1]);
    } else {
        UpdateSingleTouch(touches[0]);
    }
}

void TouchInputSystem::UpdateSingleTouch(const Touch& touch) {
    // Copied: a listener may change the finger list under our feet.
    const Touch current = touch;
    // Both slots take the one finger, so LastTouches gives a usable pair during a single touch.
    shared.lastTouches = {current, current};
    switch (current.phase) {
    case TouchPhase::Moved:
        // Measured from where the touch began, not from the last frame. With the default 5, going
        // from (100, 100) to (103, 104) is exactly 5 and raises nothing, and a finger that returns
        // close to its start falls silent again.
        if (Vector2::Distance(current.startPosition, current.position) > tapDeadzone) {
            OnMove.Raise(current);
        }
        break;
    case TouchPhase::Stationary:
        OnTouchHold.Raise(current);
        break;
    case TouchPhase::Ended:
        // A tap raises two events, the tap first and then the end; listeners to both must expect
        // this order.
        if (current.isTap) {
            OnTap.Raise(current);
        }
        OnTouchEnded.Raise(current);
        shared.state = InputState::NoTouch;
        break;
    default:
        break;
    }
}

void TouchInputSystem::UpdateDoubleTouch() {
    const auto& touches = Touches();
    // One finger left without either having ended: the other vanished, which is a lost touch too.
    if (touches.size() != 2) {
        shared.state = InputState::TouchLost;
        return;
    }
    const TouchPair pair{touches[0], touches[1]};
    if (pair.first.phase == TouchPhase::Ended || pair.second.phase == TouchPhase::Ended) {
        // Either finger ending ends the pair. The stored touches and distance keep the values of
        // the previous update, and a finger still down starts a new single touch next frame.
        OnDoubleTouchEnd.Raise(pair.first, pair.second);
        shared.state = InputState::NoTouch;
        return;
    }
    shared.lastTouches = pair;
    shared.doubleTouchDistance = NormalizedDistance(pair.first, pair.second);
    OnDoubleTouch.Raise(pair.first, pair.second);
}

void TouchInputSystem::StartDoubleTouch(const Touch& first, const Touch& second) {
    // The arguments refer into the platform's finger list, so both are copied before listeners
    // run.
    const TouchPair pair{first, second};
    shared.startDoubleTouchDistance = NormalizedDistance(pair.first, pair.second);
    // Both distances start equal, so a comparison with the start shows no change until the fingers
    // move.
    shared.doubleTouchDistance = shared.startDoubleTouchDistance;
    OnDoubleTouchStart.Raise(pair.first, pair.second);
    shared.state = InputState::DoubleTouch;
}

void TouchInputSystem::LoseTouch() {
    // Reset before the event, so listeners see NoTouch and the loss is reported once.
    shared.state = InputState::NoTouch;
    OnTouchLost.Raise();
}

const std::vector<Touch>& TouchInputSystem::Touches() {
    // This is the platform's own list by reference; copy a touch that must stay unchanged while
    // listeners run.
    return Platform::Engine::Current().GetInput().Touches();
}

void TouchInputSystem::SwitchTouchSupport(bool enabled) {
    Platform::Input& input = Platform::Engine::Current().GetInput();
    input.touchSupportEnabled = enabled;
    // Switched off, the platform would keep fingers it no longer hears about: it lets go of them.
    if (!enabled) {
        input.ResetTouches();
    }
}

float TouchInputSystem::NormalizedDistance(const Touch& first, const Touch& second) {
    const Camera* camera = MainCamera();
    if (!camera) {
        return 0;
    }
    // Each axis is scaled by its own size. On a 1000 by 2000 screen, (100, 200) and (400, 1000)
    // become (0.1, 0.1) and (0.4, 0.5), a distance of 0.5. With no camera the result is 0, so it
    // must not be used unchecked as a divisor.
    return Vector2::Distance(ScreenTo01Space(first.position, *camera),
                             ScreenTo01Space(second.position, *camera));
}

} // namespace Vog::Input
