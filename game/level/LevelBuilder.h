#pragma once
// LevelBuilder: turns a level's authored layout into its object tree: a root carrying the Level, and
// one object per room with its floor, walls, doors, standing points, map icons, shadow and map overlay.

#include "game/level/Level.h"
#include "game/level/LevelTemplate.h"
#include "game/level/RoomLayout.h"
#include "platform/render/Color.h"

#include <string>

namespace Platform {
class Object;
} // namespace Platform

class LevelBuilder {
public:
    static constexpr float ROOM_ART_SIZE = RoomLayout::ROOM_ART_SIZE;
    static constexpr float WALL_THICKNESS = RoomLayout::WALL_THICKNESS;
    // Tints of a marked room's highlight in the map view: blood red for a monster tag, amber for a
    // question mark.
    static constexpr Platform::Color MONSTER_TAG_COLOR{0.88f, 0.26f, 0.24f, 1};
    static constexpr Platform::Color QUESTIONMARK_TAG_COLOR{0.96f, 0.76f, 0.26f, 1};

    // "Room_0_0", "Room_-1_2".
    static std::string RoomObjectName(Platform::Vector2 roomPosition);

    // How the parts a level starts without (doors to no neighbour, door icons, contents points, stairs)
    // come out: shown, for a tree looked at as authored, or switched off as the door set-up leaves
    // them, so that a level start wakes only what it shows.
    enum class HiddenParts { Shown, SwitchedOff };

    // Builds the tree under `parent` (or as a root of the active scene) and fills the position map;
    // the door set-up is left to whoever starts or resumes the level.
    static Level& Build(const LevelTemplate& layout, Platform::Object* parent = nullptr,
                        HiddenParts hiddenParts = HiddenParts::Shown);
};
