#include "game/saves/ContinueSave.h"

#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace {

template <class Record> Platform::Json IdPosition(const Record& record) {
    return {{"id", record.id}, {"pos", record.pos}};
}

template <class Record> std::vector<Record> ReadIdPositions(const Platform::Json& json, std::string_view key) {
    std::vector<Record> records;
    const auto list = json.find(std::string(key));
    if (list == json.end() || !list->is_array()) {
        return records;
    }
    for (const Platform::Json& entry : *list) {
        Record record;
        if (Platform::ReadIfPresent(entry, "id", record.id) && Platform::ReadIfPresent(entry, "pos", record.pos)) {
            records.push_back(record);
        }
    }
    return records;
}

template <class Record> Platform::Json IdPositions(const std::vector<Record>& records) {
    Platform::Json list = Platform::Json::array();
    for (const Record& record : records) {
        list.push_back(IdPosition(record));
    }
    return list;
}

Platform::Json ItemCounts(const std::vector<ItemCountData>& items) {
    Platform::Json list = Platform::Json::array();
    for (const ItemCountData& item : items) {
        list.push_back({{"id", item.id}, {"count", item.count}});
    }
    return list;
}

std::vector<ItemCountData> ReadItemCounts(const Platform::Json& json) {
    std::vector<ItemCountData> items;
    const auto list = json.find("inventoryItems");
    if (list == json.end() || !list->is_array()) {
        return items;
    }
    for (const Platform::Json& entry : *list) {
        ItemCountData item;
        if (Platform::ReadIfPresent(entry, "id", item.id) && Platform::ReadIfPresent(entry, "count", item.count)) {
            items.push_back(item);
        }
    }
    return items;
}

} // namespace

void ContinueSave::SetIsPlayerMoving(bool moving) {
    isPlayerMoving = moving;
    Platform::Log::Info(
        Platform::Format("<color=#FFCC00> Player moving is set to {0}</color>", moving ? "True" : "False"));
}

void ContinueSave::ClearSave() {
    levelId.clear();
    previousRoomPosition = currentRoomPosition = monsterInChasePosition = playerPosition = playerMoveDirection = {};
    chaseTurn = 0;
    playerHealth = 0;
    monstersPositions.clear();
    clutterPosition.clear();
    inventoryItems.clear();
    itemsOnMap.clear();
    visitedRooms.clear();
    markedRooms.clear();
    questionedRooms.clear();
    isPlayerMoving = false;
}

Platform::Json ContinueSave::ToJson() const {
    return {{"levelId", levelId},
            {"previousRoomPosition", previousRoomPosition},
            {"currentRoomPosition", currentRoomPosition},
            {"monstersPositions", monstersPositions},
            {"monsterInChasePosition", monsterInChasePosition},
            {"chaseTurn", chaseTurn},
            {"isInChase", isInChase},
            {"clutterPosition", IdPositions(clutterPosition)},
            {"playerPosition", playerPosition},
            {"playerHealth", playerHealth},
            {"inventoryItems", ItemCounts(inventoryItems)},
            {"itemsOnMap", IdPositions(itemsOnMap)},
            {"visitedRooms", visitedRooms},
            {"markedRooms", markedRooms},
            {"questionedRooms", questionedRooms},
            {"playerMoveDirection", playerMoveDirection},
            {"isPlayerMoving", isPlayerMoving},
            {"playerWillDie", playerWillDie}};
}

void ContinueSave::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "levelId", levelId);
    Platform::ReadIfPresent(json, "previousRoomPosition", previousRoomPosition);
    Platform::ReadIfPresent(json, "currentRoomPosition", currentRoomPosition);
    Platform::ReadIfPresent(json, "monstersPositions", monstersPositions);
    Platform::ReadIfPresent(json, "monsterInChasePosition", monsterInChasePosition);
    Platform::ReadIfPresent(json, "chaseTurn", chaseTurn);
    Platform::ReadIfPresent(json, "isInChase", isInChase);
    if (json.contains("clutterPosition")) {
        clutterPosition = ReadIdPositions<ClutterPositionData>(json, "clutterPosition");
    }
    Platform::ReadIfPresent(json, "playerPosition", playerPosition);
    Platform::ReadIfPresent(json, "playerHealth", playerHealth);
    if (json.contains("inventoryItems")) {
        inventoryItems = ReadItemCounts(json);
    }
    if (json.contains("itemsOnMap")) {
        itemsOnMap = ReadIdPositions<ItemPositionData>(json, "itemsOnMap");
    }
    Platform::ReadIfPresent(json, "visitedRooms", visitedRooms);
    Platform::ReadIfPresent(json, "markedRooms", markedRooms);
    Platform::ReadIfPresent(json, "questionedRooms", questionedRooms);
    Platform::ReadIfPresent(json, "playerMoveDirection", playerMoveDirection);
    Platform::ReadIfPresent(json, "isPlayerMoving", isPlayerMoving);
    Platform::ReadIfPresent(json, "playerWillDie", playerWillDie);
}
