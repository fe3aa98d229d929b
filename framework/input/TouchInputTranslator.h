#pragma once
// TouchInputTranslator: tells touches on the interface from touches on the world, hands each world
// press to the one receiver it hit, and turns a single-finger drag into camera panning.

#include "framework/input/TouchInputSystem.h"
#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace Vog::Input {

class TouchInputTranslator : public Managers::ComponentWrapper {
public:
    using TouchEvent = TouchInputSystem::TouchEvent;

    // Announces a press that hit a world object, after its receiver has had it.
    static inline TouchEvent NotUIPress;
    static inline TouchEvent UITap;
    static inline TouchEvent FreeTap;
    static inline TouchEvent CameraPanningStarted;
    static inline TouchEvent CameraPanning;
    static inline TouchEvent CameraPanningEnded;

    // Set by the game: whether the turn state is the map view, where presses wait for a completed tap so
    // that dragging the map presses nothing. Empty means normal play.
    static inline std::function<bool()> isMapViewActive;

    // Runs once when the current single touch ends or is lost, then forgets its listeners.
    TouchEvent DeregisterSingleTouch;

    static void ResetForTesting();

    // One raycast at the touch; a hit goes to its receiver (WorldPressReceiver::HandPress) and is
    // announced. Returns whether a world object was hit. O(enabled colliders).
    static bool PressWorld(const Platform::Touch& touch);

    void AfterEnable() override;
    void OnDisable() override;

private:
    static bool IsMapViewActive() { return isMapViewActive && isMapViewActive(); }

    template <class... Args>
    void Listen(Platform::Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> listener);

    void OnSingleTouchStart(const Platform::Touch& touch);
    void OnTap(const Platform::Touch& touch);
    void OnTouchEnded(const Platform::Touch& touch);
    void OnPanningStarted();
    // Every frame the panning touch has moved beyond the tap dead zone.
    static void MoveCamera(const Platform::Touch& touch);
    void StopMovingCamera();

    std::vector<std::function<void()>> unsubscribers;
    Platform::EventToken moveCameraToken;
};

} // namespace Vog::Input
