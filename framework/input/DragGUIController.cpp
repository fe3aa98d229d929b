/*
 * Divides a finished drag's travel by the screen size and raises at most one of four events;
 * travel exactly on a threshold does not count.
 */
#include "framework/input/DragGUIController.h"

#include "platform/core/Engine.h"

namespace Vog::Input {

void DragGUIController::OnEndDrag(const Platform::PointerEventData& data) {
    Swipe(data.pressPosition, data.position, Platform::Engine::Current().ScreenSize());
}

void DragGUIController::Swipe(Platform::Vector2 press, Platform::Vector2 end, Platform::Vector2 screen) {
    // Positive means leftwards: from x 800 to 500 on a 1000-pixel-wide screen gives 0.3, past the
    // default 0.2.
    const float dx = (press.x - end.x) / screen.x;
    if (dx > dragXThreshold) {
        onDragLeft.Raise();
        return;
    }
    if (dx < -dragXThreshold) {
        onDragRight.Raise();
        return;
    }
    // Screen pixels grow downwards: a finger that ended lower swiped down.
    const float dy = (end.y - press.y) / screen.y;
    if (dy > dragYThreshold) {
        onDragDown.Raise();
    } else if (dy < -dragYThreshold) {
        onDragUp.Raise();
    }
}

} // namespace Vog::Input
