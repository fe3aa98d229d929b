#pragma once
// RoomLayout: where things stand in a room, in world units from the room's centre (y up). Every room is
// built alike, so the level, the monsters and the pickups lay out their pieces from these points, and
// nothing a finger may press lies over anything else: the doors with their arrows on the room's edges,
// the player low in the middle, a monster in the upper left with its chase steps on the wall above it,
// its fight button in the upper right, the item low left, the chest (or, in the end room, the stairs)
// low right, and the pickups' hints in rows below the room, where they cover nothing of it.

#include "platform/core/Math.h"

namespace RoomLayout {

using Platform::Vector2;

// A little smaller than the grid step, so neighbouring rooms read as separate.
inline constexpr float ROOM_ART_SIZE = 5;
inline constexpr float WALL_THICKNESS = 0.5f;

inline constexpr Vector2 DOOR_SIZE{1.2f, 0.75f};
// From the room's centre to a door's: the door stands in the wall, its sill on the room's edge.
inline constexpr float DOOR_DISTANCE = ROOM_ART_SIZE / 2 - DOOR_SIZE.y / 2;
// A door's arrow sits on the door's inner edge, half on the floor, and the door's tap area reaches
// over it: the arrow is where a newcomer taps.
inline constexpr Vector2 DOOR_ICON_SIZE{0.6f, 0.6f};
inline constexpr float DOOR_ICON_INSET = DOOR_SIZE.y / 2;
// The door's tap area in the door's own frame, where -y points into the room: the door, its arrow and
// a finger's slack beyond the arrow.
inline constexpr float DOOR_TAP_SLACK = 0.15f;
inline constexpr float DOOR_TAP_REACH = DOOR_ICON_SIZE.y / 2 + DOOR_TAP_SLACK;
inline constexpr Vector2 DOOR_TAP_SIZE{DOOR_SIZE.x, DOOR_SIZE.y + DOOR_TAP_REACH};
inline constexpr Vector2 DOOR_TAP_OFFSET{0, -DOOR_TAP_REACH / 2};

// Standing points: the figures' feet.
inline constexpr Vector2 PLAYER_POINT{0, -1.05f};
inline constexpr Vector2 MONSTER_POINT{-1.4f, 0.78f};
// The monster's fight button and the middle of its row of chase steps, as room points.
inline constexpr Vector2 FIGHT_BUTTON_POINT{1.2f, 1.2f};
inline constexpr Vector2 CHASE_STEPS_POINT{MONSTER_POINT.x, 2.38f};

inline constexpr Vector2 ITEM_POINT{-1.3f, -1.3f};
inline constexpr Vector2 TREASURE_POINT{1.4f, -1.35f};
// No chest is ever dealt to the end room, so its stairs take the chest's place.
inline constexpr Vector2 LEVEL_END_POINT = TREASURE_POINT;
inline constexpr Vector2 CENTER_POINT{0, 0};

// The hints of the chest and of the item, each on its own row under the room.
inline constexpr Vector2 TREASURE_HINT_POINT{0, -2.85f};
inline constexpr Vector2 ITEM_HINT_POINT{0, -3.45f};

} // namespace RoomLayout
