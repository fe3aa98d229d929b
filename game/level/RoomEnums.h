#pragma once
// What the player senses in a room, its visit state and its authored place in the layout.

#include "platform/services/EnumNames.h"

// The level yields only the first three; matron keeps its own texts and display.
enum class RoomStatus {
    safe = 0,
    danger = 1,
    monster = 2,
    matron = 3,
};
GLOOMHALL_ENUM_NAMES(RoomStatus, safe, danger, monster, matron)

// Visiting: the player stands in the room now.
enum class RoomState {
    NotVisited = 0,
    Visited = 1,
    Visiting = 2,
};
GLOOMHALL_ENUM_NAMES(RoomState, NotVisited, Visited, Visiting)

// Stored with the room for the level designer; the rules never read it.
enum class RoomPositionSetup {
    CornerTopLeft = 0,
    CornerTopRight = 1,
    CornerBottomLeft = 2,
    CornerBottomRight = 3,
    BorderLeft = 4,
    BorderRight = 5,
    BorderTop = 6,
    BorderBottom = 7,
    Central = 8,
    NotSet = 9,
};
GLOOMHALL_ENUM_NAMES(RoomPositionSetup, CornerTopLeft, CornerTopRight, CornerBottomLeft, CornerBottomRight,
                     BorderLeft, BorderRight, BorderTop, BorderBottom, Central, NotSet)
