#pragma once
// Character: what the player and the monsters share. It walks from one room to the next along a short
// list of waypoints (door of the room left, door of the room entered, standing point), marking the
// rooms on the way, and hands over to the concrete character when it arrives.

#include "game/characters/GeneralObject.h"
#include "game/characters/HealthComponent.h"
#include "game/level/Room.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <utility>
#include <vector>

class Character : public GeneralObject {
public:
    // Closer than this to a waypoint counts as standing on it.
    static constexpr float ARRIVED_DISTANCE = 0.0001f;

    struct TravelingBetweenRoomsWaypoint {
        Platform::Ref<Platform::Object> Target;
        // On starting towards this waypoint: mark the room left as visited.
        bool ShouldSetVisited = false;
        // On starting towards this waypoint: mark the room entered as being visited.
        bool ShouldSetVisiting = false;

        TravelingBetweenRoomsWaypoint() = default;
        TravelingBetweenRoomsWaypoint(Platform::Ref<Platform::Object> target, bool shouldSetVisited,
                                      bool shouldSetVisiting)
            : Target(std::move(target)), ShouldSetVisited(shouldSetVisited),
              ShouldSetVisiting(shouldSetVisiting) {}
    };
    using Waypoints = std::vector<TravelingBetweenRoomsWaypoint>;

    Platform::Ref<HealthComponent> healthComponent;
    // World units per second.
    float speed = 10;

    // Starts walking one room in `direction` and returns at once; toward no room it logs and stays.
    virtual void Move(Platform::Vector2 direction, Room& moveStartRoom);
    // Puts the character into `destination` at once.
    virtual void Teleport(Room& moveStartRoom, Room& destination);
    virtual Waypoints GetWaypoints(Room& currentRoom, Room& nextRoom, Platform::Vector2 direction) = 0;
    virtual void OnMoveEnded(Room& moveEndedInRoom) = 0;
    virtual Platform::Object* GetMoveFinishPoint(Room& nextRoom) = 0;
    virtual void StartMovingAnimation() {}
    virtual void StopMovingAnimation() {}

    // Content may set the health component; otherwise it is the one beside this.
    void Awake() override;

protected:
    // Both doors, then the standing point; `marksRooms` says whether passing the first door changes the
    // rooms' visit states (only the player's walks do).
    Waypoints ThroughDoors(Room& currentRoom, Room& nextRoom, Platform::Vector2 direction, bool marksRooms);

private:
    Platform::Routine Walk(Platform::Ref<Room> roomLeft, Platform::Ref<Room> roomEntered,
                           Waypoints waypoints);
};
