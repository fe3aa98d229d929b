#include "framework/input/TouchInputTranslator.h"

#include "framework/input/WorldPressReceiver.h"

#include <utility>

namespace Vog::Input {

using Platform::Touch;

bool TouchInputTranslator::PressWorld(const Touch& touch) {
    Platform::Object* hit = TouchInputSystem::RaycastObject2D(touch.position);
    if (!hit) {
        return false;
    }
    WorldPressReceiver::HandPress(*hit, touch);
    NotUIPress.Raise(touch);
    return true;
}

void TouchInputTranslator::ResetForTesting() {
    for (TouchEvent* event :
         {&NotUIPress, &UITap, &FreeTap, &CameraPanningStarted, &CameraPanning, &CameraPanningEnded}) {
        event->Clear();
    }
    isMapViewActive = nullptr;
}

template <class... Args>
void TouchInputTranslator::Listen(Platform::Event<Args...>& event,
                                  std::type_identity_t<std::function<void(Args...)>> listener) {
    const Platform::EventToken token = event.Add(std::move(listener));
    unsubscribers.emplace_back([&event, token] { event.Remove(token); });
}

void TouchInputTranslator::AfterEnable() {
    using System = TouchInputSystem;
    Listen(System::OnTap, [this](const Touch& touch) { OnTap(touch); });
    Listen(System::OnSingleTouchStart, [this](const Touch& touch) { OnSingleTouchStart(touch); });
    Listen(System::OnTouchEnded, [this](const Touch& touch) { OnTouchEnded(touch); });
    // A lost touch closes what the touch opened, as if it had ended where it was last seen.
    Listen(System::OnTouchLost, [this] { OnTouchEnded(System::LastTouch()); });
    Listen(CameraPanningStarted, [this](const Touch&) { OnPanningStarted(); });
    Listen(CameraPanningEnded, [this](const Touch&) { StopMovingCamera(); });
}

void TouchInputTranslator::OnDisable() {
    for (const auto& unsubscribe : std::exchange(unsubscribers, {})) {
        unsubscribe();
    }
    // Left on the tracker, the pan would outlive us.
    StopMovingCamera();
}

void TouchInputTranslator::OnSingleTouchStart(const Touch& touch) {
    if (TouchInputSystem::IsPointerOverUIObject(touch)) {
        return;
    }
    // In normal play a world object reacts as the finger goes down.
    if (!IsMapViewActive()) {
        PressWorld(touch);
    }
    CameraPanningStarted.Raise(touch);
}

void TouchInputTranslator::OnTap(const Touch& touch) {
    if (TouchInputSystem::IsPointerOverUIObject(touch)) {
        UITap.Raise(touch);
        return;
    }
    if (IsMapViewActive()) {
        PressWorld(touch);
    }
    FreeTap.Raise(touch);
}

void TouchInputTranslator::OnTouchEnded(const Touch& touch) {
    DeregisterSingleTouch.Raise(touch);
    DeregisterSingleTouch.Clear();
}

void TouchInputTranslator::OnPanningStarted() {
    // A touch that went two-finger never ended its pan, so the next one finds the mover still on: one
    // mover is enough, or every move would be reported twice.
    if (!moveCameraToken) {
        moveCameraToken = TouchInputSystem::OnMove.Add(MoveCamera);
    }
    DeregisterSingleTouch.Add([](const Touch& touch) { CameraPanningEnded.Raise(touch); });
}

void TouchInputTranslator::MoveCamera(const Touch& touch) {
    CameraPanning.Raise(touch);
}

void TouchInputTranslator::StopMovingCamera() {
    if (moveCameraToken) {
        TouchInputSystem::OnMove.Remove(std::exchange(moveCameraToken, {}));
    }
}

} // namespace Vog::Input
