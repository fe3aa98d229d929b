#include "game/level/LevelBuilder.h"

#include "game/characters/CharacterTemplates.h"
#include "game/characters/RoomOpenPopupOnEnter.h"
#include "game/level/Door.h"
#include "game/level/EndLevelComponent.h"
#include "game/level/InvokeOnClickComponent.h"
#include "game/level/RoomLayout.h"
#include "game/screens/SpriteClick.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Color.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Format.h"

#include <array>
#include <set>

namespace {

using Platform::Object;
using Platform::Vector2;
using Platform::Vector3;

// Drawn bottom to top; the shadow covers everything the room holds. The map view lies over the
// shadow, so unseen rooms can be marked as well. Door icons show only in the player's own room, and
// over the characters, so a monster standing in front of a door never hides the way out.
enum SortingOrder : int {
    FLOOR = 0,
    WALL = 1,
    FIXTURE = 2,
    SHADOW = 100,
    MAP_OVERLAY = 110,
    MAP_SELECTED = 111,
    MAP_MARK = 112,
    MAP_ICON = 113,
    DOOR_ICON = CharacterTemplates::CHARACTER_SORTING_ORDER + 2,
};

using RoomLayout::DOOR_SIZE;
// Sized for the map's zoom, where a room is a quarter of the screen's width.
constexpr Vector2 MAP_ICON_SIZE{1.3f, 1.3f};
constexpr Vector2 STAIRS_SIZE{1.2f, 1.2f};
constexpr Vector2 ROOM_ART{LevelBuilder::ROOM_ART_SIZE, LevelBuilder::ROOM_ART_SIZE};
// The mark takes the middle of the map tile, the icons its corners.
constexpr Vector2 MARK_SIZE{2.2f, 2.2f};
constexpr float MAP_ICON_CORNER = 1.55f;
constexpr float HALF_ART = LevelBuilder::ROOM_ART_SIZE / 2;
constexpr float WALL_DISTANCE = HALF_ART - LevelBuilder::WALL_THICKNESS / 2;

// One side of a room: its direction, the name its markers carry, and how its art turns to face it.
struct Side {
    Vector2 direction;
    const char* name;
    float rotation;
};
constexpr std::array<Side, 4> SIDES{{
    {GridDirection::UP, "Up", 0},
    {GridDirection::DOWN, "Down", 180},
    {GridDirection::LEFT, "Left", 90},
    {GridDirection::RIGHT, "Right", -90},
}};

// A part built hidden is switched off before its components are added: they wake only if the room
// ever shows them, and a level start touches each object once.
enum class Start { Shown, Hidden };

// What every room of one level is built with: where its neighbours may lie, and how the parts the
// level starts without come out.
struct BuildPlan {
    std::set<Vector2, GridPositionLess> rooms;
    Start hiddenAtStart;
};

Object& AddMarker(Object& parent, std::string name, Vector2 at, float rotation = 0,
                  Start start = Start::Shown) {
    Object& marker = Platform::CreateObject(std::move(name), &parent);
    marker.SetActive(start == Start::Shown);
    marker.transform.localPosition = Vector3(at);
    marker.transform.localRotation = rotation;
    return marker;
}

Object& AddSpriteMarker(Object& parent, std::string name, std::string sprite, Vector2 at, Vector2 size,
                        int order, Start start = Start::Shown) {
    Object& marker = AddMarker(parent, std::move(name), at, 0, start);
    Platform::SpriteRenderer::AddTo(marker, std::move(sprite), size, order);
    return marker;
}

// A door shows only where a neighbour lies; its icon only while the player stands in the room.
Platform::Ref<Object> AddDoor(Room& room, const Side& side, const BuildPlan& plan) {
    const bool leadsSomewhere = plan.rooms.contains(room.roomPosition + side.direction);
    Object& door = AddMarker(room.GetObject(), Platform::Format("Door.{0}", side.name),
                             side.direction * RoomLayout::DOOR_DISTANCE, side.rotation,
                             leadsSomewhere ? Start::Shown : plan.hiddenAtStart);
    Platform::SpriteRenderer::AddTo(door, "door", DOOR_SIZE, FIXTURE);
    // One collider for the door and its arrow: a tap on either is a tap on the door.
    auto& tapArea = door.AddComponent<Platform::BoxCollider2D>();
    tapArea.size = RoomLayout::DOOR_TAP_SIZE;
    tapArea.offset = RoomLayout::DOOR_TAP_OFFSET;
    door.AddComponent<Door>().direction = side.direction;
    room.doorIcons.emplace_back(AddSpriteMarker(door, "DoorIcon", "door_icon",
                                                {0, -RoomLayout::DOOR_ICON_INSET}, RoomLayout::DOOR_ICON_SIZE,
                                                DOOR_ICON, plan.hiddenAtStart));
    return door;
}

Platform::Ref<Object>& DoorSlot(Room& room, Vector2 direction) {
    if (direction == GridDirection::UP) {
        return room.pointDoorTop;
    }
    if (direction == GridDirection::DOWN) {
        return room.pointDoorBottom;
    }
    return direction == GridDirection::LEFT ? room.pointDoorLeft : room.pointDoorRight;
}

void AddRoomArt(Object& roomObject) {
    AddSpriteMarker(roomObject, "Floor", "floor", {},
                    {LevelBuilder::ROOM_ART_SIZE, LevelBuilder::ROOM_ART_SIZE}, FLOOR);
    for (const Side& side : SIDES) {
        Object& wall = AddMarker(roomObject, Platform::Format("Wall.{0}", side.name),
                                 side.direction * WALL_DISTANCE, side.rotation);
        Platform::SpriteRenderer::AddTo(wall, "wall",
                                        {LevelBuilder::ROOM_ART_SIZE, LevelBuilder::WALL_THICKNESS}, WALL);
    }
}

void AddPoints(Room& room, Start hidden) {
    Object& roomObject = room.GetObject();
    room.pointRoomCenter = AddMarker(roomObject, "Point.Center", RoomLayout::CENTER_POINT);
    room.pointPlayerPosition = AddMarker(roomObject, "Point.Player", RoomLayout::PLAYER_POINT);
    // A room's contents and stairs show once the player walks in.
    room.pointMonsterPosition = AddMarker(roomObject, "Point.Monster", RoomLayout::MONSTER_POINT, 0, hidden);
    room.pointTreasurePosition =
        AddMarker(roomObject, "Point.Treasure", RoomLayout::TREASURE_POINT, 0, hidden);
    room.pointItemPosition = AddMarker(roomObject, "Point.Item", RoomLayout::ITEM_POINT, 0, hidden);

    Object& stairs = AddSpriteMarker(roomObject, "Point.LevelEnd", "stairs", RoomLayout::LEVEL_END_POINT,
                                     STAIRS_SIZE, FIXTURE, hidden);
    stairs.AddComponent<Platform::BoxCollider2D>().size = STAIRS_SIZE;
    // The stairs dim under the finger, so a tap that finds the exit shows it was felt.
    stairs.AddComponent<SpriteClick>();
    auto& endLevel = stairs.AddComponent<EndLevelComponent>();
    // Leaving is the player's choice, made on the player's own turn.
    auto& tap = stairs.AddComponent<InvokeOnClickComponent>();
    tap.ReactOnlyInState = GameplayState::PlayerTurn;
    tap.OnClickEvent.Add([end = Platform::Ref<EndLevelComponent>(endLevel)](Object&) {
        if (end) {
            end->OnElementClicked();
        }
    });
    room.pointRoomLevelEnd = stairs;
}

// The icons are the map's: they lie on the overlay and show only while it does.
void AddMapIcons(Room& room, Object& overlay) {
    const auto icon = [&](const char* name, const char* sprite, Vector2 corner) {
        return Platform::Ref<Object>(
            AddSpriteMarker(overlay, name, sprite, corner * MAP_ICON_CORNER, MAP_ICON_SIZE, MAP_ICON));
    };
    room.playerIcon = icon("Icon.Player", "player", {-1, 1});
    room.treasureIcon = icon("Icon.Treasure", "treasure_icon", {1, 1});
    room.itemIcon = icon("Icon.Item", "item_icon", {-1, -1});
    room.levelEndMark = icon("Icon.LevelEnd", "stairs", {1, -1});
}

// The overlay is the room's tap source in the map view as well. Hidden in play, it is never hit then
// and the doors keep their taps; shown, it lies above the doors and the stairs, so a tap anywhere on
// the room marks it.
void AddMapView(Room& room) {
    Object& overlay = AddMarker(room.GetObject(), "MapOverlay", {}, 0, Start::Hidden);
    Platform::SpriteRenderer::AddTo(overlay, "map_overlay", ROOM_ART, MAP_OVERLAY);
    overlay.AddComponent<Platform::BoxCollider2D>().size = ROOM_ART;
    auto& tap = overlay.AddComponent<InvokeOnClickComponent>();
    tap.ReactOnlyInState = GameplayState::MapView;
    tap.OnClickEvent.Add([target = Platform::Ref<Room>(room)](Object&) {
        if (target) {
            target->RoomClickedInMapView();
        }
    });
    room.mapViewOverlay = overlay;

    Object& selected = AddMarker(overlay, "Selected", {}, 0, Start::Hidden);
    room.mapViewSelected = Platform::SpriteRenderer::AddTo(selected, "map_selected", ROOM_ART, MAP_SELECTED);
    Object& mark = AddMarker(overlay, "Mark", {}, 0, Start::Hidden);
    room.markRenderer = Platform::SpriteRenderer::AddTo(mark, "", MARK_SIZE, MAP_MARK);
    room.marks = {"", "mark_monster", "mark_question"};
    room.monsterTagColor = LevelBuilder::MONSTER_TAG_COLOR;
    room.questionmarkTagColor = LevelBuilder::QUESTIONMARK_TAG_COLOR;
    AddMapIcons(room, overlay);
}

void AddShadow(Room& room) {
    // Covers the gap to the neighbours too, so an unseen room is simply not there.
    auto& shadow = Platform::SpriteRenderer::AddTo(AddMarker(room.GetObject(), "Shadow", {}), "",
                                                   {Level::RoomSize(), Level::RoomSize()}, SHADOW);
    shadow.color = Platform::Color::Black();
    room.shadowLayer = shadow;
}

// Bound to the room's own entry; it goes with the room, and so does the binding.
void AddPopupOnEnter(Room& room, const RoomPopupTemplate& layout) {
    auto& popup = room.GetObject().AddComponent<RoomOpenPopupOnEnter>();
    popup.popupToOpen = layout.popup;
    popup.delay = layout.delay;
    popup.playOnce = layout.playOnce;
    room.onPlayerRoomEntered.Add([target = Platform::Ref<RoomOpenPopupOnEnter>(&popup)] {
        if (target) {
            target->OnPlayerEnteredRoom();
        }
    });
}

Room& BuildRoom(Level& level, const RoomTemplate& layout, const BuildPlan& plan) {
    Object& roomObject = AddMarker(level.GetObject(), LevelBuilder::RoomObjectName(layout.roomPosition),
                                   layout.roomPosition * Level::RoomSize());
    auto& room = roomObject.AddComponent<Room>();
    room.roomPosition = layout.roomPosition;
    room.positionType = layout.positionType;
    room.startingRoom = layout.startingRoom;
    room.endingRoom = layout.endingRoom;
    room.forceMonsterHere = layout.forceMonsterHere;
    room.forceTreasureHere = layout.forceTreasureHere;
    room.forceItemHere = layout.ForceItemHere();
    room.itemToPlace = layout.itemToPlace;
    room.hintKey = layout.hint;

    AddRoomArt(roomObject);
    AddPoints(room, plan.hiddenAtStart);
    for (const Side& side : SIDES) {
        DoorSlot(room, side.direction) = AddDoor(room, side, plan);
    }
    AddShadow(room);
    AddMapView(room);
    if (layout.popupOnEnter) {
        AddPopupOnEnter(room, *layout.popupOnEnter);
    }
    return room;
}

} // namespace

std::string LevelBuilder::RoomObjectName(Vector2 roomPosition) {
    return Platform::Format("Room_{0}_{1}", static_cast<int>(roomPosition.x),
                            static_cast<int>(roomPosition.y));
}

Level& LevelBuilder::Build(const LevelTemplate& layout, Object* parent, HiddenParts hiddenParts) {
    Object& root = Platform::CreateObject(layout.name, parent);
    auto& level = root.AddComponent<Level>();
    level.monsters = layout.monsters;
    level.itemsToSpawn = layout.itemsToSpawn;
    level.disableSpawningClutter = layout.disableSpawningClutter;
    BuildPlan plan{{}, hiddenParts == HiddenParts::SwitchedOff ? Start::Hidden : Start::Shown};
    for (const RoomTemplate& room : layout.rooms) {
        plan.rooms.insert(room.roomPosition);
    }
    for (const RoomTemplate& room : layout.rooms) {
        level.rooms.emplace_back(BuildRoom(level, room, plan));
    }
    level.InitRoom();
    return level;
}
