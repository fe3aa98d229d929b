#pragma once
// LevelTemplate: a level's authored layout as content holds it (content/levels/<name>.json): the rooms
// in authored order with their grid positions, start and end flags and forced contents, how many
// monsters to deal at random and which items to place. The authored order of the rooms is the order
// of every search and of every random candidate list, so the reader keeps it exactly.

#include "game/level/RoomEnums.h"
#include "game/turn/GameStates.h"
#include "platform/core/Math.h"
#include "platform/services/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A popup the room opens over the fight when its monster spots the player.
struct RoomPopupTemplate {
    Popups popup = Popups::Tutorial_One;
    float delay = 0;
    bool playOnce = true;
};

struct RoomTemplate {
    Platform::Vector2 roomPosition;
    RoomPositionSetup positionType = RoomPositionSetup::NotSet;
    bool startingRoom = false;
    bool endingRoom = false;
    bool forceMonsterHere = false;
    bool forceTreasureHere = false;
    std::string itemToPlace; // an item id; empty when no item is forced here
    std::optional<RoomPopupTemplate> popupOnEnter;
    // A text key: what the sense box tells in this room instead of a flavour text, to teach a newcomer.
    std::string hint;

    bool ForceItemHere() const { return !itemToPlace.empty(); }
};

struct LevelTemplate {
    std::string name;
    std::vector<RoomTemplate> rooms;
    int monsters = 2;
    bool disableSpawningClutter = false;
    std::vector<std::string> itemsToSpawn;
    // The level means its forced monsters to stand in the way: every route to the exit may pass one,
    // so the player learns to fight. Any other level always leaves a way out without a fight.
    bool teachesFighting = false;

    // A level with an error is refused whole: every problem is logged as "file: field: what" and the
    // result is none, so a broken level never reaches play.
    static std::optional<LevelTemplate> Read(const Platform::Json& json, std::string_view sourceName);
    // From content: "tutorial" is content/levels/tutorial.json. A level played again ("Try again", the
    // next start of the same level) is not read again: the template is kept, shared, for as long as its
    // file stays as it was. None when the file is missing or the level is broken (logged every time).
    static std::shared_ptr<const LevelTemplate> Load(std::string_view name);
};
