/*
 * Moves a character between rooms, either by a walk spread over fixed steps or at once. Move finds
 * the neighbouring room and starts the Walk routine on the waypoints the concrete character
 * supplies, which it can build with ThroughDoors. Walk and Teleport both finish in OnMoveEnded,
 * where the concrete character takes over.
 */
#include "game/characters/Character.h"

#include "game/level/Level.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Time.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <utility>

namespace {

// At most `maxStep` closer, never past the target.
Platform::Vector3 MoveTowards(Platform::Vector3 from, Platform::Vector3 to, float maxStep) {
    const Platform::Vector3 offset = to - from;
    const float distance = offset.Magnitude();
    // Also covers a distance of zero, which would otherwise be divided by below.
    if (distance <= maxStep) {
        return to;
    }
    // With 5 units to go and a step of 0.2, the factor is 0.04, so the result is 0.2 units along
    // the way.
    return from + offset * (maxStep / distance);
}

} // namespace

void Character::Move(Platform::Vector2 direction, Room& moveStartRoom) {
    const GameplayManager* gameplay = GameplayManager::Instance();
    const Level* level = gameplay ? gameplay->CurrentLevel.Get() : nullptr;
    const Platform::Vector2 nextPosition = moveStartRoom.roomPosition + direction;
    Room* nextRoom = level ? level->GetRoomOnPosition(nextPosition) : nullptr;
    // A missing manager or level ends here as well, before any room has been changed.
    if (!nextRoom) {
        Platform::Log::Error(Platform::Format("{0} cannot move from ({1}, {2}) to ({3}, {4}): no room there",
                                              GetObject().Name(), moveStartRoom.roomPosition.x,
                                              moveStartRoom.roomPosition.y, nextPosition.x, nextPosition.y));
        return;
    }
    moveStartRoom.ShowDoorIcons(false);
    StartRoutine(Walk(moveStartRoom, *nextRoom, GetWaypoints(moveStartRoom, *nextRoom, direction)));
}

void Character::Teleport(Room& moveStartRoom, Room& destination) {
    // Without a standing point the character keeps its position, but the rooms are still marked
    // and the move still ends.
    if (destination.pointPlayerPosition) {
        GetObject().SetPosition(destination.pointPlayerPosition->Position());
    }
    moveStartRoom.SetVisited();
    // The turn logic shows the door icons once the player may act.
    destination.SetVisiting(false);
    OnMoveEnded(destination);
}

void Character::Awake() {
    if (!healthComponent) {
        healthComponent = GetObject().GetComponent<HealthComponent>();
    }
}

Character::Waypoints Character::ThroughDoors(Room& currentRoom, Room& nextRoom, Platform::Vector2 direction,
                                             bool marksRooms) {
    Waypoints waypoints;
    waypoints.reserve(3);
    waypoints.emplace_back(currentRoom.GetDoorPointAtDirection(direction), false, false);
    // The entered room's door faces back: for direction (1, 0) it is the one at (-1, 0). The marks
    // sit on this waypoint, so they take effect once the first door is reached.
    waypoints.emplace_back(nextRoom.GetDoorPointAtDirection(Platform::Vector2{} - direction), marksRooms,
                           marksRooms);
    waypoints.emplace_back(GetMoveFinishPoint(nextRoom), false, false);
    return waypoints;
}

// The routine outlives the call to Move, so it holds the rooms as Refs, tested before use, and
// owns its copy of the waypoints.
Platform::Routine Character::Walk(Platform::Ref<Room> roomLeft, Platform::Ref<Room> roomEntered,
                                  Waypoints waypoints) {
    StartMovingAnimation();
    for (const TravelingBetweenRoomsWaypoint& waypoint : waypoints) {
        if (waypoint.ShouldSetVisited && roomLeft) {
            roomLeft->SetVisited();
        }
        // The entered room's door icons stay hidden until the walk is over.
        if (waypoint.ShouldSetVisiting && roomEntered) {
            roomEntered->SetVisiting(false);
        }
        // A waypoint without a target, or whose target goes during the walk, ends at once; its
        // marks have already been applied.
        while (waypoint.Target &&
               Platform::Vector3::Distance(GetObject().Position(), waypoint.Target->Position()) >
                   ARRIVED_DISTANCE) {
            // The last step lands exactly on the target, so the distance drops to zero and the
            // loop ends.
            GetObject().SetPosition(MoveTowards(GetObject().Position(), waypoint.Target->Position(),
                                                speed * Platform::Time::FixedDeltaTime()));
            co_await Platform::Wait::FixedStep();
        }
    }
    StopMovingAnimation();
    if (roomLeft) {
        roomLeft->ShowDoorIcons(false);
    }
    // The level went while walking: there is no room to arrive in.
    if (!roomEntered) {
        co_return;
    }
    // Its door icons come back from the turn logic once the player may act, not while a monster that
    // follows still walks in.
    OnMoveEnded(*roomEntered);
}
