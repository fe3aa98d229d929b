#pragma once
// game/saves: the game's parts of the save object: the level in progress, the results per level,
// and the save object itself.
//
// ContinueSave: the snapshot of the level in progress, rebuilt from the level at every player turn
// and after every change that matters, and read back when the player resumes. An empty levelId means
// there is no level in progress.

#include "framework/saves/Save.h"
#include "game/level/ClutterObject.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

struct ItemCountData {
    std::string id;
    int count = 0;
    bool operator==(const ItemCountData&) const = default;
};

struct ItemPositionData {
    std::string id;
    Platform::Vector2 pos;
    bool operator==(const ItemPositionData&) const = default;
};

class ContinueSave : public Vog::Saves::Save<ContinueSave> {
public:
    std::string levelId;
    Platform::Vector2 previousRoomPosition;
    Platform::Vector2 currentRoomPosition;
    std::vector<Platform::Vector2> monstersPositions;
    Platform::Vector2 monsterInChasePosition;
    int chaseTurn = 0;
    bool isInChase = false;
    std::vector<ClutterPositionData> clutterPosition;
    // The current room's position again; never read back.
    Platform::Vector2 playerPosition;
    int playerHealth = 0;
    std::vector<ItemCountData> inventoryItems;
    std::vector<ItemPositionData> itemsOnMap;
    std::vector<Platform::Vector2> visitedRooms;
    std::vector<Platform::Vector2> markedRooms;
    std::vector<Platform::Vector2> questionedRooms;
    Platform::Vector2 playerMoveDirection;
    bool playerWillDie = false;

    const std::string& LevelID() const { return levelId; }
    bool IsPlayerMoving() const { return isPlayerMoving; }
    // Logged, so a replayed move can be traced.
    void SetIsPlayerMoving(bool moving);

    // Empties the snapshot. isInChase and playerWillDie keep their values: every snapshot rewrites
    // them, and they mean nothing while levelId is empty.
    void ClearSave();

    Platform::Json ToJson() const override;
    void FromJson(const Platform::Json& json) override;

private:
    bool isPlayerMoving = false;
};
