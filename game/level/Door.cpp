/*
 * Finds the door's room on start and turns a press into a delayed call of `onPressed`; with no
 * handler set, the press ends in the log.
 */
#include "game/level/Door.h"

#include "game/level/GridDirection.h"
#include "platform/core/Object.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace {

constexpr const char* PRESS_ROUTINE = "DoorPress";

} // namespace

void Door::Start() {
    parentRoom = GetObject().GetComponentInParent<Room>();
}

void Door::OnPressedOnObject(const Platform::Touch&) {
    TryStartRoutine(PRESS_ROUTINE, ContinuePress());
}

Platform::Routine Door::ContinuePress() {
    co_await Platform::Wait::Seconds(PRESS_DELAY);
    Platform::Log::Info(Platform::Format("Door press continues: {0}", GridDirection::Text(direction)));
    // Read after the wait, so the handler set at that moment gets the press.
    if (onPressed) {
        onPressed(*this);
    }
}
