#pragma once
// LevelBuilder: turns a level's authored layout into its object tree: a root carrying the Level, and
// one object per room with its floor, walls, doors, standing points, map icons and shadow.

#include "game/level/Level.h"
#include "game/level/LevelTemplate.h"

#include <string>

namespace Platform {
class Object;
} // namespace Platform

class LevelBuilder {
public:
    // Room art is a little smaller than the grid step, so neighbouring rooms read as separate.
    static constexpr float ROOM_ART_SIZE = 5;
    static constexpr float WALL_THICKNESS = 0.5f;

    // "Room_0_0", "Room_-1_2".
    static std::string RoomObjectName(Platform::Vector2 roomPosition);

    // Builds the tree under `parent` (or as a root of the active scene) and fills the position map;
    // the door set-up is left to whoever starts or resumes the level.
    static Level& Build(const LevelTemplate& layout, Platform::Object* parent = nullptr);
};
